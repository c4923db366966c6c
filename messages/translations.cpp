// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations.h"

#include <limits.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPointer>
#include <QSet>
#include <QTranslator>
#include <string>
#include <string_view>

namespace Translations {

namespace {

QString g_language;
// What install() installed, taken out again by the next install() (gone with the application
// that owned it).
QList<QPointer<QTranslator>> g_installed;

// The English catalogue, in the translations folder.
const QString kEnglish = QStringLiteral("summora_en");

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
    // Found with the system's own calls: every start, in English too, looks here, and Qt's file
    // information would cost it more than the catalogue it reads. The link names the program
    // itself, so its folder's ".." is the folder above it.
    char exe[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", exe, sizeof exe);
    if (length <= 0 || length == static_cast<ssize_t>(sizeof exe))
        return {};
    const std::string bin(exe, std::string_view(exe, length).rfind('/'));
    for (const char *beside : {"/../share/summora/translations", "/../translations"}) {
        const std::string path = bin + beside;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return QFile::decodeName(path.c_str());
    }
    return {};
}

namespace {

// Loads a translation of that name from that folder and installs it; false when it has none.
bool installTranslation(const QString &name, const QString &from)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(name, from)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    g_installed.append(translator);
    return true;
}

void uninstall()
{
    for (const QPointer<QTranslator> &translator : std::as_const(g_installed)) {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    g_installed.clear();
    g_language.clear();
}

}  // namespace

void install()
{
    uninstall();
    const QString own = folder();
    if (own.isEmpty())
        return;
    const QStringList wanted = wantedLanguages();
    // English: the texts are written in English; the English catalogue holds only the texts
    // with a count, for their form for one. It is read straight from its known name: a start
    // in English lists no folder and loads nothing of Qt's.
    if (wanted.isEmpty()) {
        installTranslation(kEnglish, own);
        return;
    }
    // Which translations there are, read once: the languages asked for may be thousands.
    QSet<QString> shipped;
    for (const QString &file :
         QDir(own).entryList({QStringLiteral("summora_*.qm")}, QDir::Files | QDir::Readable))
        shipped.insert(file.chopped(3));
    for (const QString &language : wanted) {
        const QString name = QStringLiteral("summora_") + language;
        if (!shipped.contains(name) || !installTranslation(name, own))
            continue;
        g_language = language;
        // Qt's own, for the standard buttons and the reasons the system and the serial port
        // give; from the same language, or its base ("de" for "de_AT").
        const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        for (const QString &module : {QStringLiteral("qtbase_"), QStringLiteral("qtserialport_")})
            installTranslation(module + language, qtFolder);
        return;
    }
    // No translation of the languages asked for: English.
    installTranslation(kEnglish, own);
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
    // For "de_AT", ":/help/entry.txt" is sought in :/help/de_AT/, then :/help/de/, before the
    // English path is returned.
    for (const QString &language : {g_language, g_language.section(u'_', 0, 0)}) {
        const QString translated = english.path() + u'/' + language + u'/' + english.fileName();
        if (QFileInfo::exists(translated))
            return translated;
    }
    return path;
}

}  // namespace Translations
