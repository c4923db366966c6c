// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// The language both programs speak: the user's, chosen from the environment as gettext chooses
// it, where Summora has a translation for it; English otherwise. The texts are written in
// English, so English loads only the English catalogue: the form for one of each text with a
// count.
namespace Translations {

// Reads an environment variable: qgetenv, or a test's own environment.
using Environment = std::function<QByteArray(const char *)>;
// Whether the system has a locale of that name ("de_DE.UTF-8"): systemHasLocale, or a test's
// own system.
using LocaleCheck = std::function<bool(const QByteArray &)>;
bool systemHasLocale(const QByteArray &name);

// The translations to try, most wanted first, as gettext reads the environment: the locale is
// LC_ALL, else LC_MESSAGES, else LANG; in any locale but C or POSIX, the list in LANGUAGE
// ("de_AT:fr") comes before it, where the system has that locale (a locale it lacks leaves the
// C library in C, where gettext ignores LANGUAGE). The locale's own language still counts where
// the system lacks the locale: the messages need only Summora's translation. Each language is
// tried as "de_AT", then "de". The list ends where English is wanted, as Summora's own texts
// are English: empty for English, C, POSIX and no locale at all.
QStringList wantedLanguages(const Environment &environment = qgetenv,
                            const LocaleCheck &systemHas = systemHasLocale);

// Installs the translation of the first wanted language that has one, with Qt's own
// translations of that language (the standard buttons, the system's reasons), or the English
// catalogue where English is wanted or no translation is there. Call it once the application
// object exists; a later call replaces what an earlier one installed.
void install();

// The language installed ("de"), or an empty text for English.
QString language();

// The folder of the translations: share/summora/translations beside the program's bin/ once
// installed, the build folder's translations/ in a build.
QString folder();

// The resource of that path in the language installed, where there is one: ":/help/entry.txt"
// is ":/help/de/entry.txt" in German.
QString localizedResource(const QString &path);

}  // namespace Translations
