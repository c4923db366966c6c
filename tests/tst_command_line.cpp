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

constexpr int kRunLimitMs = 10000;

QString versionText()
{
    return QStringLiteral("%1.%2.%3")
        .arg(SUMMORA_VERSION_MAJOR)
        .arg(SUMMORA_VERSION_MINOR)
        .arg(SUMMORA_VERSION_PATCH);
}

}  // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void arguments_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("offscreen");  // else no display at all
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");  // what standard output starts with
        QTest::addColumn<QString>("error");   // the one line on standard error

        const QString notify = SUMMORA_NOTIFY;
        const QString summora = SUMMORA_PROGRAM;
        const QString notifyUsage = "Usage: summora-notify [option]\n";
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
        QTest::newRow("notify --help with a display")
            << notify << QStringList{"--help"} << true << 0 << notifyUsage << "";
        QTest::newRow("notify unknown option")
            << notify << QStringList{"--now"} << false << 64 << ""
            << "summora-notify: Unknown option 'now'. See 'summora-notify --help'.\n";
        QTest::newRow("notify argument")
            << notify << QStringList{"Joe"} << false << 64 << ""
            << "summora-notify: Unexpected argument 'Joe'. See 'summora-notify --help'.\n";
        QTest::newRow("notify empty argument")
            << notify << QStringList{""} << false << 64 << ""
            << "summora-notify: Unexpected argument ''. See 'summora-notify --help'.\n";
        QTest::newRow("notify value for --help")
            << notify << QStringList{"--help=all"} << false << 64 << ""
            << "summora-notify: Unexpected value after '--help'. See 'summora-notify --help'.\n";
        QTest::newRow("notify help after an unknown option")
            << notify << QStringList{"-x", "--help"} << false << 64 << ""
            << "summora-notify: Unknown option 'x'. See 'summora-notify --help'.\n";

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
        QTest::newRow("summora unknown option")
            << summora << QStringList{"--page"} << true << 64 << ""
            << "summora: Unknown option 'page'. See 'summora --help'.\n";
        // Qt's own options are no exception.
        QTest::newRow("summora Qt option")
            << summora << QStringList{"-platform", "offscreen"} << true << 64 << ""
            << "summora: Unknown option 'platform'. See 'summora --help'.\n";
    }

    // Each run has a data home set up to page Joe through the simulator: a run that went on
    // would dial, and summora would create its data folder in an empty one.
    void arguments()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(bool, offscreen);
        QFETCH(int, status);
        QFETCH(QString, output);
        QFETCH(QString, error);

        ModemSimFixture sim;
        QVERIFY(sim.start());
        QTemporaryDir notifyHome;
        QTemporaryDir emptyHome;
        const bool isNotify = program.endsWith("summora-notify");
        if (isNotify) {
            QVERIFY(QDir(notifyHome.path()).mkpath("summdat"));
            write(notifyHome.filePath("summdat/primary.dzr"), "\"Joe\",\"5551212\",\"9\"\r\n");
            write(notifyHome.filePath("summdat/configure.dzr"),
                  "\"0\",\"" + sim.devicePath().toUtf8() + "\",\"ATDT\"\r\n");
        }

        QProcessEnvironment env = withoutDisplay(isNotify ? notifyHome.path() : emptyHome.path());
        if (offscreen)
            env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, arguments);
        const bool ended = process.waitForFinished(kRunLimitMs);
        if (!ended)
            process.kill();
        process.waitForFinished();
        QVERIFY2(ended, "the program went on running");
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), status);
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY2(output.isEmpty() ? out.isEmpty() : out.startsWith(output), qPrintable(out));
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()), error);

        QVERIFY2(!QFileInfo::exists(emptyHome.filePath("summdat")), "summora started");
        // Nothing reached the line: a command of our own arrives as the first one.
        ModemPort port;
        QVERIFY2(port.open(sim.devicePath()), "the port must be free");
        QVERIFY(port.write("AT\r"));
        QTRY_COMPARE(sim.commands(), QStringList{"AT"});
    }

private:
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
