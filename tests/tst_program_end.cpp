// SPDX-License-Identifier: GPL-3.0-or-later
// Every way out of summora ends it at once, whatever is open: the real program (with a driver
// that opens each situation through the real widgets) is ended by File/Exit, the list window's
// close box or a signal, and must be gone within a second, having hung up the call and put back
// the contact being edited. Also: the one-second limit for an end held up in the kernel, and the
// contact being edited left alone by Delete and Page.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <cerrno>

#include "entry_window.h"
#include "fatal_error.h"
#include "list_window.h"
#include "modem_sim_fixture.h"
#include "page_log.h"
#include "record_format.h"
#include "safe_file.h"
#include "splash_window.h"
#include "summora_program.h"
#include "termination_signals.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

// What every way out must keep to.
constexpr std::chrono::milliseconds kEndLimit{1000};

const QByteArray kPrimary = "\"Ann\",\"5551212\",\"9115569\"\r\n";
const QString kDial = QStringLiteral("ATDT 5551212;");

// The contact file's records in a fixed order: a rewrite or a put-back may reorder them, and a
// rewrite runs them together on one line.
QStringList contactRecords(const QByteArray &bytes)
{
    RecordReader reader;
    reader.openText(RecordReader::decode(bytes));
    QStringList records;
    QStringList fields;
    while (reader.readRecord(4, fields))
        records.append(fields.join(u'|'));
    records.sort();
    return records;
}

}  // namespace

class TestProgramEnd : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<DataHome>();
        m_home->writeAnnOnCall();
        m_modem = std::make_unique<ModemSimFixture>();
    }

    void cleanup()
    {
        m_modem.reset();
        m_home.reset();
    }

    // Ways out × what is open. Exit and the close box are left out where no user can reach
    // them: while an application-modal box blocks the list window, and when there is none.
    void everyWayOutEndsAtOnce_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("way");
        const struct {
            const char *situation;
            bool listReachable;
        } situations[] = {{"call", true},     {"edit", true},     {"config", true},
                          {"help", true},     {"box", false},     {"fatal", false},
                          {"call-add", true}, {"call-box", false}};
        for (const auto &s : situations) {
            for (const char *way : {"exit", "close", "SIGTERM"}) {
                if (!s.listReachable && qstrcmp(way, "SIGTERM") != 0)
                    continue;
                QTest::addRow("%s, %s", s.situation, way) << s.situation << way;
            }
        }
        // The other signals once each: where the most is open, and a logout during an edit.
        for (const auto &[situation, way] : {std::pair{"call-add", "SIGINT"}, {"edit", "SIGHUP"}})
            QTest::addRow("%s, %s", situation, way) << situation << way;
    }

    void everyWayOutEndsAtOnce()
    {
        QFETCH(QString, situation);
        QFETCH(QString, way);
        const bool call = situation.startsWith(QLatin1String("call"));
        const bool edit = situation == QLatin1String("edit");
        const bool fatal = situation == QLatin1String("fatal");
        // The call waits for an OK that never comes, or fails at once.
        const bool fails = situation == QLatin1String("call-box");
        QVERIFY(m_modem->start(fails ? QStringList{"--result", "BUSY"} : QStringList{"--silent"}));
        m_home->write("configure.dzr", configuration("1", m_modem->devicePath()));
        if (fatal)
            QVERIFY(QFile::remove(m_home->file("pagerfile.dzr")));
        const QByteArray contactsBefore = m_home->read("pagerfile.dzr");

        ReadyProcess summora(QStringLiteral(SUMMORA_SCENARIO), {situation, "Ann"}, *m_home);
        QVERIFY2(summora.waitForReady(), qPrintable(summora.errors()));
        if (call)
            QTRY_COMPARE(m_modem->commands().value(0), kDial);
        if (edit) {
            QVERIFY(!contactRecords(m_home->read("pagerfile.dzr")).join(' ').contains("Ann"));
            QVERIFY(QFile::exists(m_home->file("edit.tmp")));
        }

        const qint64 tookMs = summora.endBy(way);
        QVERIFY2(tookMs >= 0, qPrintable("still running: " + summora.errors()));
        QVERIFY2(tookMs < kEndLimit.count(), qPrintable(QString("took %1 ms").arg(tookMs)));
        // A clean end: not the limit's _exit with 128 + the signal's number.
        QCOMPARE(summora.process.exitStatus(), QProcess::NormalExit);
        const int status = summora.process.exitCode();
        QVERIFY2(status == (fatal ? FatalError::kExitStatus : 0),
                 qPrintable(QStringLiteral("status %1: %2").arg(status).arg(summora.errors())));

        if (call)
            QTRY_COMPARE(m_modem->commands(), (QStringList{kDial, "ATH"}));
        else
            QVERIFY(m_modem->commands().isEmpty());
        // The contact Edit took out is back, once; nothing else changed.
        if (fatal)
            QCOMPARE(m_home->read("pagerfile.dzr"), QByteArray("<missing>"));
        else
            QCOMPARE(contactRecords(m_home->read("pagerfile.dzr")), contactRecords(contactsBefore));
        QCOMPARE(m_home->read("primary.dzr"), kPrimary);
        QVERIFY(!QFile::exists(m_home->file("edit.tmp")));
        QVERIFY(!QFile::exists(m_home->file("page.tmp")));
    }

    // An end that a wait in the kernel holds up (an open of a FIFO that nobody writes to) is
    // cut short within a second of the signal, as the signal itself would have ended the
    // program.
    void aWaitInTheKernelEndsAtTheLimit()
    {
        const QString fifo = m_home->file("fifo");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        ReadyProcess worker(QStringLiteral(DATA_FILE_WORKER), {"block-on-fifo", fifo}, *m_home);
        QVERIFY2(worker.waitForReady(), qPrintable(worker.errors()));

        const qint64 tookMs = worker.endBy(QStringLiteral("SIGTERM"));
        QVERIFY2(tookMs >= 0, "still blocked");
        QVERIFY2(tookMs >= TerminationSignals::kEndLimit.count() && tookMs < kEndLimit.count(),
                 qPrintable(QString("took %1 ms").arg(tookMs)));
        QCOMPARE(worker.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(worker.process.exitCode(), 128 + SIGTERM);
    }

    // A signal during a call hangs up first and ends the program within its second, whatever
    // the page history does: locked by another program all the while, or on a disk that takes
    // 1.5 s to write. summora-notify ends cancelled (4) as ever; the record is what is lost,
    // and one line says so.
    void theHangUpComesBeforeTheHistory_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("slowDisk");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        const QString locked = "This page is missing from the page history: The data file ";
        const QString late = "This page may be missing from the page history";
        QTest::newRow("summora, history locked") << "summora" << false << 0 << locked;
        QTest::newRow("summora, slow disk") << "summora" << true << 128 + SIGTERM << late;
        QTest::newRow("summora-notify, history locked") << "summora-notify" << false << 4 << locked;
        QTest::newRow("summora-notify, slow disk") << "summora-notify" << true << 4 << late;
    }

    void theHangUpComesBeforeTheHistory()
    {
        QFETCH(QString, program);
        QFETCH(bool, slowDisk);
        QFETCH(int, status);
        QFETCH(QString, said);
        QVERIFY(m_modem->start({"--silent"}));
        m_home->write("configure.dzr", configuration("1", m_modem->devicePath()));
        m_home->write("pagelog.dzr", pageHistory(3, "Earlier"));
        const QByteArray historyBefore = m_home->read("pagelog.dzr");
        std::optional<SafeFile::FileLock> held;
        if (!slowDisk) {
            held.emplace(m_home->file("pagelog.dzr"), 1s);
            QVERIFY(held->held());
        }
        const QProcessEnvironment faults = withFaults({}, {.fsyncMs = slowDisk ? 1500 : 0});
        const bool notify = program == QLatin1String("summora-notify");
        ReadyProcess running(
            notify ? QStringLiteral(SUMMORA_NOTIFY) : QStringLiteral(SUMMORA_SCENARIO),
            notify ? QStringList() : QStringList{"call", "Ann"}, *m_home, faults);
        QTRY_COMPARE_WITH_TIMEOUT(m_modem->commands().value(0), kDial, kStartMs);

        const qint64 tookMs = running.endBy("SIGTERM");
        QVERIFY2(tookMs >= 0, "still running");
        QVERIFY2(tookMs < kEndLimit.count(), qPrintable(QString("took %1 ms").arg(tookMs)));
        QCOMPARE(running.process.exitStatus(), QProcess::NormalExit);
        const QString written = running.errors();
        QVERIFY2(running.process.exitCode() == status, qPrintable(written));
        QTRY_COMPARE(m_modem->commands(), (QStringList{kDial, "ATH"}));
        QVERIFY2(written.contains(said), qPrintable(written));
        if (!slowDisk)
            QCOMPARE(m_home->read("pagelog.dzr"), historyBefore);
    }

    // A page history on a file system that cannot lock files is not written without its lock:
    // the page goes out as ever, and one line says why its record is missing.
    void aHistoryThatCannotBeLockedCostsOneLine()
    {
        QVERIFY(m_modem->start({}));
        m_home->write("configure.dzr", configuration("0", m_modem->devicePath()));
        m_home->write("pagelog.dzr", pageHistory(3, "Earlier"));
        const QByteArray historyBefore = m_home->read("pagelog.dzr");
        ReadyProcess notify(QStringLiteral(SUMMORA_NOTIFY), {}, *m_home,
                            withFaults({}, {.lockFile = "pagelog.dzr", .lockError = ENOLCK}));
        // The message keyed in, the page has gone out: a signal then ends it paged (0).
        QTRY_COMPARE_WITH_TIMEOUT(m_modem->commands().value(1), QStringLiteral("ATDT 9115569#;"),
                                  kStartMs);
        QVERIFY(notify.endBy("SIGTERM") >= 0);
        QCOMPARE(notify.process.exitCode(), 0);
        const QString written = notify.errors();
        QVERIFY2(written.contains("summora-notify: This page is missing from the page history: The "
                                  "data file " +
                                  m_home->file("pagelog.dzr") +
                                  " cannot be locked (No locks available): the file system"),
                 qPrintable(written));
        QCOMPARE(m_home->read("pagelog.dzr"), historyBefore);
    }

    // A caller that closed its end of standard error (a pipe whose reader went away) costs the
    // lines written there and nothing more: the program ends with the status it would have
    // had, and the page's record is written.
    void aClosedStandardErrorCostsOnlyItsLines_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("simulator");
        QTest::addColumn<bool>("signalled");  // SIGTERM once the dial is on the line
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("recorded");  // the outcome in the history; empty: none
        const QString notify = SUMMORA_NOTIFY;
        QTest::newRow("summora-notify, the line busy")
            << notify << QStringList{} << QStringList{"--result", "BUSY"} << false << 1 << "busy";
        QTest::newRow("summora-notify, ended by a signal")
            << notify << QStringList{} << QStringList{"--silent"} << true << 4 << "cancelled";
        QTest::newRow("summora-notify, its command line refused")
            << notify << QStringList{"--message", "x"} << QStringList{} << false << 64 << "";
        QTest::newRow("summora without a display")
            << SUMMORA_PROGRAM << QStringList{} << QStringList{} << false << 1 << "";
    }

    void aClosedStandardErrorCostsOnlyItsLines()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, simulator);
        QFETCH(bool, signalled);
        QFETCH(int, status);
        QFETCH(QString, recorded);
        QVERIFY(m_modem->start(simulator));
        m_home->write("configure.dzr", configuration("1", m_modem->devicePath()));
        QProcess process;
        process.setProcessEnvironment(withoutDisplay(m_home->dir().section('/', 0, -2)));
        process.setChildProcessModifier([] {
            int ends[2];
            if (::pipe(ends) == 0) {
                ::close(ends[0]);
                ::dup2(ends[1], STDERR_FILENO);
                ::close(ends[1]);
            }
            ::signal(SIGPIPE, SIG_DFL);
        });
        process.start(program, arguments);
        if (signalled) {
            QTRY_COMPARE_WITH_TIMEOUT(m_modem->commands().value(0), kDial, kStartMs);
            ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        }
        QVERIFY(process.waitForFinished(kStartMs));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);  // not ended by SIGPIPE
        QCOMPARE(process.exitCode(), status);
        const PageLog::History history = PageLog::read();
        QCOMPARE(history.records.size(), recorded.isEmpty() ? 0 : 1);
        if (!recorded.isEmpty())
            QCOMPARE(history.records.first().outcomeText, recorded);
    }

    // A signal the program was started with ignored (nohup ignores SIGHUP; env can ignore any)
    // stays ignored: the call goes on to its message, and a signal not ignored still ends it.
    void aSignalIgnoredAtTheStartStaysIgnored_data()
    {
        QTest::addColumn<QStringList>("command");  // the starter, the program and its arguments
        QTest::addColumn<QString>("ignored");
        QTest::addColumn<QString>("endedBy");
        const QString notify = SUMMORA_NOTIFY;
        QTest::newRow("summora-notify under nohup") << QStringList{"nohup", notify} << "SIGHUP"
                                                    << "SIGTERM";
        QTest::newRow("summora-notify with SIGTERM ignored")
            << QStringList{"env", "--ignore-signal=TERM", notify} << "SIGTERM"
            << "SIGINT";
        QTest::newRow("summora under nohup")
            << QStringList{"nohup", SUMMORA_SCENARIO, "call", "Ann"} << "SIGHUP"
            << "exit";
    }

    void aSignalIgnoredAtTheStartStaysIgnored()
    {
        QFETCH(QStringList, command);
        QFETCH(QString, ignored);
        QFETCH(QString, endedBy);
        QVERIFY(m_modem->start({}));
        m_home->write("configure.dzr", configuration("2", m_modem->devicePath()));
        ReadyProcess running(command.first(), command.mid(1), *m_home);
        QTRY_COMPARE_WITH_TIMEOUT(m_modem->commands().value(0), kDial, kStartMs);
        ::kill(static_cast<pid_t>(running.process.processId()), signalNamed(ignored));
        // The message follows the pager delay, which the signal came in.
        const QString message = QStringLiteral("ATDT 9115569#;");
        QTRY_COMPARE_WITH_TIMEOUT(m_modem->commands().value(1), message, kStartMs);
        QVERIFY2(running.endBy(endedBy) >= 0, "still running");
        QCOMPARE(running.process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(running.process.exitCode() == 0, qPrintable(running.errors()));
        QTRY_COMPARE(m_modem->commands(), (QStringList{kDial, message, "ATH"}));
    }

    // Delete and Page on the name whose edit is open would delete or dial a contact that is
    // not in the file; both are refused, and the entry window comes forward.
    void theContactBeingEditedIsLeftAlone_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Delete") << "Command3";
        QTest::newRow("Page") << "Command4";
    }

    void theContactBeingEditedIsLeftAlone()
    {
        QFETCH(QString, button);
        QVERIFY(m_modem->start({}));
        m_home->write("configure.dzr", configuration("1", m_modem->devicePath()));
        SummoraProgram program;
        QVERIFY(program.start());
        // The splash, which comes once the list has been drawn, is not to take the focus below.
        QTRY_VERIFY(shownWindow<frmSplash>());
        Form2 *list = program.listWindow();
        list->setPageCallTimings({20ms, 20ms, 0ms});
        QVERIFY(selectContact(list, "Ann"));
        QTest::mouseClick(list->Command2, Qt::LeftButton);
        Form1 *entry = list->entryWindow();
        QVERIFY(entry->isVisible());
        QCOMPARE(entry->Text1->text(), QStringLiteral("Ann"));
        const QMap<QString, QByteArray> filesBefore = dataFiles();
        QVERIFY(filesBefore.contains("edit.tmp"));

        // Ann is still listed: select it again, with the list window in front.
        QVERIFY(selectContact(list, "Ann"));
        list->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), list);
        QSignalSpy focus(qApp, &QGuiApplication::focusWindowChanged);
        auto box = answerNextBox(QMessageBox::Ok);
        QTest::mouseClick(list->findChild<QPushButton *>(button), Qt::LeftButton);
        QTRY_VERIFY(box->shown);
        QCOMPARE(box->text, QStringLiteral("Ann is being edited. Save or cancel the edit first."));
        QCOMPARE(box->title, QStringLiteral("Notice"));
        QCOMPARE(box->icon, QMessageBox::Information);

        // The entry window came forward, before or after the box.
        const auto cameForward = [&focus, entry] {
            return std::any_of(focus.begin(), focus.end(), [entry](const QList<QVariant> &args) {
                return args.value(0).value<QWindow *>() == entry->windowHandle();
            });
        };
        QTRY_VERIFY(cameForward());
        QCOMPARE(entry->Text1->text(), QStringLiteral("Ann"));
        QVERIFY(!list->dialerWindow());
        QCOMPARE(dataFiles(), filesBefore);
        QCOMPARE(listedNames(list).count("Ann"), 1);
        QVERIFY(m_modem->commands().isEmpty());
    }

private:
    // Every file in the data folder and what it holds.
    QMap<QString, QByteArray> dataFiles() const
    {
        QMap<QString, QByteArray> files;
        for (const QString &name : QDir(m_home->dir()).entryList(QDir::Files | QDir::Hidden))
            files.insert(name, m_home->read(name));
        return files;
    }

    std::unique_ptr<DataHome> m_home;
    std::unique_ptr<ModemSimFixture> m_modem;
};

QTEST_MAIN(TestProgramEnd)
#include "tst_program_end.moc"
