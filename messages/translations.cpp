// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace Translations {

namespace {

// Set by install() only after a translation has loaded. Empty means English, and
// localizedResource() then returns its path unchanged.
QString g_language;

// A locale that asks for the texts as written: gettext ignores LANGUAGE there.
bool isPlainLocale(const QString &name)
{
    return name == QLatin1String("C") || name == QLatin1String("POSIX") ||
           name.startsWith(QLatin1String("C."));
}

}  // namespace

QStringList wantedLanguages(const Environment &environment)
{
    QString locale;
    // A variable set to an empty text counts as unset, so an empty LC_ALL falls through to
    // LC_MESSAGES.
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = QString::fromLocal8Bit(environment(variable));
        if (!locale.isEmpty())
            break;
    }
    // Decided before LANGUAGE is read: LANG=C with LANGUAGE=de still gives an empty list.
    if (locale.isEmpty() || isPlainLocale(locale))
        return {};
    const QString list = QString::fromLocal8Bit(environment("LANGUAGE"));
    QStringList wanted;
    // With LANGUAGE "de_AT:fr:en:es" the result is de_AT, de, fr: "en" ends the loop, so "es",
    // ranked below English, is not tried.
    for (const QString &entry : (list.isEmpty() ? locale : list).split(u':', Qt::SkipEmptyParts)) {
        if (isPlainLocale(entry))
            break;
        // language[_territory][.codeset][@modifier]
        const QString name = entry.section(u'@', 0, 0).section(u'.', 0, 0);
        const QString language = name.section(u'_', 0, 0);
        if (language.isEmpty())
            continue;
        if (language == QLatin1String("en"))
            break;
        // Without a territory both candidates are equal, and "de_AT:de" names "de" twice; the
        // contains() test keeps one of each.
        for (const QString &candidate : {name, language}) {
            if (!wanted.contains(candidate))
                wanted.append(candidate);
        }
    }
    return wanted;
}

QString folder()
{
    // The link resolves to the real executable, so starting through a symbolic link still finds
    // the folders beside it.
    const QString bin = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    const QString installed = bin + QStringLiteral("/../share/summora/translations");
    if (QFileInfo(installed).isDir())
        return QFileInfo(installed).canonicalFilePath();
    // canonicalFilePath() is empty when the folder does not exist, which install() takes as no
    // translation.
    return QFileInfo(bin + QStringLiteral("/../translations")).canonicalFilePath();
}

void install()
{
    const QStringList wanted = wantedLanguages();
    if (wanted.isEmpty())
        return;  // English: nothing to read, nothing to slow the start
    const QString own = folder();
    for (const QString &language : wanted) {
        const QString name = QStringLiteral("summora_") + language;
        // QTranslator::load() would itself fall back from summora_de_AT to summora_de. Requiring
        // the exact file first keeps g_language equal to the language really loaded.
        if (own.isEmpty() || !QFileInfo::exists(own + u'/' + name + QStringLiteral(".qm")))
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
            // A missing Qt module is no failure: Summora's own texts stay translated.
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
