// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations.h"

#include <locale.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSet>
#include <QTranslator>

namespace Translations {

namespace {

QString g_language;

// A locale that asks for the texts as written: gettext ignores LANGUAGE there.
bool isPlainLocale(const QString &name)
{
    return name == QLatin1String("C") || name == QLatin1String("POSIX") ||
           name.startsWith(QLatin1String("C."));
}

}  // namespace

bool systemHasLocale(const QByteArray &name)
{
    const locale_t found = ::newlocale(LC_MESSAGES_MASK, name.constData(), locale_t{});
    if (!found)
        return false;
    ::freelocale(found);
    return true;
}

QStringList wantedLanguages(const Environment &environment, const LocaleCheck &systemHas)
{
    QByteArray locale;
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = environment(variable);
        if (!locale.isEmpty())
            break;
    }
    const QString localeName = QString::fromLocal8Bit(locale);
    if (localeName.isEmpty() || isPlainLocale(localeName))
        return {};
    // A locale the system does not have leaves the C library in C, where gettext ignores
    // LANGUAGE too.
    QString list = QString::fromLocal8Bit(environment("LANGUAGE"));
    if (!list.isEmpty() && !systemHas(locale))
        list.clear();
    QStringList wanted;
    QSet<QString> listed;  // a list of thousands is read once, not once for every entry
    for (const QString &entry :
         (list.isEmpty() ? localeName : list).split(u':', Qt::SkipEmptyParts)) {
        if (isPlainLocale(entry))
            break;
        // language[_territory][.codeset][@modifier]
        const QString name = entry.section(u'@', 0, 0).section(u'.', 0, 0);
        const QString language = name.section(u'_', 0, 0);
        if (language.isEmpty())
            continue;
        if (language == QLatin1String("en"))
            break;
        for (const QString &candidate : {name, language}) {
            if (!listed.contains(candidate)) {
                listed.insert(candidate);
                wanted.append(candidate);
            }
        }
    }
    return wanted;
}

QString folder()
{
    const QString bin = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    const QString installed = bin + QStringLiteral("/../share/summora/translations");
    if (QFileInfo(installed).isDir())
        return QFileInfo(installed).canonicalFilePath();
    return QFileInfo(bin + QStringLiteral("/../translations")).canonicalFilePath();
}

void install()
{
    const QStringList wanted = wantedLanguages();
    if (wanted.isEmpty())
        return;  // English: nothing to read, nothing to slow the start
    const QString own = folder();
    if (own.isEmpty())
        return;
    // Which translations there are, read once: the languages asked for may be thousands.
    QSet<QString> shipped;
    for (const QString &file :
         QDir(own).entryList({QStringLiteral("summora_*.qm")}, QDir::Files | QDir::Readable))
        shipped.insert(file.chopped(3));
    for (const QString &language : wanted) {
        const QString name = QStringLiteral("summora_") + language;
        if (!shipped.contains(name))
            continue;
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(name, own)) {
            delete translator;
            continue;
        }
        QCoreApplication::installTranslator(translator);
        g_language = language;
        // Qt's own, for the standard buttons and the reasons the system and the serial port
        // give; from the same language, or its base ("de" for "de_AT").
        const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        for (const QString &module : {QStringLiteral("qtbase_"), QStringLiteral("qtserialport_")}) {
            auto *qt = new QTranslator(QCoreApplication::instance());
            if (qt->load(module + language, qtFolder))
                QCoreApplication::installTranslator(qt);
            else
                delete qt;
        }
        return;
    }
}

QString language()
{
    return g_language;
}

QString localizedResource(const QString &path)
{
    if (g_language.isEmpty())
        return path;
    const QFileInfo english(path);
    for (const QString &language : {g_language, g_language.section(u'_', 0, 0)}) {
        const QString translated = english.path() + u'/' + language + u'/' + english.fileName();
        if (QFileInfo::exists(translated))
            return translated;
    }
    return path;
}

}  // namespace Translations
