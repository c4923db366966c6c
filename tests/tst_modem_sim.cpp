// SPDX-License-Identifier: GPL-3.0-or-later
// The modem simulator as a person runs it: its command line, its manual page, and the link it
// keeps to its pseudo-terminal so that a saved modem port stays valid.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "modem_port.h"
#include "modem_sim_fixture.h"
#include "test_support.h"
#include "version.h"

namespace {

ProgramRun runSimulator(const QStringList &arguments)
{
    return runToEnd(QStringLiteral(SUMMORA_MODEM_SIM), arguments,
                    QProcessEnvironment::systemEnvironment());
}

// Every long option a text names: "--read-pause" in --help, "\-\-read\-pause" in troff.
QSet<QString> optionsIn(QString text)
{
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    QSet<QString> options;
    static const QRegularExpression kOption(QStringLiteral(R"((?<![\w-])--[a-z][a-z-]*[a-z])"));
    for (const QRegularExpressionMatch &match : kOption.globalMatch(text))
        options.insert(match.captured());
    return options;
}

}  // namespace

class TestModemSim : public QObject {
    Q_OBJECT

private slots:
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");  // what standard output starts with
        QTest::addColumn<QString>("error");   // all of standard error

        const QString version = QStringLiteral("summora-modem-sim %1.%2.%3\n")
                                    .arg(SUMMORA_VERSION_MAJOR)
                                    .arg(SUMMORA_VERSION_MINOR)
                                    .arg(SUMMORA_VERSION_PATCH);
        const QString seeHelp = QStringLiteral(" See 'summora-modem-sim --help'.\n");
        QTest::newRow("--version") << QStringList{"--version"} << 0 << version << "";
        QTest::newRow("--version after other options")
            << QStringList{"--echo", "--ok-delay", "5", "--version"} << 0 << version << "";
        QTest::newRow("-v") << QStringList{"-v"} << 0 << version << "";
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: summora-modem-sim"
                                << "";
        QTest::newRow("-h") << QStringList{"--echo", "-h"} << 0 << "Usage: summora-modem-sim"
                            << "";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << ""
                                        << "summora-modem-sim: unknown option '--bogus'." + seeHelp;
        QTest::newRow("option without its value")
            << QStringList{"--echo", "--link"} << 2 << ""
            << "summora-modem-sim: missing the value of '--link'." + seeHelp;
        QTest::newRow("value that is not a count")
            << QStringList{"--read-pause", "soon"} << 2 << ""
            << "summora-modem-sim: not a count of milliseconds after '--read-pause'." + seeHelp;
        QTest::newRow("negative count")
            << QStringList{"--drop-after", "-1"} << 2 << ""
            << "summora-modem-sim: not a count after '--drop-after'." + seeHelp;
        QTest::newRow("empty link path")
            << QStringList{"--link", ""} << 2 << ""
            << "summora-modem-sim: an empty path for '--link'." + seeHelp;
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, output);
        QFETCH(QString, error);

        const ProgramRun run = runSimulator(arguments);
        QCOMPARE(run.status, status);
        QVERIFY2(output.isEmpty() ? run.output.isEmpty() : run.output.startsWith(output),
                 qPrintable(run.output));
        QCOMPARE(run.errors, error);
    }

    // The manual page is written by hand: every option --help lists must be in it, and it
    // must name none that the program does not take.
    void manualPageListsEveryOption()
    {
        const ProgramRun help = runSimulator({QStringLiteral("--help")});
        QCOMPARE(help.status, 0);
        QFile page(QStringLiteral(SUMMORA_SOURCE_DIR "/docs/summora-modem-sim.1"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QSet<QString> inHelp = optionsIn(help.output);
        const QSet<QString> inPage = optionsIn(QString::fromUtf8(page.readAll()));
        QVERIFY(inHelp.contains(QStringLiteral("--link")));
        QCOMPARE(QSet<QString>(inHelp).subtract(inPage), QSet<QString>());
        QCOMPARE(QSet<QString>(inPage).subtract(inHelp), QSet<QString>());
    }

    // --result given more than once: each dial gets the next code, and the last one stays. The
    // message command is not a dial and keeps its own result.
    void dialResultsInTurn()
    {
        ModemSimFixture sim;
        QVERIFY(sim.start(
            {"--log-results", "--result", "BUSY", "--result", "NO CARRIER", "--result", "OK"}));
        ModemPort port;
        QVERIFY(port.open(sim.devicePath()));
        const QStringList commands{"ATDT 1;", "ATDT 1;", "ATDT 2#;", "ATDT 1;", "ATDT 1;"};
        QStringList results;
        for (const QString &command : commands) {
            QVERIFY(port.write(command.toLatin1() + '\r'));
            QTRY_COMPARE(sim.resultLog().size(), results.size() + 1);
            results.append(sim.resultLog().constLast().text);
        }
        QCOMPARE(results, (QStringList{"BUSY", "NO CARRIER", "OK", "OK", "OK"}));
    }

    // A modem port set to the link reaches the simulator started now, whatever its terminal's
    // path, and the link goes with the simulator.
    void linkLeadsToTheLine_data()
    {
        QTest::addColumn<QString>("before");  // what is at the path before the start
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("nothing there, ended by SIGTERM") << "" << SIGTERM;
        QTest::newRow("a stale link, ended by SIGINT") << "/dev/pts/stale" << SIGINT;
        QTest::newRow("a link to a file, ended by SIGHUP") << "/etc/hostname" << SIGHUP;
    }

    void linkLeadsToTheLine()
    {
        QFETCH(QString, before);
        QFETCH(int, signalNumber);
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("ttyV0"));
        if (!before.isEmpty())
            QVERIFY(QFile::link(before, link));

        ModemSimFixture simulator;
        QVERIFY(simulator.start({QStringLiteral("--link"), link}));
        QCOMPARE(QFileInfo(link).symLinkTarget(), simulator.devicePath());

        ModemPort port;
        QVERIFY2(port.open(link), qPrintable(port.failure().systemText));
        QCOMPARE(port.deviceName(), simulator.devicePath());
        port.close();

        QCOMPARE(simulator.end(signalNumber), 0);
        QVERIFY(!QFileInfo(link).isSymLink());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList());
    }

    void linkNeverReplacesAFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("notes"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept\n");
        file.close();

        const ProgramRun run = runSimulator({QStringLiteral("--link"), path});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.output, QString());
        QVERIFY2(run.errors.contains(path), qPrintable(run.errors));
        QVERIFY(!QFileInfo(path).isSymLink());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("kept\n"));
    }

    // A second simulator takes the path over; the first, ending later, leaves the second's
    // link alone.
    void linkTakenOverStays()
    {
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("ttyV0"));
        ModemSimFixture first;
        QVERIFY(first.start({QStringLiteral("--link"), link}));
        ModemSimFixture second;
        QVERIFY(second.start({QStringLiteral("--link"), link}));
        QVERIFY(first.devicePath() != second.devicePath());
        QCOMPARE(QFileInfo(link).symLinkTarget(), second.devicePath());

        QCOMPARE(first.end(SIGTERM), 0);
        QCOMPARE(QFileInfo(link).symLinkTarget(), second.devicePath());
        QCOMPARE(second.end(SIGTERM), 0);
        QVERIFY(!QFileInfo(link).isSymLink());
    }
};

QTEST_GUILESS_MAIN(TestModemSim)
#include "tst_modem_sim.moc"
