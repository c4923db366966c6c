// SPDX-License-Identifier: GPL-3.0-or-later
// The language both programs speak: chosen from the environment as gettext chooses it, German
// as shipped (Qt's own words for the standard buttons and the command line included), and
// English, as written, wherever no translation exists.
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "fatal_error.h"
#include "help_window.h"
#include "messages.h"
#include "notice.h"
#include "page_call.h"
#include "page_history_window.h"
#include "page_log.h"
#include "test_support.h"
#include "translations.h"
#include "window_parts.h"

namespace {

using Variables = QMap<QString, QString>;

// The locale variables gettext reads; each row sets some of them and the rest are unset.
const char *const kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// The locales of the system the programs run on in these tests: C, C.UTF-8 and fr_FR.UTF-8
// (C.UTF-8's own data under that name), whichever the machine has generated; de_DE.UTF-8 is not
// among them. Empty when it could not be made.
QString systemLocales()
{
    static const QTemporaryDir folder;
    static const bool made = [] {
        const QDir c(QStringLiteral("/usr/lib/locale/C.utf8"));
        const QDir french(folder.filePath(QStringLiteral("fr_FR.utf8")));
        if (!folder.isValid() || !french.mkpath(QStringLiteral("LC_MESSAGES")))
            return false;
        QDirIterator files(c.path(), QDir::Files, QDirIterator::Subdirectories);
        bool copied = false;
        while (files.hasNext()) {
            const QString file = files.next();
            copied = QFile::copy(file, french.filePath(c.relativeFilePath(file)));
            if (!copied)
                return false;
        }
        return copied;
    }();
    return made ? folder.path() : QString();
}

// A program run to its end without a display, with the locale variables given and no others.
ProgramRun run(const QString &program, const QStringList &arguments, const Variables &locale,
               const QString &dataHome = QDir::tempPath())
{
    QProcessEnvironment env = withoutDisplay(dataHome);
    env.insert(QStringLiteral("LOCPATH"), systemLocales());
    for (const char *variable : kLocaleVariables)
        env.remove(QString::fromLatin1(variable));
    for (auto it = locale.begin(); it != locale.end(); ++it)
        env.insert(it.key(), it.value());
    return runToEnd(program, arguments, env);
}

// The yardstick for commandLine(): run() clears LANGUAGE and the LC_ variables, so C.UTF-8 alone
// decides and the programs answer in the English of the source.
const Variables kEnglish{{QStringLiteral("LANG"), QStringLiteral("C.UTF-8")}};
const Variables kGerman{{QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8")}};

}  // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    // This process speaks German, as a German desktop starts the programs.
    void initTestCase()
    {
        // LANG has the lowest precedence of the four, so the others must be unset for it to count,
        // and all of this must come before install(), which chooses from the environment.
        for (const char *variable : kLocaleVariables)
            qunsetenv(variable);
        qputenv("LANG", "de_DE.UTF-8");
        WindowParts::setUpApplication();
        Translations::install();
        // A failure here makes Qt Test skip every test function, so the German comparisons below
        // never run in the wrong language.
        QCOMPARE(Translations::language(), QStringLiteral("de"));
    }

    void wantedLanguages_data()
    {
        QTest::addColumn<Variables>("environment");
        QTest::addColumn<QStringList>("wanted");
        QTest::newRow("no locale") << Variables{} << QStringList{};
        QTest::newRow("LANG") << Variables{{"LANG", "de_DE.UTF-8"}} << QStringList{"de_DE", "de"};
        QTest::newRow("a modifier")
            << Variables{{"LANG", "de_AT.UTF-8@euro"}} << QStringList{"de_AT", "de"};
        QTest::newRow("a language alone") << Variables{{"LANG", "de"}} << QStringList{"de"};
        QTest::newRow("LC_MESSAGES before LANG")
            << Variables{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}
            << QStringList{"fr_FR", "fr"};
        QTest::newRow("LC_ALL before both")
            << Variables{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "nl_NL"}}
            << QStringList{"nl_NL", "nl"};
        QTest::newRow("LANGUAGE before the locale")
            << Variables{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:nl_BE"}}
            << QStringList{"fr", "nl_BE", "nl"};
        QTest::newRow("C ignores LANGUAGE")
            << Variables{{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}} << QStringList{};
        QTest::newRow("POSIX ignores LANGUAGE")
            << Variables{{"LC_ALL", "POSIX"}, {"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de"}}
            << QStringList{};
        QTest::newRow("LC_MESSAGES C over a German LANG")
            << Variables{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "C"}} << QStringList{};
        QTest::newRow("English first")
            << Variables{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en_GB:de"}} << QStringList{};
        QTest::newRow("English after another")
            << Variables{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "fr:en:de"}} << QStringList{"fr"};
        QTest::newRow("an empty LANGUAGE")
            << Variables{{"LANG", "de_DE"}, {"LANGUAGE", ""}} << QStringList{"de_DE", "de"};
        // The C library stays in C where the system lacks the locale: gettext then ignores
        // LANGUAGE.
        QTest::newRow("LANGUAGE in a locale the system lacks")
            << Variables{{"LANG", "xx_XX.UTF-8"}, {"LANGUAGE", "de"}} << QStringList{"xx_XX", "xx"};
    }

    void wantedLanguages()
    {
        QFETCH(Variables, environment);
        QFETCH(QStringList, wanted);
        const auto read = [&](const char *name) {
            return environment.value(QString::fromLatin1(name)).toLocal8Bit();
        };
        // The system of these rows has every locale but those of the made-up language xx.
        const auto systemHas = [](const QByteArray &name) { return !name.startsWith("xx"); };
        QCOMPARE(Translations::wantedLanguages(read, systemHas), wanted);
    }

    // Every start reads LANGUAGE: a list of many thousand entries costs it no more than a pass.
    // (Read entry by entry against the list so far, these would take minutes; in one pass they
    // take a fraction of a second, on a slow machine or a sanitizer build too.)
    void aLongLanguageListIsReadInOnePass()
    {
        constexpr int kEntries = 200000;
        QByteArrayList entries;
        for (int i = 0; i < kEntries; ++i)
            entries.append("aa_" + QByteArray::number(i));
        entries.append("de");
        const QByteArray list = entries.join(':');
        const auto read = [&](const char *name) {
            return qstrcmp(name, "LANGUAGE") == 0 ? list
                   : qstrcmp(name, "LANG") == 0   ? QByteArray("de_DE.UTF-8")
                                                  : QByteArray();
        };
        QElapsedTimer took;
        took.start();
        const QStringList wanted =
            Translations::wantedLanguages(read, [](const QByteArray &) { return true; });
        const qint64 ms = took.elapsed();
        QCOMPARE(wanted.size(), kEntries + 2);  // each entry, "aa" once, and "de"
        QCOMPARE(wanted.last(), QStringLiteral("de"));
        QVERIFY2(ms < 10000, qPrintable(QStringLiteral("took %1 ms").arg(ms)));
    }

    // Where English is spoken, as asked for or for want of a translation of the language asked
    // for, the English catalogue gives a count of one its form, in place of the German before.
    void englishForOne_data()
    {
        QTest::addColumn<Variables>("locale");
        QTest::newRow("C.UTF-8") << kEnglish;
        QTest::newRow("English of Britain") << Variables{{"LANG", "en_GB.UTF-8"}};
        QTest::newRow("no French") << Variables{{"LANG", "fr_FR.UTF-8"}};
    }

    void englishForOne()
    {
        QFETCH(Variables, locale);
        const auto backToGerman = qScopeGuard([] {
            for (const char *variable : kLocaleVariables)
                qunsetenv(variable);
            qputenv("LANG", "de_DE.UTF-8");
            Translations::install();
        });
        for (const char *variable : kLocaleVariables)
            qunsetenv(variable);
        for (auto it = locale.begin(); it != locale.end(); ++it)
            qputenv(qPrintable(it.key()), it.value().toUtf8());
        Translations::install();
        QCOMPARE(Translations::language(), QString());
        QCOMPARE(Messages::pageLogLinesPassedOver(1, "pagelog.dzr"),
                 QStringLiteral("One line of pagelog.dzr holds no page record and is not listed."));
    }

    // What the programs answer on their command line, in the language asked for: German, or
    // word for word the English where Summora has no translation.
    void commandLine_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Variables>("locale");
        QTest::addColumn<QString>("german");  // what the German begins with; empty for English

        const QString summora = SUMMORA_PROGRAM;
        const QString notify = SUMMORA_NOTIFY;
        const QString summoraUsage = QStringLiteral("Aufruf: summora [Option]\n");
        const QString notifyUsage = QStringLiteral(
            "Aufruf: summora-notify [--contact NAME] [--message DIGITS] [--alert PAYLOAD]\n");
        QTest::newRow("summora --help")
            << summora << QStringList{"--help"} << kGerman << summoraUsage;
        QTest::newRow("summora-notify --help")
            << notify << QStringList{"--help"} << kGerman << notifyUsage;
        // Summora's own words throughout, never Qt's parser's with its other quotes.
        QTest::newRow("an unknown option")
            << notify << QStringList{"--now"} << kGerman
            << QStringLiteral(
                   "summora-notify: Unbekannte Option „now“. Siehe „summora-notify "
                   "--help“.\n");
        QTest::newRow("a value missing")
            << notify << QStringList{"--contact"} << kGerman
            << QStringLiteral(
                   "summora-notify: Nach „--contact“ fehlt der Wert. Siehe "
                   "„summora-notify --help“.\n");
        QTest::newRow("a value where none belongs")
            << summora << QStringList{"--help=yes"} << kGerman
            << QStringLiteral(
                   "summora: Nach „--help“ ist kein Wert erlaubt. Siehe „summora "
                   "--help“.\n");
        QTest::newRow("a message of letters")
            << notify << QStringList{"--message", "abc"} << kGerman
            << QStringLiteral(
                   "summora-notify: Die Nachricht „abc“ von --message darf nur aus "
                   "Ziffern bestehen, höchstens 32, ohne Leerzeichen oder Zeichen wie -, ( "
                   "oder ).");
        QTest::newRow("German of Austria") << summora << QStringList{"--help"}
                                           << Variables{{"LANG", "de_AT.UTF-8"}} << summoraUsage;
        QTest::newRow("German second in LANGUAGE")
            << summora << QStringList{"--help"}
            << Variables{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "fr:de"}} << summoraUsage;
        QTest::newRow("no French")
            << notify << QStringList{"--help"} << Variables{{"LANG", "fr_FR.UTF-8"}} << QString();
        QTest::newRow("no French, refused")
            << notify << QStringList{"--now"} << Variables{{"LANG", "fr_FR.UTF-8"}} << QString();
        // The user's guide's two ways to start it in another language than the session's.
        QTest::newRow("the guide's German")
            << summora << QStringList{"--help"}
            << Variables{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}} << summoraUsage;
        QTest::newRow("the guide's English")
            << notify << QStringList{"--help"}
            << Variables{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de"}, {"LC_ALL", "C.UTF-8"}}
            << QString();
        QTest::newRow("C.UTF-8 over LANGUAGE")
            << summora << QStringList{"--help"}
            << Variables{{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}} << QString();
        QTest::newRow("LANGUAGE in a locale the system lacks")
            << notify << QStringList{"--help"}
            << Variables{{"LANG", "nl_NL.UTF-8"}, {"LANGUAGE", "de"}} << QString();
        QByteArrayList many;
        for (int i = 0; i < 10000; ++i)
            many.append("aa_" + QByteArray::number(i));
        QTest::newRow("German after thousands in LANGUAGE")
            << notify << QStringList{"--help"}
            << Variables{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", (many.join(':') + ":de")}}
            << notifyUsage;
    }

    void commandLine()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(Variables, locale);
        QFETCH(QString, german);
        QVERIFY(!systemLocales().isEmpty());
        const ProgramRun english = run(program, arguments, kEnglish);
        const ProgramRun asked = run(program, arguments, locale);
        QVERIFY2(asked.status >= 0, qPrintable(asked.errors));
        QCOMPARE(asked.status, english.status);
        if (german.isEmpty()) {
            QCOMPARE(asked.output, english.output);
            QCOMPARE(asked.errors, english.errors);
            return;
        }
        const QString &said = asked.status == 0 ? asked.output : asked.errors;
        QVERIFY2(said.startsWith(german), qPrintable(said));
        // None of it left in English.
        QVERIFY2(!said.contains(QLatin1String(" the ")), qPrintable(said));
    }

    // Started by cron on a German system, without a display: the one line on standard error is
    // German, with the same exit status.
    void notifyWithoutDisplay()
    {
        // A fresh, empty data directory keeps files left in the shared temporary directory from
        // changing the outcome.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const ProgramRun notify = run(SUMMORA_NOTIFY, {}, kGerman, home.path());
        QCOMPARE(notify.status, 3);
        QVERIFY2(notify.errors.startsWith(
                     QStringLiteral("summora-notify: Summora ist für den Benutzer ")),
                 qPrintable(notify.errors));
        // Exactly one newline: a warning on a line of its own would make it two and fail the test.
        QCOMPARE(notify.errors.count(u'\n'), 1);
    }

    // summora-notify's window on a display, as the program itself makes it in a German session.
    void notifyWindow()
    {
        XServer x;
        if (!x.start())
            SUMMORA_SKIP_UNLESS_CI("Xvfb is not installed (scripts/test installs it)");
        QTemporaryDir home;
        QTemporaryDir runtime;
        QVERIFY(home.isValid() && runtime.isValid());
        QProcessEnvironment env = withoutDisplay(home.path());
        for (const char *variable : kLocaleVariables)
            env.remove(QString::fromLatin1(variable));
        env.insert("LANG", "de_DE.UTF-8");
        env.insert("DISPLAY", x.display());
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("LD_PRELOAD", WINDOW_TEXTS);
        const QString asan = env.value("ASAN_OPTIONS");
        env.insert("ASAN_OPTIONS",
                   (asan.isEmpty() ? QString() : asan + ':') + "verify_asan_link_order=0");
        QProcess notify;
        notify.setProcessEnvironment(env);
        notify.start(SUMMORA_NOTIFY, {});
        QString errors;
        QTRY_VERIFY_WITH_TIMEOUT(
            (errors += QString::fromUtf8(notify.readAllStandardError())).contains("shown DIALER:"),
            10000);
        notify.terminate();
        QVERIFY(notify.waitForFinished());
        const QString window = errors.mid(errors.indexOf("shown DIALER:")).section(u'\n', 0, 0);
        QVERIFY2(window.contains(" CancelButton=Abbrechen"), qPrintable(window));
        QVERIFY2(window.contains(" QuitButton=Beenden"), qPrintable(window));
    }

    void fatalBox()
    {
        const FileProblem problem{QStringLiteral("/nowhere/summdat/pagerfile.dzr"),
                                  FileProblem::Missing{}};
        const StandardErrorCapture errors;
        const std::unique_ptr<QMessageBox> box = FatalError::report(problem, nullptr);
        const QString expected = QStringLiteral(
            "Die Datendatei /nowhere/summdat/pagerfile.dzr existiert nicht. Stellen Sie sie aus "
            "einer Sicherung wieder her, oder beginnen Sie mit einer leeren Liste:\n"
            "touch '/nowhere/summdat/pagerfile.dzr'");
        QCOMPARE(box->text(), expected + QStringLiteral("\n\nSummora wird jetzt beendet."));
        QCOMPARE(box->buttons().size(), 1);
        QVERIFY(errors.text().contains(expected));
    }

    // A number with a fraction as German writes it.
    void aFractionInTheLocalesWay()
    {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
        PageResult result{.outcome = PageResult::Outcome::NoReply};
        result.replyLimit = std::chrono::milliseconds(1500);
        QVERIFY2(Messages::pageResult(result, "Joe", Messages::Program::Notify).contains("1,5 "),
                 qPrintable(Messages::pageResult(result, "Joe", Messages::Program::Notify)));
    }

    // A page recorded by a program that spoke English is listed in the reader's German: the
    // record keeps its reason as data. A record of an earlier version has the words alone.
    void theHistorySpeaksItsReadersLanguage()
    {
        PageLog::Record busy = PageLog::record(
            PageLog::Source::Notify, {"Joe", "5551212", "9"}, PageLog::Outcome::Busy,
            QStringLiteral("Paging Joe failed: the modem answered BUSY."));
        busy.detail = PageLog::Reason{.call = {.outcome = PageResult::Outcome::ModemFailed,
                                               .modemCode = "BUSY",
                                               .modemFailure = ModemFailure::Busy}};
        PageLog::Record older = busy;
        older.detail.reset();
        PageLog::History history;
        history.records = {busy, older};
        PageHistoryWindow window;
        window.list(history);
        QCOMPARE(window.Records->topLevelItem(0)->text(PageHistoryWindow::kReason),
                 QStringLiteral("Der Ruf an Joe ist fehlgeschlagen: Das Modem meldete BUSY."));
        QCOMPARE(window.Records->topLevelItem(1)->text(PageHistoryWindow::kReason), older.reason);
    }

    // The standard buttons in Qt's own German.
    void questionButtons()
    {
        // The answer is arranged before the question is asked, so that it is ready when the box
        // appears.
        auto answered = answerNextBox(QMessageBox::No);
        // Starts as true so that the check below passes only if the callback has run and delivered
        // No.
        bool yes = true;
        Notice::ask(nullptr, QStringLiteral("?"), [&](bool y) { yes = y; });
        QTRY_VERIFY(answered->shown);
        QVERIFY(!yes);
        QCOMPARE(answered->title, QStringLiteral("Hinweis"));
        // A second box, never shown, is enough to read the labels, as the constructor already
        // creates the buttons. The ampersand marks the keyboard shortcut.
        auto *box =
            new QMessageBox(QMessageBox::NoIcon, {}, {}, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box->button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
        QCOMPARE(box->button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
        delete box;
    }

    void helpTexts_data()
    {
        // The file name serves twice in helpTexts(): it picks the window class and completes the
        // path of the German text.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow("entry") << "entry.txt"
                               << "Hilfe";
        QTest::newRow("configuration") << "configuration.txt"
                                       << "Hilfe";
        QTest::newRow("how to") << "howto.txt"
                                << "Anleitung";
    }

    void helpTexts()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        std::unique_ptr<HelpWindow> help;
        // Any name other than these two opens Form6, so a row for a further window needs a branch
        // of its own.
        if (file == QLatin1String("entry.txt"))
            help = std::make_unique<Form4>();
        else if (file == QLatin1String("configuration.txt"))
            help = std::make_unique<Form5>();
        else
            help = std::make_unique<Form6>();
        // The expected text is read from the source tree, and the window must show it character
        // for character, line ends included.
        QFile german(QStringLiteral(SUMMORA_SOURCE_DIR "/resources/help/de/") + file);
        QVERIFY(german.open(QIODevice::ReadOnly));
        QCOMPARE(help->Text1->toPlainText(), QString::fromUtf8(german.readAll()));
        QCOMPARE(help->windowTitle(), title);
    }
};

// Creates the application object before initTestCase() runs. The moc output is included below
// because a class with Q_OBJECT declared in a .cpp file needs its meta-object code in the same
// translation unit.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
