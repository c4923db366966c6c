// SPDX-License-Identifier: GPL-3.0-or-later
// summora-notify, run as another program would run it (and in-process where a wait must be
// short), against the modem simulator.
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include "contact_store.h"
#include "messages.h"
#include "modem_port.h"
#include "modem_sim_fixture.h"
#include "notify_program.h"
#include "notify_window.h"
#include "page_log.h"
#include "record_format.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

// Runs summora-notify on data files written into a temporary data home and compares its exit
// status, its line on standard error, the commands the simulator received and the record in the
// page history. NotifyProcess starts the built executable in a controlled environment; where waits
// must be short or a window is examined, a NotifyProgram runs inside the test with its own
// timings. init() makes a fresh data home and simulator fixture, but the simulator runs only after
// start(). That call comes before configure.dzr is written, because the file must name the device
// path the simulator was given.
const QString kJoe = QStringLiteral("\"Joe\",\"5551212\",\"9115569\"\r\n");
// The number field of kJoe as it is dialled; a change to one must be made in the other.
const QString kDial = QStringLiteral("ATDT 5551212;");
// The message field of kJoe, sent as a dial command of its own with # after the digits.
const QString kMessage = QStringLiteral("ATDT 9115569#;");
// The commands of a complete page in order: dial, message, hang-up.
const QStringList kPage{kDial, kMessage, "ATH"};
// Begins with a space because it follows "Comm Port" and the port's name. The reason comes after
// it, on the same line on standard error and on a new line in the message box.
const QString kTail = QStringLiteral(
    " not available. Change the CommPort property to another port in the main program.");
const QString kUnplugged = QStringLiteral(
    "There is no such device. Check that the modem is plugged in, or choose another Modem Port "
    "in Summora's Config window.");
const QString kNobodyMarked = QStringLiteral(
    "No contact is marked for Auto Notify. In Summora, select the contact to page, press Edit, "
    "check its Auto Notify box and press OK.");
// Must exceed the longest run that ends by itself: two alerts in turn, each with a final wait of
// about 10 seconds, take some 20.
constexpr int kRunLimitMs = 40000;
// A signal ends the program at once: well within this, whatever it was waiting for.
constexpr qint64 kPromptMs = 2000;

// Tells NotifyProcess which display variables to set. Xvfb also needs the display's name, passed
// as xDisplay.
enum class DisplayKind { None, Offscreen, Xvfb };

// summora-notify started as a caller starts it, with this data home (XDG_DATA_HOME). Without a
// display means no platform chosen and no display to reach.
class NotifyProcess {
public:
    explicit NotifyProcess(const QString &dataHome, DisplayKind display = DisplayKind::None,
                           const QString &xDisplay = {})
    {
        // Starts from an environment without display settings, so that the machine the tests run
        // on cannot lend the program its own screen.
        QProcessEnvironment env = withoutDisplay(dataHome);
        if (display == DisplayKind::Offscreen)
            env.insert("QT_QPA_PLATFORM", "offscreen");
        if (display == DisplayKind::Xvfb) {
            env.insert("DISPLAY", xDisplay);
            // A temporary folder of its own, so the program does not use the runtime folder of
            // whoever runs the tests.
            env.insert("XDG_RUNTIME_DIR", m_runtime.path());
        }
        process.setProcessEnvironment(env);
    }

    // A failed check returns from the test early and may leave the program running, still holding
    // the modem. It is ended here, before the members go: m_runtime, declared after process, is
    // the first of the two to be removed.
    ~NotifyProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    void start(const QStringList &arguments = {})
    {
        process.start(QStringLiteral(SUMMORA_NOTIFY), arguments);
        process.waitForStarted();
    }

    // Only to a program still running: a pid of 0 would be this test's own process group.
    void signal(int number) const
    {
        if (const qint64 pid = process.processId(); pid > 0)
            ::kill(static_cast<pid_t>(pid), number);
    }

    // Waits for the end; false when it did not end by itself within the limit.
    bool finish(int limitMs = kRunLimitMs)
    {
        const bool ended = process.waitForFinished(limitMs);
        if (!ended) {
            process.kill();
            process.waitForFinished();
        }
        // An exit code means something only after a normal exit. A crash or the kill above gives
        // -1, which no program can return as its status.
        status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        errors = QString::fromUtf8(process.readAllStandardError());
        return ended;
    }

    QProcess process;
    int status = -1;
    QString errors;

private:
    QTemporaryDir m_runtime;
};

// A data home beside the test's own, for a second user of the modem.
struct OtherDataHome {
    // Lays out the summdat folder as the program expects it below the data home. The folder must
    // exist before the files are written, and the contact list stays empty because the primary
    // file already holds the contact to page.
    OtherDataHome(const QByteArray &primary, const QByteArray &config)
    {
        QDir(home.path()).mkpath("summdat");
        writeFile(home.filePath("summdat/primary.dzr"), primary);
        writeFile(home.filePath("summdat/configure.dzr"), config);
        writeFile(home.filePath("summdat/pagerfile.dzr"), {});
    }
    QString path() const { return home.path(); }
    QTemporaryDir home;
};

// The page history, newest first: source, name, number, message, outcome and reason of each.
// A reason keeps what it quotes in typographic quotes (the file cannot hold a plain one): they
// are plain again here, to compare with the line on standard error.
QStringList history()
{
    QStringList records;
    for (const PageLog::Record &r : PageLog::read().records) {
        // A record without a time adds an extra entry, so the comparison with the expected list
        // fails and shows the text that could not be read as a time.
        if (!r.time.isValid())
            records.append("a record without its time: " + r.timeText);
        QString reason = r.reason;
        reason.replace(QChar(0x201C), u'"').replace(QChar(0x201D), u'"');
        records.append(
            QStringList{r.sourceText, r.name, r.number, r.message, r.outcomeText, reason}.join(
                u'|'));
    }
    return records;
}

// Joe's record, as summora-notify writes it.
QString joe(const QString &outcome, const QString &reason = {})
{
    // joe("paged") gives summora-notify|Joe|5551212|9115569|paged| with the last bar kept, as
    // history() joins an empty reason too.
    return "summora-notify|Joe|5551212|9115569|" + outcome + '|' + reason;
}

// The page target a primary file's text holds.
PageTarget readTarget(const QString &primary)
{
    // Reads the first record only. It relies on readRecord() leaving three entries even for an
    // empty text, as in the row without a primary contact, since at() does not allow a missing
    // index.
    RecordReader reader;
    reader.openText(primary);
    QStringList fields;
    reader.readRecord(3, fields);
    return {fields.at(0), fields.at(1), fields.at(2)};
}

// What Alertmanager's webhook posts for one firing alert of this code.
QString alertPayload(const QString &code)
{
    return QStringLiteral(
               "{\"version\":\"4\",\"groupKey\":\"{}:{pager_code=\\\"%1\\\"}\","
               "\"status\":\"firing\",\"alerts\":[{\"status\":\"firing\","
               "\"labels\":{\"pager_code\":\"%1\"},\"startsAt\":\"2026-12-31T03:00:00Z\","
               "\"fingerprint\":\"f%1\"}]}")
        .arg(code);
}

// The records of the history that carry an alert's identity, as outcome words.
QStringList alertOutcomes()
{
    QStringList outcomes;
    for (const PageLog::Record &r : PageLog::read().records) {
        if (!r.alert.isEmpty())
            outcomes.append(r.outcomeText);
    }
    return outcomes;
}

// Null while no such box is visible, so it can be polled both for the box appearing and for its
// going away.
QMessageBox *pageMessageBox()
{
    return qobject_cast<QMessageBox *>(visibleWindow("PageMessageBox"));
}

}  // namespace

// Lets the enum travel through a test table; the macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(DisplayKind)

class TestNotify : public QObject {
    Q_OBJECT

private slots:
    // Called before each row of a table, not once per test, so the history and the command list
    // start empty and can be compared as a whole.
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

    // Status 1 stands for a page that failed or a port that was refused, 2 for nothing usable to
    // page with, 3 for a data file that cannot be read. The error column needs to be only a part
    // of the line, while commands must match completely.
    void exitStatuses_data()
    {
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("port");  // empty: the simulator's
        QTest::addColumn<QByteArray>("init");
        QTest::addColumn<QStringList>("simulator");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("recorded");  // the outcome in the page history; empty: none

        QTest::newRow("port cannot be opened")
            << kJoe << "ttyNOSUCH7" << QByteArray("ATDT") << QStringList{} << 1
            << "Comm Port ttyNOSUCH7" + kTail + " " + kUnplugged << QStringList{} << "port-failure";
        // The hang-up is sent after a refused call too, so the line is released.
        QTest::newRow("modem busy")
            << kJoe << "" << QByteArray("ATDT") << QStringList{"--result", "BUSY"} << 1
            << "Paging Joe failed: the modem answered BUSY." << QStringList{kDial, "ATH"} << "busy";
        QTest::newRow("no primary contact")
            << QString() << "" << QByteArray("ATDT") << QStringList{} << 2 << kNobodyMarked
            << QStringList{} << "nothing-to-page";
        // The hyphen makes the number unusable. That is found before the modem is touched, so no
        // command is expected, not even a hang-up.
        QTest::newRow("number cannot be dialled")
            << QStringLiteral("\"Joe\",\"555-1212\",\"9\"\r\n") << "" << QByteArray("ATDT")
            << QStringList{} << 2 << "555-1212" << QStringList{} << "unusable";
        // This string has 17 characters. The message quotes it whole, and nothing is sent to the
        // modem.
        QTest::newRow("initialization string too long")
            << kJoe << "" << QByteArray("ATE0V1X4&C1&D2SDT") << QStringList{} << 2
            << "The initialization string \"ATE0V1X4&C1&D2SDT\" cannot be used" << QStringList{}
            << "unusable";
        // A run that cannot read its files has nothing to record, and creates nothing.
        QTest::newRow("missing configuration")
            << kJoe << "<delete>" << QByteArray("ATDT") << QStringList{} << 3 << "configure.dzr"
            << QStringList{} << "";
        // What is no serial line is refused before anything is written to it.
        const QString notSerial = QStringLiteral(
            "\" is not a serial port. Set the Modem Port in Summora's Config window to a number "
            "such as 1, or a device such as /dev/ttyUSB0.");
        QTest::newRow("regular file as port")
            << kJoe << "<file>" << QByteArray("ATDT") << QStringList{} << 1
            << "The modem port \"<file>" + notSerial << QStringList{} << "unusable";
        QTest::newRow("folder as port")
            << kJoe << "<folder>" << QByteArray("ATDT") << QStringList{} << 1
            << "The modem port \"<folder>" + notSerial << QStringList{} << "unusable";
        QTest::newRow("virtual console as port")
            << kJoe << "tty0" << QByteArray("ATDT") << QStringList{} << 1
            << "The modem port \"tty0" + notSerial << QStringList{} << "unusable";
    }

    // Run without a display: no window, no message box, one line on standard error, and one
    // record in the page history with that line as its reason.
    void exitStatuses()
    {
        QFETCH(QString, primary);
        QFETCH(QString, port);
        QFETCH(QByteArray, init);
        QFETCH(QStringList, simulator);
        QFETCH(int, status);
        QFETCH(QString, error);
        QFETCH(QStringList, commands);
        QFETCH(QString, recorded);
        QVERIFY(m_modem->start(simulator));
        QTemporaryDir scratch;
        const QString file = scratch.filePath("modem");
        writeFile(file, {});
        // The paths exist only now, so the same replacement is made in the port and in the
        // expected text.
        port.replace("<file>", file).replace("<folder>", scratch.path());
        error.replace("<file>", file).replace("<folder>", scratch.path());
        m_home->write("primary.dzr", primary.toUtf8());
        m_home->write("configure.dzr",
                      configuration("0", port.isEmpty() ? m_modem->devicePath() : port, init));
        // The file is written first and then removed, so this row differs from the others in
        // nothing but the missing configuration.
        if (port == "<delete>")
            QFile::remove(m_home->file("configure.dzr"));

        NotifyProcess run(dataHome());
        run.start();
        QVERIFY(run.finish());
        QCOMPARE(run.status, status);
        QVERIFY2(run.errors.startsWith("summora-notify: ") && run.errors.contains(error),
                 qPrintable(run.errors));
        // Exactly one line: a caller that mails or logs the output gets one message for each
        // failure.
        QCOMPARE(run.errors.count('\n'), 1);
        // The program may have ended before the simulator has read its last bytes, hence the
        // polling.
        QTRY_COMPARE(m_modem->commands(), commands);
        // The plain file given as a port must still be empty: no modem command may end up in
        // someone's file.
        QCOMPARE(QFileInfo(file).size(), 0);

        if (recorded.isEmpty()) {
            QVERIFY(!QFile::exists(m_home->file("pagelog.dzr")));
            return;
        }
        const PageTarget target = readTarget(primary);
        // The reason on record is the line from standard error without its prefix and newline:
        // "summora-notify: " is 16 characters, so mid(16) starts at the message, and chopped(1)
        // drops the line's end.
        const QStringList record{"summora-notify", target.name, target.number,
                                 target.message,   recorded,    run.errors.mid(16).chopped(1)};
        QCOMPARE(history(), QStringList{record.join(u'|')});
    }

    // Two alerts at once on one data folder, again and again: every record arrives whole.
    void twoRunsAtOnceLeaveTwoWholeRecords()
    {
        // The port does not exist, so the runs need no simulator and reach the writing of the
        // history at nearly the same moment.
        m_home->write("primary.dzr", kJoe.toUtf8());
        m_home->write("configure.dzr", configuration("0", "ttyNOSUCH7"));
        constexpr int kRounds = 5;
        for (int round = 0; round < kRounds; ++round) {
            NotifyProcess first(dataHome());
            NotifyProcess second(dataHome());
            first.start();
            // Both are started before either is waited for; otherwise the runs would follow one
            // another and never compete for the file.
            second.start();
            QVERIFY(first.finish());
            QVERIFY(second.finish());
            QCOMPARE(first.status, 1);
            QCOMPARE(second.status, 1);
        }
        const QString reason = "Comm Port ttyNOSUCH7" + kTail + " " + kUnplugged;
        // Five rounds of two runs make 10 records. They are all alike, so it does not matter which
        // run wrote first.
        QCOMPARE(history(), QStringList(2 * kRounds, joe("port-failure", reason)));
        // Records written into each other would show up here as lines that cannot be read.
        QCOMPARE(PageLog::read().unreadableLines, 0);
    }

    // A record that cannot be written changes nothing of the page: it goes out, the status is
    // the page's, and one line says why.
    void aHistoryThatCannotBeWrittenChangesNothingElse()
    {
        QVERIFY(m_modem->start());
        m_home->write("primary.dzr", kJoe.toUtf8());
        m_home->write("configure.dzr", configuration("0", m_modem->devicePath()));
        // A folder at the history's path makes the writing fail whatever the user's rights, so
        // this also works as root.
        QVERIFY(QDir().mkdir(m_home->file("pagelog.dzr")));
        NotifyProcess run(dataHome());
        run.start();
        QVERIFY(run.finish());
        QCOMPARE(run.status, 0);
        QTRY_COMPARE(m_modem->commands(), kPage);
        QCOMPARE(run.errors.count('\n'), 1);
        QVERIFY2(run.errors.startsWith("summora-notify: This page is missing from the page "
                                       "history: The data file " +
                                       m_home->file("pagelog.dzr") + " is a folder"),
                 qPrintable(run.errors));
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
        XServer x;
        if (display == DisplayKind::Xvfb && !x.start())
            SUMMORA_SKIP_UNLESS_CI("Xvfb is not installed (scripts/test installs it)");
        QVERIFY(m_modem->start({"--log-results"}));
        m_home->write("primary.dzr", kJoe.toUtf8());
        m_home->write("configure.dzr", configuration("1", m_modem->devicePath()));

        NotifyProcess run(dataHome(), display, x.display());
        run.start();
        QVERIFY(run.finish());
        QVERIFY2(run.status == 0, qPrintable(run.errors));
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
        QTRY_COMPARE(m_modem->commands(), kPage);
        const double ok = m_modem->resultLog().value(0).ms;
        const double hangUp = m_modem->commandTime("ATH");
        QVERIFY2(qAbs(hangUp - ok - 11000) < 500, qPrintable(QString::number(hangUp - ok)));
        QCOMPARE(history(), QStringList{joe("paged")});
    }

    // Each row ends the program in a different wait. The status depends on whether the message has
    // gone out: 4 before it, 0 after it.
    void signalsEndItAtOnce_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QStringList>("simulator");
        QTest::addColumn<QByteArray>("delay");
        QTest::addColumn<QString>("sentAfter");  // the command the signal follows; empty: none
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("commands");

        QTest::newRow("SIGTERM waiting for the modem")
            << SIGTERM << QStringList{"--silent"} << QByteArray("0") << kDial << 4
            << QStringList{kDial, "ATH"};
        // The modem has answered OK, and the program is waiting out 30 seconds before it would
        // send the message.
        QTest::newRow("SIGTERM in the pager delay") << SIGTERM << QStringList{} << QByteArray("30")
                                                    << kDial << 4 << QStringList{kDial, "ATH"};
        // The message went out: the page is done, whatever ends the wait before the hang-up.
        QTest::newRow("SIGINT in the final wait")
            << SIGINT << QStringList{} << QByteArray("0") << kMessage << 0 << kPage;
        // No command can mark this moment, so sentAfter is empty and the test holds the port
        // itself.
        QTest::newRow("SIGHUP waiting for a port in use")
            << SIGHUP << QStringList{} << QByteArray("0") << QString() << 4 << QStringList{};
    }

    void signalsEndItAtOnce()
    {
        QFETCH(int, signalNumber);
        QFETCH(QStringList, simulator);
        QFETCH(QByteArray, delay);
        QFETCH(QString, sentAfter);
        QFETCH(int, status);
        QFETCH(QStringList, commands);
        QVERIFY(m_modem->start(simulator));
        m_home->write("primary.dzr", kJoe.toUtf8());
        m_home->write("configure.dzr", configuration(delay, m_modem->devicePath()));
        ModemPort holder;
        // Taken before the program starts, so that it finds the port locked from its first
        // attempt.
        if (sentAfter.isEmpty())
            QVERIFY(holder.open(m_modem->devicePath()));

        NotifyProcess run(dataHome());
        run.start();
        if (sentAfter.isEmpty()) {
            // Waiting its turn: it would have ended at once with status 1 otherwise.
            QVERIFY(!run.process.waitForFinished(1500));
        } else {
            // Seeing the command in the simulator proves that the program has got as far as the
            // wait this row is about.
            QTRY_VERIFY(m_modem->commands().contains(sentAfter));
            QTest::qWait(100);  // the call is now in the wait that follows the command
        }
        QElapsedTimer sinceSignal;
        sinceSignal.start();
        run.signal(signalNumber);
        QVERIFY(run.finish());
        // finish() would allow 40 seconds, so the short limit is checked apart. Sitting out the 30
        // second delay or the 10 second final wait would fail here.
        QVERIFY2(sinceSignal.elapsed() < kPromptMs,
                 qPrintable(QString::number(sinceSignal.elapsed())));
        QCOMPARE(run.status, status);
        // A page that is already done is not reported as cancelled, so nothing is printed.
        QCOMPARE(run.errors,
                 status == 0 ? QString() : QStringLiteral("summora-notify: Cancelled.\n"));
        QTRY_COMPARE(m_modem->commands(), commands);
        QCOMPARE(history(),
                 QStringList{status == 0 ? joe("paged") : joe("cancelled", "Cancelled.")});
    }

    // Two alerts at once: the second waits for the modem while the first pages, then pages.
    // One reaches the modem through a link outside /dev, the other by the device's own name;
    // both lead to the same lock.
    void twoAlertsAtOnceArePagedInTurn()
    {
        // Each program has a data home of its own because the two name the modem differently in
        // configure.dzr.
        QVERIFY(m_modem->start());
        QTemporaryDir scratch;
        const QString link = scratch.filePath("ttyV0");
        QVERIFY(QFile::link(m_modem->devicePath(), link));
        m_home->write("primary.dzr", kJoe.toUtf8());
        m_home->write("configure.dzr", configuration("0", link));
        OtherDataHome other(kJoe.toUtf8(), configuration("0", m_modem->devicePath()));

        NotifyProcess first(dataHome());
        NotifyProcess second(other.path());
        first.start();
        second.start();
        QVERIFY(first.finish());
        QVERIFY(second.finish());
        QVERIFY2(first.status == 0, qPrintable(first.errors));
        QVERIFY2(second.status == 0, qPrintable(second.errors));
        // Either program may be first: both page Joe, so the six commands read the same. Commands
        // mixed between the two would break the order.
        QTRY_COMPARE(m_modem->commands(), kPage + kPage);
    }

    // The modem's line goes away once the message is through to it (the simulator killed, a
    // USB modem unplugged): the page went out, so the caller must not page again.
    void aLineLostAfterTheMessageIsAPage()
    {
        QVERIFY(m_modem->start({"--drop-after", "2"}));
        m_home->write("primary.dzr", kJoe.toUtf8());
        m_home->write("configure.dzr", configuration("0", m_modem->devicePath()));
        NotifyProcess run(dataHome());
        run.start();
        QVERIFY(run.finish());
        QVERIFY2(run.status == NotifyProgram::kPaged, qPrintable(run.errors));
        QCOMPARE(run.errors, QString());
        QTRY_COMPARE(m_modem->commands(), QStringList({kDial, kMessage}));
        QCOMPARE(history(), QStringList{joe("paged",
                                            "The message had gone out; then the "
                                            "connection to the modem was lost during "
                                            "the final wait.")});
    }

    // A page killed outright leaves the line in the exclusive mode it took, and its lock file:
    // the next page takes the modem at once all the same, as it does a real device's.
    void aPageKilledOutrightLeavesTheModemFree()
    {
        QVERIFY(m_modem->start({"--ok-delay", "30000"}));
        m_home->write("primary.dzr", kJoe.toUtf8());
        m_home->write("configure.dzr", configuration("0", m_modem->devicePath()));
        NotifyProcess killed(dataHome());
        killed.start();
        QTRY_COMPARE(m_modem->commands(), QStringList{kDial});
        killed.signal(SIGKILL);
        QVERIFY(killed.finish());
        QCOMPARE(killed.status, -1);

        // Root opens a line held exclusively all the same: the mode itself is asked for.
        const QByteArray line = QFile::encodeName(m_modem->devicePath());
        const auto heldExclusively = [&line] {
            const int fd = ::open(line.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                return errno == EBUSY;
            int exclusive = 0;
            const bool asked = ::ioctl(fd, TIOCGEXCL, &exclusive) == 0;
            ::close(fd);
            return !asked || exclusive != 0;
        };
        QTRY_VERIFY(!heldExclusively());
        ModemPort next;
        QVERIFY2(next.open(m_modem->devicePath()),
                 qPrintable(Messages::portFailureReason(next.failure())));
        QVERIFY(next.write("AT\r"));
        QTRY_COMPARE(m_modem->commands(), QStringList({kDial, "AT"}));
    }

    // An alert is paged once: a request for it that comes again within its window (a retry, the
    // second Alertmanager of a pair) pages nobody and says when it was paged; after the window,
    // or for another alert, a request pages.
    void anAlertIsPagedOnceWithinItsWindow_data()
    {
        QTest::addColumn<QString>("secondCode");
        QTest::addColumn<QStringList>("secondOptions");
        QTest::addColumn<bool>("secondPages");
        QTest::addColumn<bool>("secondInFile");  // --alert-file, as the hook hands it over
        QTest::newRow("the same alert again") << "911" << QStringList{} << false << false;
        QTest::newRow("the same alert again, in a file") << "911" << QStringList{} << false << true;
        QTest::newRow("the same alert after its window")
            << "911" << QStringList{"--alert-window", "0"} << true << false;
        QTest::newRow("another alert") << "912" << QStringList{} << true << false;
        QTest::newRow("another alert, in a file") << "912" << QStringList{} << true << true;
    }

    void anAlertIsPagedOnceWithinItsWindow()
    {
        QFETCH(QString, secondCode);
        QFETCH(QStringList, secondOptions);
        QFETCH(bool, secondPages);
        QFETCH(bool, secondInFile);
        QVERIFY(m_modem->start());
        m_home->write("primary.dzr", kJoe.toUtf8());
        m_home->write("configure.dzr", configuration("0", m_modem->devicePath()));
        // A page counts as gone out once the message is keyed in: ended then by a signal, it
        // need not wait out its last ten seconds.
        const auto page = [this](const QStringList &arguments) {
            NotifyProcess run(dataHome());
            const qsizetype before = m_modem->commands().count(kMessage);
            run.start(arguments);
            (void)QTest::qWaitFor(
                [&] {
                    return run.process.state() == QProcess::NotRunning ||
                           m_modem->commands().count(kMessage) > before;
                },
                kRunLimitMs);
            if (run.process.state() != QProcess::NotRunning)
                run.signal(SIGTERM);
            run.finish();
            return std::pair{run.status, run.errors};
        };
        const auto first = page({"--alert", alertPayload("911")});
        QCOMPARE(first.first, 0);
        QStringList secondAlert{"--alert", alertPayload(secondCode)};
        QTemporaryDir files;
        if (secondInFile) {
            QVERIFY(writeFile(files.filePath("alert.json"), alertPayload(secondCode).toUtf8()));
            secondAlert = QStringList{"--alert-file", files.filePath("alert.json")};
        }
        const auto second = page(secondAlert + secondOptions);
        QCOMPARE(second.first, 0);
        QCOMPARE(m_modem->commands().count(kMessage), secondPages ? 2 : 1);
        if (secondPages) {
            QCOMPARE(alertOutcomes(), QStringList({"paged", "paged"}));
            QCOMPARE(second.second, QString());
        } else {
            // One record: the history answers "was Joe paged for it?" once.
            QCOMPARE(alertOutcomes(), QStringList{"paged"});
            const QString when = PageLog::read().records.first().timeText;
            QCOMPARE(second.second, "summora-notify: Joe was paged for this alert at " + when +
                                        "; the page is not sent again.\n");
        }
    }

    // Two requests for one alert at once (Alertmanager's retry while its first request still
    // waits, or the two of a pair): the one that came second waits for the first's page and
    // ends as it did, without dialling.
    void twoRequestsForOneAlertPageOnce_data()
    {
        QTest::addColumn<QStringList>("simulator");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("recorded");
        QTest::newRow("paged") << QStringList{"--ok-delay", "400"} << 0 << "paged";
        QTest::newRow("busy") << QStringList{"--ok-delay", "400", "--result", "BUSY"} << 1
                              << "busy";
    }

    void twoRequestsForOneAlertPageOnce()
    {
        QFETCH(QStringList, simulator);
        QFETCH(int, status);
        QFETCH(QString, recorded);
        QVERIFY(m_modem->start(simulator));
        m_home->write("primary.dzr", kJoe.toUtf8());
        m_home->write("configure.dzr", configuration("0", m_modem->devicePath()));
        const QStringList alert{"--alert", alertPayload("911")};
        NotifyProcess first(dataHome());
        NotifyProcess second(dataHome());
        first.start(alert);
        QTRY_VERIFY(m_modem->commands().contains(kDial));
        second.start(alert);
        if (status == 0) {
            QTRY_VERIFY_WITH_TIMEOUT(m_modem->commands().contains(kMessage), kRunLimitMs);
            first.signal(SIGTERM);
        }
        QVERIFY(first.finish());
        QVERIFY(second.finish());
        QCOMPARE(first.status, status);
        QCOMPARE(second.status, status);
        QCOMPARE(m_modem->commands().count(kDial), 1);
        QCOMPARE(alertOutcomes(), QStringList{recorded});
        if (status != 0) {
            QVERIFY2(second.errors.startsWith("summora-notify: Another request for this alert"),
                     qPrintable(second.errors));
        }
    }

    // Alerts at once against one modem are paged in the order they came, each once, and the
    // history holds one record of each, with its final outcome.
    void alertsAtOnceArePagedInTheOrderTheyCame()
    {
        QVERIFY(m_modem->start({"--ok-delay", "100"}));
        m_home->write("primary.dzr", kJoe.toUtf8());
        m_home->write("configure.dzr", configuration("0", m_modem->devicePath()));
        const QStringList codes{"41", "42", "43", "44", "45"};
        std::vector<std::unique_ptr<NotifyProcess>> runs;
        for (const QString &code : codes) {
            runs.push_back(std::make_unique<NotifyProcess>(dataHome()));
            runs.back()->start({"--message", code, "--alert", alertPayload(code)});
            QTest::qWait(50);
        }
        // Each ends by a signal once its message is keyed in, rather than after its last
        // ten seconds: the next then has its turn.
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const QString message = "ATDT " + codes.at(static_cast<qsizetype>(i)) + "#;";
            QTRY_VERIFY_WITH_TIMEOUT(m_modem->commands().contains(message), kRunLimitMs);
            runs.at(i)->signal(SIGTERM);
            QVERIFY(runs.at(i)->finish());
            QCOMPARE(runs.at(i)->status, 0);
        }
        QStringList messages;
        for (const QString &command : m_modem->commands()) {
            if (command.endsWith("#;"))
                messages.append(command.mid(5, 2));
        }
        QCOMPARE(messages, codes);
        QCOMPARE(alertOutcomes(), QStringList(codes.size(), "paged"));
    }

    // A request waiting in the line for the modem ends at once on a signal, recorded once.
    void aSignalEndsAWaitInTheLineAtOnce()
    {
        QVERIFY(m_modem->start({"--ok-delay", "30000"}));
        m_home->write("primary.dzr", kJoe.toUtf8());
        m_home->write("configure.dzr", configuration("0", m_modem->devicePath()));
        NotifyProcess first(dataHome());
        first.start();
        QTRY_VERIFY(m_modem->commands().contains(kDial));
        NotifyProcess second(dataHome());
        second.start({"--message", "42"});
        QVERIFY(!second.process.waitForFinished(1000));
        QElapsedTimer sinceSignal;
        sinceSignal.start();
        second.signal(SIGHUP);
        QVERIFY(second.finish());
        QVERIFY2(sinceSignal.elapsed() < kPromptMs,
                 qPrintable(QString::number(sinceSignal.elapsed())));
        QCOMPARE(second.status, int(NotifyProgram::kCancelled));
        QCOMPARE(history(), QStringList{"summora-notify|Joe|5551212|42|cancelled|Cancelled."});
        first.signal(SIGTERM);
        QVERIFY(first.finish());
        QCOMPARE(m_modem->commands().count(kDial), 1);
    }

    // With a display nobody may be watching: the port-failure box closes by itself and the
    // program ends with the failure's status.
    void withADisplayAPortFailureEndsByItself_data()
    {
        QTest::addColumn<bool>("heldByAnotherAlert");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no such device") << false << kUnplugged;
        QTest::newRow("in use by another alert")
            << true
            << "It is in use by another program (process <pid>). Wait for it to end, or choose "
               "another Modem Port in Summora's Config window.";
    }

    // Runs the program inside the test with a short limit for the box. In the second row a
    // separate process holds the modem, so the refusal comes from a real lock.
    void withADisplayAPortFailureEndsByItself()
    {
        QFETCH(bool, heldByAnotherAlert);
        QFETCH(QString, reason);
        QVERIFY(m_modem->start());
        const QString port = heldByAnotherAlert ? m_modem->devicePath() : "ttyNOSUCH7";
        m_home->write("primary.dzr", kJoe.toUtf8());
        m_home->write("configure.dzr", configuration("0", port));
        // Another summora-notify holds the modem through a long pager delay.
        OtherDataHome other(kJoe.toUtf8(), configuration("30", m_modem->devicePath()));
        NotifyProcess holder(other.path());
        if (heldByAnotherAlert) {
            holder.start();
            // Once the dial command has arrived, the holder has the port and stays in its 30
            // second delay, far longer than the rest of the test needs.
            QTRY_COMPARE(m_modem->commands(), QStringList{kDial});
            reason.replace("<pid>", QString::number(holder.process.processId()));
        }

        constexpr std::chrono::milliseconds kBoxLimit{300};
        DIALER window;
        window.setMessageLimit(kBoxLimit);
        NotifyProgram program(&window, {10ms, 10ms, 5000ms, 200ms, 50ms});
        QSignalSpy finished(&program, &NotifyProgram::finished);
        program.start();
        QTRY_VERIFY(pageMessageBox());
        QElapsedTimer shown;
        shown.start();
        // The box puts the reason on a line of its own, where standard error has a space.
        QCOMPARE(pageMessageBox()->text(), "Comm Port " + port + kTail + "\n" + reason);
        QCOMPARE(pageMessageBox()->windowTitle(), QStringLiteral("Summora"));
        QTRY_COMPARE(finished.size(), 1);
        // The clock starts when the box is first seen, not when it opens. With a limit of 300 ms,
        // 200 ms or more counts as having stayed up.
        QVERIFY(shown.elapsed() >= kBoxLimit.count() - 100);  // seen up to a poll late
        QCOMPARE(finished.first().first().toInt(), int(NotifyProgram::kPageFailed));
        QTRY_VERIFY(!pageMessageBox());
        // The dialing window must not remain behind when no call was made.
        QVERIFY(!window.isVisible());

        if (heldByAnotherAlert) {
            // The holder, in its pager delay, is cancelled: hang-up, status 4.
            holder.signal(SIGTERM);
            QVERIFY(holder.finish());
            QCOMPARE(holder.status, int(NotifyProgram::kCancelled));
            // Only the holder's own two commands are there: the refused program sent nothing into
            // its call.
            QTRY_COMPARE(m_modem->commands(), (QStringList{kDial, "ATH"}));
        }
    }

    // A signal while the port-failure box is up ends the program with the failure's status.
    void signalDuringTheFailureBoxKeepsTheFailure()
    {
        XServer x;
        if (!x.start())
            SUMMORA_SKIP_UNLESS_CI("Xvfb is not installed (scripts/test installs it)");
        m_home->write("primary.dzr", kJoe.toUtf8());
        m_home->write("configure.dzr", configuration("0", "ttyNOSUCH7"));
        NotifyProcess run(dataHome(), DisplayKind::Xvfb, x.display());
        run.start();
        // The failure's line comes just before the box.
        run.process.setReadChannel(QProcess::StandardError);
        QVERIFY(run.process.waitForReadyRead(10000));
        QTest::qWait(500);
        QVERIFY2(run.process.state() == QProcess::Running, "the box must wait for someone");
        QElapsedTimer sinceSignal;
        sinceSignal.start();
        run.signal(SIGTERM);
        QVERIFY(run.finish());
        QVERIFY(sinceSignal.elapsed() < kPromptMs);
        QCOMPARE(run.status, int(NotifyProgram::kPageFailed));
    }

    void journalPriorityPrefix_data()
    {
        QTest::addColumn<bool>("journal");
        QTest::addColumn<QString>("line");
        // <3> is the error priority in the form the journal reads at the start of a line.
        QTest::newRow("standard error is the journal")
            << true << "<3>summora-notify: " + kNobodyMarked + "\n";
        QTest::newRow("another stream") << false << "summora-notify: " + kNobodyMarked + "\n";
    }

    void journalPriorityPrefix()
    {
        QFETCH(bool, journal);
        QFETCH(QString, line);
        // Nobody to page is the shortest way to a known line: no modem is needed.
        m_home->write("primary.dzr", {});
        QTemporaryDir scratch;
        const QString errors = scratch.filePath("stderr");
        // The file must exist before stat(), which supplies the device and inode for the variable.
        // QProcess later empties the same file and does not replace it, so the inode still fits.
        writeFile(errors, {});
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(errors).constData(), &info), 0);

        NotifyProcess run(dataHome());
        QProcessEnvironment env = run.process.processEnvironment();
        // systemd names the journal stream by device and inode; another file is not it.
        env.insert(
            "JOURNAL_STREAM",
            QStringLiteral("%1:%2").arg(info.st_dev).arg(journal ? info.st_ino : info.st_ino + 1));
        run.process.setProcessEnvironment(env);
        run.process.setStandardErrorFile(errors);
        run.start();
        QVERIFY(run.finish());
        QCOMPARE(run.status, int(NotifyProgram::kNothingToPage));
        // With standard error sent to a file, run.errors stays empty, so the line is read from
        // there.
        QFile written(errors);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(written.readAll()), line);
    }

    // Installed as the user's guide says, into a prefix whose bin/ is not on cron's PATH, and
    // started by its full path with nothing but what cron gives a job: the data folder is the one
    // in the job owner's home.
    void installedProgramRunsWithCronsEnvironment()
    {
        QTemporaryDir prefix;
        QProcess install;
        install.start(QStringLiteral(SUMMORA_CMAKE),
                      {"--install", SUMMORA_BUILD_DIR, "--prefix", prefix.path()});
        QVERIFY(install.waitForFinished(60000));
        QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());

        // A busy line ends the run quickly and gives a known message, which shows that the
        // installed program got as far as the modem.
        QVERIFY(m_modem->start({"--result", "BUSY"}));
        QTemporaryDir home;
        // Without XDG_DATA_HOME the data home is .local/share below HOME.
        QVERIFY(QDir(home.path()).mkpath(".local/share/summdat"));
        writeFile(home.filePath(".local/share/summdat/primary.dzr"), kJoe.toUtf8());
        writeFile(home.filePath(".local/share/summdat/configure.dzr"),
                  configuration("0", m_modem->devicePath()));
        // Built from nothing instead of the system environment, so no library path, display or
        // data home of the test can help the program.
        QProcessEnvironment cron;
        cron.insert("PATH", "/usr/bin:/bin");
        cron.insert("SHELL", "/bin/sh");
        cron.insert("HOME", home.path());
        cron.insert("LOGNAME", qEnvironmentVariable("LOGNAME", "root"));
        QProcess job;
        job.setProcessEnvironment(cron);
        job.start("/bin/sh", {"-c", prefix.path() + "/bin/summora-notify"});
        QVERIFY(job.waitForFinished(kRunLimitMs));
        QCOMPARE(job.exitCode(), int(NotifyProgram::kPageFailed));
        QCOMPARE(QString::fromUtf8(job.readAllStandardError()),
                 QStringLiteral("summora-notify: Paging Joe failed: the modem answered BUSY.\n"));
        QTRY_COMPARE(m_modem->commands(), (QStringList{kDial, "ATH"}));
    }

    // A modem that says nothing counts as a failed page, not a cancelled one, and the line is
    // still hung up.
    void noReplyInTimeHangsUp()
    {
        QVERIFY(m_modem->start({"--silent"}));
        m_home->write("primary.dzr", kJoe.toUtf8());
        m_home->write("configure.dzr", configuration("0", m_modem->devicePath()));
        // These waits add up to 220 ms, so the silent modem is given up well within the five
        // seconds QTRY_COMPARE allows.
        NotifyProgram program(nullptr, {10ms, 10ms, 200ms});
        QSignalSpy finished(&program, &NotifyProgram::finished);
        program.start();
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), int(NotifyProgram::kPageFailed));
        QTRY_COMPARE(m_modem->commands(), (QStringList{kDial, "ATH"}));
    }

    void cancelHangsUpAndEndsAtOnce_data()
    {
        QTest::addColumn<bool>("throughTheFrame");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("status");
        QTest::newRow("Cancel") << false << kDial << int(NotifyProgram::kCancelled);
        QTest::newRow("close box") << true << kDial << int(NotifyProgram::kCancelled);
        // Once the message went out, the page is done: a caller must not page again.
        QTest::newRow("Cancel after the message")
            << false << kMessage << int(NotifyProgram::kPaged);
    }

    // Cancels through the button or the window's frame, at the dial or after the message. The two
    // ways must end the program alike.
    void cancelHangsUpAndEndsAtOnce()
    {
        QFETCH(bool, throughTheFrame);
        QFETCH(QString, after);
        QFETCH(int, status);
        // For a cancel during the dial the modem must stay silent, or its OK would let the page go
        // on to the message.
        QVERIFY(m_modem->start(after == kDial ? QStringList{"--silent"} : QStringList{}));
        m_home->write("primary.dzr", kJoe.toUtf8());
        m_home->write("configure.dzr", configuration("0", m_modem->devicePath()));
        DIALER dialer;
        DIALER *window = &dialer;
        NotifyProgram program(window, {10ms, 10s, 0ms});
        QSignalSpy finished(&program, &NotifyProgram::finished);
        program.start();
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Summora"));
        QCOMPARE(window->Label1->text(), QStringLiteral("Dialing Joe at 5551212."));
        QVERIFY(window->CancelButton->isEnabled());
        // The dial is command 0 and the message command 1; value() gives an empty string until the
        // command is there.
        QTRY_COMPARE(m_modem->commands().value(after == kDial ? 0 : 1), after);
        if (throughTheFrame)
            window->close();
        else
            QTest::mouseClick(window->CancelButton, Qt::LeftButton);
        // Checked without polling: the program must have reported its end by the time the click or
        // close() returns. Only the hang-up's arrival at the simulator is waited for.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), status);
        QTRY_COMPARE(m_modem->commands().last(), QStringLiteral("ATH"));
    }

    void withAWindowAMissingFileIsShownToo()
    {
        QFile::remove(m_home->file("configure.dzr"));
        DIALER window;
        NotifyProgram program(&window);
        QSignalSpy finished(&program, &NotifyProgram::finished);
        // Set up before start(), so the box is answered as soon as it opens and cannot block the
        // test.
        auto box = answerNextBox(QMessageBox::Ok);
        program.start();
        QTRY_VERIFY(box->shown);
        QVERIFY2(box->text.contains(m_home->file("configure.dzr")), qPrintable(box->text));
        QCOMPARE(box->icon, QMessageBox::Critical);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), int(NotifyProgram::kDataFileProblem));
    }

    // The contact is read anew on each run. Joe is paged first; after the mark moves to Ann, the
    // next run pages her without any other change.
    void pagesThePrimaryContactOfTheMoment()
    {
        QVERIFY(m_modem->start({}));
        m_home->write("configure.dzr", configuration("0", m_modem->devicePath()));
        ContactStore store;
        QCOMPARE(store.save({"Joe", "5551212", "1", true}).outcome,
                 ContactStore::SaveResult::Outcome::Saved);
        QCOMPARE(pageOnce(), int(NotifyProgram::kPaged));
        // Joe loses the mark before Ann gets it, as the two saves are separate steps.
        store.save({"Joe", "5551212", "1", false});
        store.save({"Ann", "5550000", "2", true});
        QCOMPARE(pageOnce(), int(NotifyProgram::kPaged));
        QTRY_COMPARE(m_modem->commands(),
                     (QStringList{kDial, "ATDT 1#;", "ATH", "ATDT 5550000;", "ATDT 2#;", "ATH"}));
    }

    // --contact and --message: whom and what is paged, and what the page history keeps of it.
    void pagesWhomAndWhatTheCallerNames_data()
    {
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("autoNotify");  // Joe is marked for Auto Notify
        QTest::addColumn<QString>("editing");  // the contact whose edit is open in summora
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("recorded");  // name|number|message|outcome; empty: no record
        QTest::addColumn<QString>("error");

        // page("5550000", "2") gives ATDT 5550000; then ATDT 2#; then ATH, the same form as kPage.
        const auto page = [](const QString &number, const QString &message) {
            return QStringList{"ATDT " + number + ';', "ATDT " + message + "#;", "ATH"};
        };
        QTest::newRow("neither: the Auto Notify contact")
            << ""
            << "" << true << "" << 0 << kPage << "Joe|5551212|9115569|paged"
            << "";
        QTest::newRow("a contact by name")
            << "Ann"
            << "" << true << "" << 0 << page("5550000", "2") << "Ann|5550000|2|paged"
            << "";
        QTest::newRow("a contact by name, nobody marked")
            << "Ann"
            << "" << false << "" << 0 << page("5550000", "2") << "Ann|5550000|2|paged"
            << "";
        QTest::newRow("the Auto Notify contact with a message")
            << ""
            << "911" << true << "" << 0 << page("5551212", "911") << "Joe|5551212|911|paged"
            << "";
        // The message is text, not a number: its leading zero must reach the modem and the
        // history.
        QTest::newRow("a contact by name with a message")
            << "Ann"
            << "0911" << true << "" << 0 << page("5550000", "0911") << "Ann|5550000|0911|paged"
            << "";
        // The list holds Bob twice, with 5550001 first and 5550002 last; the later record is the
        // one paged.
        QTest::newRow("the last record of the name")
            << "Bob"
            << "" << true << "" << 0 << page("5550002", "4") << "Bob|5550002|4|paged"
            << "";
        QTest::newRow("a contact whose edit is open")
            << "Ann"
            << "" << true << "Ann" << 0 << page("5550000", "2") << "Ann|5550000|2|paged"
            << "";
        const QString noAnn =
            "summora-notify: The data file <file> holds no contact named "
            "\"%1\". Give the name exactly as Summora's list shows it: "
            "capitals, spaces and accents count.\n";
        QTest::newRow("a name in other capitals")
            << "ann"
            << "" << true << "" << 3 << QStringList{} << "" << noAnn.arg("ann");
        // The name is compared as given, with no trimming, so a trailing space makes it another
        // name.
        QTest::newRow("a name with a space after it")
            << "Ann "
            << "911" << true << "" << 3 << QStringList{} << "" << noAnn.arg("Ann ");
        // The history keeps the caller's message even with nobody to send it to, so name and
        // number are empty before 911.
        QTest::newRow("nobody marked, no name")
            << ""
            << "911" << false << "" << 2 << QStringList{} << "||911|nothing-to-page"
            << "summora-notify: No contact is marked for Auto Notify. In Summora, select the "
               "contact to page, press Edit, check its Auto Notify box and press OK.\n";
    }

    void pagesWhomAndWhatTheCallerNames()
    {
        QFETCH(QString, contact);
        QFETCH(QString, message);
        QFETCH(bool, autoNotify);
        QFETCH(QString, editing);
        QFETCH(int, status);
        QFETCH(QStringList, commands);
        QFETCH(QString, recorded);
        QFETCH(QString, error);
        QVERIFY(m_modem->start());
        m_home->write("configure.dzr", configuration("0", m_modem->devicePath()));
        m_home->write("pagerfile.dzr",
                      "\"Bob\",\"5550001\",\"3\",\"0\"\r\n"
                      "\"Joe\",\"5551212\",\"9115569\",\"1\"\r\n"
                      "\"Ann\",\"5550000\",\"2\",\"0\"\r\n"
                      "\"Bob\",\"5550002\",\"4\",\"0\"\r\n");
        m_home->write("primary.dzr", autoNotify ? kJoe.toUtf8() : QByteArray());
        if (!editing.isEmpty()) {
            QVERIFY(ContactStore().takeOut(editing).record);
            QVERIFY(QFile::exists(m_home->file("edit.tmp")));
        }

        StandardErrorCapture errors;
        NotifyProgram program(nullptr, {10ms, 10ms, 5000ms});
        program.setRequest({.contact = contact, .message = message});
        QSignalSpy finished(&program, &NotifyProgram::finished);
        program.start();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
        QCOMPARE(finished.first().first().toInt(), status);
        QTRY_COMPARE(m_modem->commands(), commands);
        QCOMPARE(errors.text(), error.replace("<file>", m_home->file("pagerfile.dzr")));
        const QStringList records = history();
        if (recorded.isEmpty()) {
            QCOMPARE(records, QStringList{});
            return;
        }
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().section(u'|', 1, 4), recorded);
    }

private:
    // The XDG data home that holds the test's summdat folder.
    QString dataHome() const { return m_home->dir().section('/', 0, -2); }

    // Runs one page with a new program object and returns its status, or -1 when no end is
    // signalled within five seconds. wait() counts only a signal that comes after it is called.
    int pageOnce()
    {
        NotifyProgram program(nullptr, {10ms, 10ms, 5000ms});
        QSignalSpy finished(&program, &NotifyProgram::finished);
        program.start();
        if (!finished.wait(5000))
            return -1;
        return finished.first().first().toInt();
    }

    // Held by pointers so that init() can build new ones and cleanup() can remove them between
    // rows.
    std::unique_ptr<DataHome> m_home;
    std::unique_ptr<ModemSimFixture> m_modem;
};

// The dialing window and the message boxes are widgets, so this test needs a full QApplication.
QTEST_MAIN(TestNotify)
#include "tst_notify.moc"
