// summora-notify, run as another program would run it (and in-process where a wait must be
// short), against the modem simulator.
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include "contact_store.h"
#include "modem_sim_fixture.h"
#include "notify_program.h"
#include "notify_window.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

const QString kJoe = QStringLiteral("\"Joe\",\"5551212\",\"9115569\"\r\n");

struct Run {
    bool ended = false;
    int status = -1;
    QString errors;
};

enum class DisplayKind { None, Offscreen, Xvfb };

// Runs the executable with this data home; without a display means no platform chosen and no
// display to reach.
Run runNotify(const QString &dataHome, DisplayKind display, const QString &xDisplay = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", dataHome);
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    if (display == DisplayKind::Offscreen)
        env.insert("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    if (display == DisplayKind::Xvfb) {
        env.insert("DISPLAY", xDisplay);
        env.insert("XDG_RUNTIME_DIR", runtime.path());
    }
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(SUMMORA_NOTIFY), {});
    Run run;
    run.ended = process.waitForFinished(30000);
    if (!run.ended)
        process.kill();
    process.waitForFinished();
    run.status = process.exitCode();
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

}  // namespace

Q_DECLARE_METATYPE(DisplayKind)

class TestNotify : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<DataHome>();
        m_modem = std::make_unique<ModemSimFixture>();
    }

    void cleanup()
    {
        m_modem.reset();
        m_home.reset();
    }

    void exitStatuses_data()
    {
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QStringList>("simulator");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("commands");

        QTest::newRow("port cannot be opened")
            << kJoe << "ttyNOSUCH7" << QStringList{} << 1
            << "Comm Port ttyNOSUCH7 not available. Change the CommPort property to another port "
               "in the main program."
            << QStringList{};
        QTest::newRow("modem busy")
            << kJoe << "" << QStringList{"--result", "BUSY"} << 1
            << "Paging Joe failed: the modem answered BUSY." << QStringList{"ATDT 5551212;", "ATH"};
        QTest::newRow("no primary contact")
            << QString() << "" << QStringList{} << 2 << "No contact is marked for Auto Notify."
            << QStringList{};
        QTest::newRow("number cannot be dialled")
            << QStringLiteral("\"Joe\",\"555-1212\",\"9\"\r\n") << "" << QStringList{} << 2
            << "555-1212" << QStringList{};
        QTest::newRow("missing configuration")
            << kJoe << "<delete>" << QStringList{} << 3 << "configure.dzr" << QStringList{};
    }

    // Run without a display: no window, no message box, one line on standard error.
    void exitStatuses()
    {
        QFETCH(QString, primary);
        QFETCH(QString, port);
        QFETCH(QStringList, simulator);
        QFETCH(int, status);
        QFETCH(QString, error);
        QFETCH(QStringList, commands);
        QVERIFY(m_modem->start(simulator));
        m_home->write("primary.dzr", primary.toUtf8());
        writeConfiguration("0", port.isEmpty() ? m_modem->devicePath() : port);
        if (port == "<delete>")
            QFile::remove(m_home->file("configure.dzr"));

        const Run run = runNotify(m_home->dir().section('/', 0, -2), DisplayKind::None);
        QVERIFY(run.ended);
        QCOMPARE(run.status, status);
        QVERIFY2(run.errors.startsWith("summora-notify: ") && run.errors.contains(error),
                 qPrintable(run.errors));
        QCOMPARE(run.errors.count('\n'), 1);
        QTRY_COMPARE(m_modem->commands(), commands);
    }

    // A whole page as the executable runs it, with its real final wait: the hang-up comes about
    // pager delay + 10 seconds after the modem's OK.
    void pagedWithAndWithoutADisplay_data()
    {
        QTest::addColumn<DisplayKind>("display");
        QTest::newRow("no display") << DisplayKind::None;
        QTest::newRow("X display") << DisplayKind::Xvfb;
    }

    void pagedWithAndWithoutADisplay()
    {
        QFETCH(DisplayKind, display);
        QProcess xvfb;
        QString xDisplay;
        if (display == DisplayKind::Xvfb) {
            const QString server = QStandardPaths::findExecutable("Xvfb");
            if (server.isEmpty())
                QSKIP("Xvfb is not installed (scripts/test installs it)");
            xDisplay = ":" + QString::number(90 + QCoreApplication::applicationPid() % 100);
            xvfb.start(server, {xDisplay, "-nolisten", "tcp"});
            QVERIFY(xvfb.waitForStarted());
            QTRY_VERIFY(QFile::exists("/tmp/.X11-unix/X" + xDisplay.mid(1)));
        }
        QVERIFY(m_modem->start({"--log-results"}));
        m_home->write("primary.dzr", kJoe.toUtf8());
        writeConfiguration("1", m_modem->devicePath());

        const Run run = runNotify(m_home->dir().section('/', 0, -2), display, xDisplay);
        xvfb.terminate();
        xvfb.waitForFinished();
        QVERIFY(run.ended);
        QVERIFY2(run.status == 0, qPrintable(run.errors));
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
        QTRY_COMPARE(m_modem->commands(), (QStringList{"ATDT 5551212;", "ATDT 9115569#;", "ATH"}));
        const double ok = m_modem->resultLog().value(0).ms;
        const double hangUp = m_modem->commandTime("ATH");
        QVERIFY2(qAbs(hangUp - ok - 11000) < 500, qPrintable(QString::number(hangUp - ok)));
    }

    void noReplyInTimeHangsUp()
    {
        QVERIFY(m_modem->start({"--silent"}));
        m_home->write("primary.dzr", kJoe.toUtf8());
        writeConfiguration("0", m_modem->devicePath());
        NotifyProgram program(nullptr, {10ms, 10ms, 200ms});
        QSignalSpy finished(&program, &NotifyProgram::finished);
        program.start();
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), int(NotifyProgram::kPageFailed));
        QTRY_COMPARE(m_modem->commands(), (QStringList{"ATDT 5551212;", "ATH"}));
    }

    void cancelHangsUpAndEndsAtOnce_data()
    {
        QTest::addColumn<bool>("throughTheFrame");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }

    void cancelHangsUpAndEndsAtOnce()
    {
        QFETCH(bool, throughTheFrame);
        QVERIFY(m_modem->start({"--silent"}));
        m_home->write("primary.dzr", kJoe.toUtf8());
        writeConfiguration("0", m_modem->devicePath());
        DIALER dialer;
        DIALER *window = &dialer;
        NotifyProgram program(window, {10ms, 10s, 0ms});
        QSignalSpy finished(&program, &NotifyProgram::finished);
        program.start();
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Summora"));
        QCOMPARE(window->Label1->text(), QStringLiteral("Dialing Joe at 5551212."));
        QVERIFY(window->CancelButton->isEnabled());
        QTRY_COMPARE(m_modem->commands(), QStringList{"ATDT 5551212;"});
        if (throughTheFrame)
            window->close();
        else
            QTest::mouseClick(window->CancelButton, Qt::LeftButton);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), int(NotifyProgram::kCancelled));
        QTRY_COMPARE(m_modem->commands(), (QStringList{"ATDT 5551212;", "ATH"}));
    }

    void withAWindowAMissingFileIsShownToo()
    {
        QFile::remove(m_home->file("configure.dzr"));
        DIALER window;
        NotifyProgram program(&window);
        QSignalSpy finished(&program, &NotifyProgram::finished);
        auto box = answerNextBox(QMessageBox::Ok);
        program.start();
        QVERIFY(box->shown);
        QVERIFY2(box->text.contains(m_home->file("configure.dzr")), qPrintable(box->text));
        QCOMPARE(box->icon, QMessageBox::Critical);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), int(NotifyProgram::kDataFileProblem));
    }

    void pagesThePrimaryContactOfTheMoment()
    {
        QVERIFY(m_modem->start({}));
        writeConfiguration("0", m_modem->devicePath());
        ContactStore store;
        QCOMPARE(store.save({"Joe", "5551212", "1", true}).outcome,
                 ContactStore::SaveResult::Outcome::Saved);
        QCOMPARE(pageOnce(), int(NotifyProgram::kPaged));
        store.save({"Joe", "5551212", "1", false});
        store.save({"Ann", "5550000", "2", true});
        QCOMPARE(pageOnce(), int(NotifyProgram::kPaged));
        QTRY_COMPARE(m_modem->commands(), (QStringList{"ATDT 5551212;", "ATDT 1#;", "ATH",
                                                       "ATDT 5550000;", "ATDT 2#;", "ATH"}));
    }

private:
    void writeConfiguration(const QByteArray &delay, const QString &port)
    {
        m_home->write("configure.dzr", "\"" + delay + "\",\"" + port.toUtf8() + "\",\"ATDT\"\r\n");
    }

    int pageOnce()
    {
        NotifyProgram program(nullptr, {10ms, 10ms, 5000ms});
        QSignalSpy finished(&program, &NotifyProgram::finished);
        program.start();
        if (!finished.wait(5000))
            return -1;
        return finished.first().first().toInt();
    }

    std::unique_ptr<DataHome> m_home;
    std::unique_ptr<ModemSimFixture> m_modem;
};

QTEST_MAIN(TestNotify)
#include "tst_notify.moc"
