// SPDX-License-Identifier: GPL-3.0-or-later
// Both programs' command lines, run as a shell runs them: help and version answer without
// reading a data file, opening a port or needing a display; anything else is refused.
#include <QDir>
#include <QProcess>
#include <QtTest>

#include "modem_port.h"
#include "modem_sim_fixture.h"
#include "test_support.h"
#include "version.h"

namespace {

// A run still going after ten seconds counts as a failure, so a program that dials or opens a
// window instead of answering cannot hold up the suite.
constexpr int kRunLimitMs = 10000;

// The number comes from the version macros, so the expected text follows a version change without
// an edit here. Macros of 1, 2 and 3 give "1.2.3".
QString versionText()
{
    return QStringLiteral("%1.%2.%3")
        .arg(SUMMORA_VERSION_MAJOR)
        .arg(SUMMORA_VERSION_MINOR)
        .arg(SUMMORA_VERSION_PATCH);
}

}  // namespace

// Starts the built programs as separate processes and compares exit status, standard output and
// standard error with a table of expected answers. The runs that must be refused get a data home
// and a simulated modem that would let a page go out, so a program that carried on past its
// arguments would be noticed. Those tests end by sending a command of their own to the simulator,
// which must be the first it has seen. The last test compares the exit statuses in the help text
// with those in the manual page.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void arguments_data()
    {
        // Each row streams its values in the order of these columns, and the types must agree. A
        // plain literal is stored as a QString, which is why "" fits the text columns.
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("offscreen");  // else no display at all
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");  // what standard output starts with
        QTest::addColumn<QString>("error");   // the one line on standard error

        // The path has to end in "summora-notify": arguments() tells the two programs apart by
        // that ending.
        const QString notify = SUMMORA_NOTIFY;
        const QString summora = SUMMORA_PROGRAM;
        // Only the first line of the help is expected, as output is compared by its beginning.
        // Text below the usage line can change without touching these rows.
        const QString notifyUsage =
            "Usage: summora-notify [--contact NAME] [--message DIGITS] [--alert PAYLOAD]\n";
        const QString summoraUsage = "Usage: summora [option]\n";
        QTest::newRow("notify --help")
            << notify << QStringList{"--help"} << false << 0 << notifyUsage << "";
        QTest::newRow("notify -h")
            << notify << QStringList{"-h"} << false << 0 << notifyUsage << "";
        QTest::newRow("notify --version") << notify << QStringList{"--version"} << false << 0
                                          << "summora-notify " + versionText() + "\n"
                                          << "";
        QTest::newRow("notify -v")
            << notify << QStringList{"-v"} << false << 0 << "summora-notify " + versionText() + "\n"
            << "";
        // The same answer as without a display: the variable that the offscreen column sets must
        // make no difference here.
        QTest::newRow("notify --help with a display")
            << notify << QStringList{"--help"} << true << 0 << notifyUsage << "";
        // Refusals in this table end with status 64, nothing on standard output and a single line
        // on standard error. The option is named without its dashes: --now is reported as 'now'.
        QTest::newRow("notify unknown option")
            << notify << QStringList{"--now"} << false << 64 << ""
            << "summora-notify: Unknown option 'now'. See 'summora-notify --help'.\n";
        QTest::newRow("notify argument")
            << notify << QStringList{"Joe"} << false << 64 << ""
            << "summora-notify: Unexpected argument 'Joe'. See 'summora-notify --help'.\n";
        // An empty string is still an argument, as a shell passes it for an unset variable in
        // quotes. It must be refused and not skipped.
        QTest::newRow("notify empty argument")
            << notify << QStringList{""} << false << 64 << ""
            << "summora-notify: Unexpected argument ''. See 'summora-notify --help'.\n";
        // A known option with a value it does not take is an error of its own, not an unknown
        // option and not a request for help.
        QTest::newRow("notify value for --help")
            << notify << QStringList{"--help=all"} << false << 64 << ""
            << "summora-notify: Unexpected value after '--help'. See 'summora-notify --help'.\n";
        // Asking for help does not excuse a mistake: the unknown option wins although --help
        // follows it. With valid options beside it, as in the row "notify help beside the page
        // options", help is printed.
        QTest::newRow("notify help after an unknown option")
            << notify << QStringList{"-x", "--help"} << false << 64 << ""
            << "summora-notify: Unknown option 'x'. See 'summora-notify --help'.\n";
        // The page options are checked before anything is read: a caller's mistake dials no one.
        const QString notDigits =
            "' of --message must be digits only, at most 32 of them, "
            "without spaces or characters such as -, ( or ). See "
            "'summora-notify --help'.\n";
        // notDigits begins with the closing quote, so each row adds the message as given, up to
        // that quote.
        QTest::newRow("notify message not digits")
            << notify << QStringList{"--message", "91-1"} << false << 64 << ""
            << "summora-notify: The message '91-1" + notDigits;
        // Only an empty value means the stored message; a caller's value is the digits alone.
        QTest::newRow("notify message with a line end")
            << notify << QStringList{"--message", "911\n"} << false << 64 << ""
            << "summora-notify: The message '911\\x0a" + notDigits;
        // One space is not an empty value, so it does not stand for the stored message. The equals
        // form keeps option and value in one argument.
        QTest::newRow("notify message of spaces")
            << notify << QStringList{"--message= "} << false << 64 << ""
            << "summora-notify: The message ' " + notDigits;
        // Nothing is trimmed: the digits inside are valid, but the spaces around them are enough
        // for a refusal, and the error repeats them.
        QTest::newRow("notify message with spaces around")
            << notify << QStringList{"--message", " 911 "} << false << 64 << ""
            << "summora-notify: The message ' 911 " + notDigits;
        // One digit over the limit of 32. The characters are valid and a contact is named, so
        // length alone is the reason to refuse.
        QTest::newRow("notify message of 33 digits")
            << notify << QStringList{"--contact", "Joe", "--message=" + QString(33, u'9')} << false
            << 64 << ""
            << "summora-notify: The message '" + QString(33, u'9') + notDigits;
        // Neither the first nor the last name is quietly chosen, since either choice could page
        // the wrong person.
        QTest::newRow("notify two contacts")
            << notify << QStringList{"--contact", "Joe", "--contact", "Ann"} << false << 64 << ""
            << "summora-notify: The option '--contact' is given more than once. See "
               "'summora-notify --help'.\n";
        // The option comes last, so no argument is left to be its value.
        QTest::newRow("notify contact without its name")
            << notify << QStringList{"--message", "911", "--contact"} << false << 64 << ""
            << "summora-notify: Missing value after '--contact'. See 'summora-notify --help'.\n";
        // A notification that is none could not tell one alert from another.
        const QString noNotification =
            "summora-notify: The value of --alert is not an Alertmanager notification: a JSON "
            "object with its groupKey, as Alertmanager's webhook sends it. See "
            "'summora-notify --help'.\n";
        // The text is a number, not an object, so it can hold no groupKey.
        QTest::newRow("notify alert of no JSON")
            << notify << QStringList{"--alert", "911"} << false << 64 << "" << noNotification;
        // This one is a JSON object, but without a groupKey it is refused with the same words as
        // text that is no object.
        QTest::newRow("notify alert without its group")
            << notify << QStringList{"--alert", R"({"alerts":[]})"} << false << 64 << ""
            << noNotification;
        // The value is a count of seconds without a unit. No --alert is given, so the window is
        // checked even when there is no notification to apply it to.
        QTest::newRow("notify alert window of words")
            << notify << QStringList{"--alert-window", "1h"} << false << 64 << ""
            << "summora-notify: The value '1h' of --alert-window must be a whole number of "
               "seconds, at most a year. See 'summora-notify --help'.\n";
        // Each {} would be refused for its missing groupKey as well. The repetition is what must
        // be reported.
        QTest::newRow("notify two alerts")
            << notify << QStringList{"--alert", "{}", "--alert", "{}"} << false << 64 << ""
            << "summora-notify: The option '--alert' is given more than once. See "
               "'summora-notify --help'.\n";
        // A notification too large for an argument comes in a file, which must hold one.
        const QString fileOf = "summora-notify: The file '";
        // Nothing creates this file. The name lies in the test's own folder, so it cannot exist by
        // chance.
        const QString noAlertFile = m_files.filePath("absent.json");
        QTest::newRow("notify alert file that is not there")
            << notify << QStringList{"--alert-file", noAlertFile} << false << 64 << ""
            << fileOf + noAlertFile +
                   "' of --alert-file cannot be read: No such file or directory. See "
                   "'summora-notify --help'.\n";
        // The path exists, so the reason differs from the row above: the error has to carry the
        // system's own text for the failure.
        QTest::newRow("notify alert file that is a folder")
            << notify << QStringList{"--alert-file", m_files.path()} << false << 64 << ""
            << fileOf + m_files.path() +
                   "' of --alert-file cannot be read: Is a directory. See "
                   "'summora-notify --help'.\n";
        const QString words = m_files.filePath("words.json");
        // The file is written while the table is built, before any row runs, and stays until the
        // test object goes. It can be read, so the refusal is about its content.
        write(words, "911\n");
        QTest::newRow("notify alert file of no notification")
            << notify << QStringList{"--alert-file", words} << false << 64 << ""
            << fileOf + words +
                   "' of --alert-file holds no Alertmanager notification: a JSON object with "
                   "its groupKey, as Alertmanager's webhook sends it. See "
                   "'summora-notify --help'.\n";
        // The --alert value has a groupKey and would pass alone, while the file's content would
        // not. The expected error is about giving both, so that is reported ahead of what the file
        // holds.
        QTest::newRow("notify alert and alert file")
            << notify << QStringList{"--alert", R"({"groupKey":"{}:{}"})", "--alert-file", words}
            << false << 64 << ""
            << "summora-notify: Give the notification with --alert or with --alert-file, not "
               "with both. See 'summora-notify --help'.\n";
        QTest::newRow("notify help beside the page options")
            << notify << QStringList{"--contact", "Joe", "--help"} << false << 0 << notifyUsage
            << "";

        // With no display at all the answer can only come if it is given before anything that
        // needs one is set up.
        QTest::newRow("summora --help without a display")
            << summora << QStringList{"--help"} << false << 0 << summoraUsage << "";
        QTest::newRow("summora -h")
            << summora << QStringList{"-h"} << true << 0 << summoraUsage << "";
        QTest::newRow("summora --version")
            << summora << QStringList{"--version"} << true << 0 << "summora " + versionText() + "\n"
            << "";
        QTest::newRow("summora -v without a display")
            << summora << QStringList{"-v"} << false << 0 << "summora " + versionText() + "\n"
            << "";
        // The refusals run with the offscreen platform, so a missing display cannot be the cause
        // of the failure.
        QTest::newRow("summora unknown option")
            << summora << QStringList{"--page"} << true << 64 << ""
            << "summora: Unknown option 'page'. See 'summora --help'.\n";
        // The option is valid for summora-notify, but the two programs do not share their options.
        QTest::newRow("summora page option")
            << summora << QStringList{"--contact", "Joe"} << true << 64 << ""
            << "summora: Unknown option 'contact'. See 'summora --help'.\n";
        // Qt's own options are no exception.
        QTest::newRow("summora Qt option")
            << summora << QStringList{"-platform", "offscreen"} << true << 64 << ""
            << "summora: Unknown option 'platform'. See 'summora --help'.\n";
    }

    // Each run has a data home set up to page Joe through the simulator: a run that went on
    // would dial, and summora would create its data folder in an empty one.
    void arguments()
    {
        // QFETCH declares a local variable named like the column, so inside this function
        // "arguments" is the list and not the method.
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(bool, offscreen);
        QFETCH(int, status);
        QFETCH(QString, output);
        QFETCH(QString, error);

        // Started before the program, because the configuration written below needs the path of
        // its device. A new simulator for each row begins with no commands recorded.
        ModemSimFixture sim;
        QVERIFY(sim.start());
        QTemporaryDir notifyHome;
        QTemporaryDir emptyHome;
        const bool isNotify = program.endsWith("summora-notify");
        if (isNotify) {
            QVERIFY(QDir(notifyHome.path()).mkpath("summdat"));
            write(notifyHome.filePath("summdat/primary.dzr"), "\"Joe\",\"5551212\",\"9\"\r\n");
            write(notifyHome.filePath("summdat/configure.dzr"),
                  configuration("0", sim.devicePath()));
        }

        // summora gets the empty home, where a data folder it created would show. summora-notify
        // gets the home with a contact and a modem, where a page could really be sent.
        QProcessEnvironment env = withoutDisplay(isNotify ? notifyHome.path() : emptyHome.path());
        // Qt's offscreen platform plugin lets a graphical program run without a screen.
        if (offscreen)
            env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, arguments);
        // The result is kept and checked only after the kill, so a program that hangs is stopped
        // before the test returns. It is also false when the program could not be started.
        const bool ended = process.waitForFinished(kRunLimitMs);
        if (!ended)
            process.kill();
        // Collects the killed process. After a normal end there is nothing left to wait for.
        process.waitForFinished();
        QVERIFY2(ended, "the program went on running");
        // Must come before the status check, because the exit code means nothing after a crash.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), status);
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        // Every text starts with the empty string, so startsWith alone would accept any output
        // where none is expected.
        QVERIFY2(output.isEmpty() ? out.isEmpty() : out.startsWith(output), qPrintable(out));
        // Compared whole, unlike standard output: a stray warning beside the expected line fails
        // the row.
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()), error);

        // This says something for the summora rows only, since summora-notify was given the other
        // home.
        QVERIFY2(!QFileInfo::exists(emptyHome.filePath("summdat")), "summora started");
        nothingReachedTheLine(sim);
    }

    // Bytes that are not UTF-8 would be read with U+FFFD in their place, and then match a
    // contact whose name holds it: they are refused, in any argument.
    void argumentsThatAreNotTextAreRefused_data()
    {
        QTest::addColumn<QString>("program");
        // The escapes hold the bytes in octal: \0374 is 3*64 + 7*8 + 4 = 252, the byte 0xFC. It is
        // a u with two dots in Latin-1 but not valid in UTF-8.
        QTest::addColumn<QStringList>("arguments");  // as printf's %b writes them
        QTest::addColumn<QString>("error");
        const QString notText = "' is not valid UTF-8 text. See '";
        QTest::newRow("notify --contact NAME")
            << SUMMORA_NOTIFY << QStringList{"--contact", "M\\0374ller"}
            << "summora-notify: The argument 'M\\xfcller" + notText + "summora-notify --help'.\n";
        // \0303\0274 are the bytes C3 BC, a valid UTF-8 character, and are shown as that
        // character. Only the stray FC after them is shown as an escape. The whole argument is
        // quoted, with its option name.
        QTest::newRow("notify --contact=NAME, UTF-8 around a stray byte")
            << SUMMORA_NOTIFY << QStringList{"--contact=M\\0303\\0274\\0374ller"}
            << "summora-notify: The argument '--contact=M\u00fc\\xfcller" + notText +
                   "summora-notify --help'.\n";
        // \0377 is the byte 0xFF, which occurs nowhere in UTF-8.
        QTest::newRow("summora") << SUMMORA_PROGRAM << QStringList{"\\0377"}
                                 << "summora: The argument '\\xff" + notText + "summora --help'.\n";
    }

    void argumentsThatAreNotTextAreRefused()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        ModemSimFixture sim;
        QVERIFY(sim.start());
        QTemporaryDir home;
        QVERIFY(QDir(home.path()).mkpath("summdat"));
        // EF BF BD is U+FFFD in UTF-8. The contact therefore has just the name that a lenient
        // reading of the bad argument would give, and a program that let it through would find
        // someone to page.
        write(home.filePath("summdat/pagerfile.dzr"),
              "\"M\xef\xbf\xbdller\",\"5551212\",\"9\",\"1\"\r\n");
        write(home.filePath("summdat/primary.dzr"), "\"M\xef\xbf\xbdller\",\"5551212\",\"9\"\r\n");
        write(home.filePath("summdat/configure.dzr"), configuration("0", sim.devicePath()));

        // A shell hands the program the bytes, as a caller in another encoding would.
        QString script = QStringLiteral("exec \"$0\"");
        // Counting starts at 1 because $0 is the program. Two arguments give: exec "$0" "$(printf
        // %b "$1")" "$(printf %b "$2")". The inner quotes keep each result a single argument.
        for (qsizetype i = 1; i <= arguments.size(); ++i)
            script += QStringLiteral(" \"$(printf %b \"$%1\")\"").arg(i);
        // After -c and the script, sh takes the next argument as $0 and the rest as $1 onwards.
        // Because of exec the program replaces the shell, so the status is the program's own.
        const ProgramRun run =
            runWithoutDisplay("sh", home.path(), QStringList{"-c", script, program} + arguments);
        QCOMPARE(run.status, 64);
        QCOMPARE(run.errors, error);
        nothingReachedTheLine(sim);
    }

    // A caller reads the exit statuses in --help and in the manual page: both list them all.
    void helpListsEveryExitStatus()
    {
        QProcess process;
        process.start(SUMMORA_NOTIFY, {"--help"});
        QVERIFY(process.waitForFinished(kRunLimitMs));
        const QString help = QString::fromUtf8(process.readAllStandardOutput());
        // simplified() turns line breaks and indents into single spaces, so a number at the start
        // of a wrapped line is still found after its comma.
        const QString statusText = help.mid(help.indexOf("Exit status:")).simplified();
        QStringList inHelp;
        // A status is a number after a colon or comma and before a space. From "Exit status: 0
        // done, 1 failed" it would take 0 and 1, and it passes over numbers elsewhere in a
        // sentence.
        static const QRegularExpression kListed(QStringLiteral("(?:: |, )(\\d+) "));
        for (const auto &match : kListed.globalMatch(statusText))
            inHelp.append(match.captured(1));

        QFile page(SUMMORA_SOURCE_DIR "/docs/summora-notify.1");
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString manual = QString::fromUtf8(page.readAll());
        // The first call keeps what follows the heading, the second cuts it off at the next
        // heading. Without the heading the section is empty and the comparison below fails.
        const QString section = manual.section(".SH EXIT STATUS", 1).section(".SH ", 0, 0);
        QStringList inManual;
        // The page must put each status alone on a line, as ".B 64". The multiline option makes ^
        // and $ match at each line and not just at the ends of the section.
        static const QRegularExpression kEntry(QStringLiteral("^\\.B (\\d+)$"),
                                               QRegularExpression::MultilineOption);
        for (const auto &match : kEntry.globalMatch(section))
            inManual.append(match.captured(1));

        // Order counts as well as content. A new exit status has to be added to this list, the
        // help text and the manual page, in the same place.
        QCOMPARE(inHelp, (QStringList{"0", "1", "2", "3", "4", "64"}));
        QCOMPARE(inManual, inHelp);
    }

private:
    // Nothing reached the line: a command of our own arrives as the first one.
    static void nothingReachedTheLine(ModemSimFixture &sim)
    {
        // A failed check here returns from this helper only, though the test still counts as
        // failed. Both callers make it their last statement, so nothing runs on after it.
        ModemPort port;
        QVERIFY2(port.open(sim.devicePath()), "the port must be free");
        QVERIFY(port.write("AT\r"));
        // The simulator receives the command a little later, so the comparison is repeated until
        // it holds or times out. The whole list is compared: a command from the program would
        // stand before AT and fail it.
        QTRY_COMPARE(sim.commands(), QStringList{"AT"});
    }

    // A member and not a local, because the rows only name the files and the programs read them
    // after the table function has returned.
    QTemporaryDir m_files;  // files the arguments name

    // Replaces what the file held. The file is closed when the function returns, so a program
    // started afterwards reads the full content.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

// Runs with a QCoreApplication, so the test itself needs no display either.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
