// SPDX-License-Identifier: GPL-3.0-or-later
// The line for the modem port between processes: pages forked from the test join it, wait their
// turn, die in it, or hold the port too long.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>
#include <atomic>
#include <thread>

#include "data_directory.h"
#include "page_queue.h"
#include "test_support.h"

using namespace std::chrono_literals;
using Wait = PageQueue::Wait;

namespace {

constexpr std::chrono::milliseconds kLong{60000};

// A page in another process: it joins the line for an alert, says "joined", waits its turn, says
// "turn", holds the port for holdMs (-1: until it is killed), then leaves and ends.
struct Page {
    Page(const QByteArray &alert, int holdMs, int reportTo)
    {
        pid = ::fork();
        if (pid != 0)
            return;
        PageQueue line;
        std::atomic<bool> stop{false};
        const bool joined = !line.join(QString::fromLatin1(alert)).has_value();
        tell(reportTo, joined ? "joined" : "no line");
        if (line.waitForTurn(kLong, stop) == Wait::Turn)
            tell(reportTo, "turn " + alert);
        if (holdMs < 0)
            ::pause();
        ::usleep(static_cast<useconds_t>(holdMs) * 1000);
        line.leave();
        ::_exit(0);
    }
    ~Page()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    static void tell(int fd, const QByteArray &word)
    {
        const QByteArray line = word + '\n';
        (void)!::write(fd, line.constData(), line.size());
    }
    pid_t pid = -1;
};

// What the pages say, line by line.
class Reports {
public:
    Reports() { QVERIFY(::pipe(m_fds) == 0); }
    ~Reports()
    {
        ::close(m_fds[0]);
        ::close(m_fds[1]);
    }
    int writeEnd() const { return m_fds[1]; }
    // The next line, waiting for it at most limitMs; empty when none came.
    QByteArray next(int limitMs = 10000)
    {
        QElapsedTimer waited;
        waited.start();
        while (!m_pending.contains('\n') && waited.elapsed() < limitMs) {
            pollfd fd{m_fds[0], POLLIN, 0};
            if (::poll(&fd, 1, 100) > 0) {
                char buffer[256];
                const ssize_t got = ::read(m_fds[0], buffer, sizeof buffer);
                if (got > 0)
                    m_pending.append(buffer, got);
            }
        }
        const qsizetype end = m_pending.indexOf('\n');
        if (end < 0)
            return {};
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        return line;
    }

private:
    int m_fds[2] = {-1, -1};
    QByteArray m_pending;
};

// This process's own wait in the line, in a thread, as summora-notify waits.
struct OwnWait {
    explicit OwnWait(std::chrono::milliseconds stallLimit, const QString &alert = {})
    {
        QVERIFY(!line.join(alert).has_value());
        clock.start();
        thread = std::thread([this, stallLimit] {
            result = line.waitForTurn(stallLimit, stop);
            tookMs = clock.elapsed();
            done = true;
        });
    }
    ~OwnWait()
    {
        stop = true;
        while (!done) {
            PageQueue::interrupt(thread.native_handle());
            std::this_thread::sleep_for(1ms);
        }
        thread.join();
    }
    PageQueue line;
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    std::atomic<Wait> result{Wait::Stopped};
    std::atomic<qint64> tookMs{-1};
    QElapsedTimer clock;
    std::thread thread;
};

}  // namespace

class TestPageQueue : public QObject {
    Q_OBJECT

private slots:
    void init() { m_home = std::make_unique<DataHome>(); }
    void cleanup() { m_home.reset(); }

    // Pages that join one after another have the port in that order, each once the one before
    // has left.
    void pagesHaveThePortInTheOrderTheyCame()
    {
        Reports reports;
        std::vector<std::unique_ptr<Page>> pages;
        QByteArrayList turns;
        for (const char *name : {"a", "b", "c", "d", "e"}) {
            // The first holds the port until all have joined; the others briefly.
            pages.push_back(
                std::make_unique<Page>(name, pages.empty() ? 300 : 20, reports.writeEnd()));
            // Each joins before the next starts; the first may have its turn meanwhile.
            QByteArray said = reports.next();
            for (; said.startsWith("turn"); said = reports.next())
                turns.append(said.mid(5));
            QCOMPARE(said, QByteArray("joined"));
        }
        for (QByteArray said = reports.next(); !said.isEmpty(); said = reports.next(2000)) {
            if (said.startsWith("turn"))
                turns.append(said.mid(5));
        }
        QCOMPARE(turns, (QByteArrayList{"a", "b", "c", "d", "e"}));
    }

    // A page killed in the line, or at the port, lets the next have the port at once.
    void aPageThatDiesGivesTheTurnOn()
    {
        Reports reports;
        Page holder("", -1, reports.writeEnd());
        QCOMPARE(reports.next(), QByteArray("joined"));
        QCOMPARE(reports.next(), QByteArray("turn "));
        OwnWait own(kLong);
        QTest::qWait(100);
        QVERIFY(!own.done);
        ::kill(holder.pid, SIGKILL);
        QTRY_VERIFY(own.done);
        QCOMPARE(own.result.load(), Wait::Turn);
    }

    // A page that has had the port for longer than a page can is not waited for any longer.
    void aPageThatHoldsThePortTooLongIsNotWaitedFor()
    {
        Reports reports;
        Page holder("", -1, reports.writeEnd());
        QCOMPARE(reports.next(), QByteArray("joined"));
        QCOMPARE(reports.next(), QByteArray("turn "));
        constexpr std::chrono::milliseconds kLimit{400};
        OwnWait own(kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(own.done, 5000);
        QCOMPARE(own.result.load(), Wait::Stalled);
        QVERIFY2(own.tookMs >= kLimit.count(), qPrintable(QString::number(own.tookMs)));
    }

    // A wait is ended at once when the program ends.
    void aStopEndsTheWaitAtOnce()
    {
        Reports reports;
        Page holder("", -1, reports.writeEnd());
        QCOMPARE(reports.next(), QByteArray("joined"));
        QCOMPARE(reports.next(), QByteArray("turn "));
        auto own = std::make_unique<OwnWait>(kLong);
        QTest::qWait(50);
        QElapsedTimer stopping;
        stopping.start();
        own.reset();
        QVERIFY2(stopping.elapsed() < 1000, qPrintable(QString::number(stopping.elapsed())));
    }

    // A request for an alert that another request in the line holds waits for that one, and only
    // for a request of the same alert.
    void aRequestWaitsForAnotherOfItsAlert()
    {
        Reports reports;
        Page other("4f2a", 300, reports.writeEnd());
        QCOMPARE(reports.next(), QByteArray("joined"));
        std::atomic<bool> stop{false};
        bool waited = true;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(PageQueue::waitForAlert("77aa", kLong, stop, waited), Wait::Turn);
        QVERIFY(!waited);
        QCOMPARE(PageQueue::waitForAlert("4f2a", kLong, stop, waited), Wait::Turn);
        QVERIFY(waited);
        QVERIFY2(clock.elapsed() >= 250, qPrintable(QString::number(clock.elapsed())));
    }

    // A ticket that a killed page left behind goes at summora's next start; a live one stays.
    void aDeadPagesTicketIsRemovedAtTheNextStart()
    {
        Reports reports;
        {
            Page killed("", -1, reports.writeEnd());
            QCOMPARE(reports.next(), QByteArray("joined"));
        }
        Page living("", -1, reports.writeEnd());
        // The killed page may have had its turn and said so before it was killed.
        QByteArray said = reports.next();
        if (said.startsWith("turn"))
            said = reports.next();
        QCOMPARE(said, QByteArray("joined"));
        const auto tickets = [] {
            return QDir(DataDirectory::path())
                .entryList({".pagequeue.dzr.*.tmp"}, QDir::Files | QDir::Hidden)
                .size();
        };
        QCOMPARE(tickets(), 2);
        DataDirectory::removeStrayTemporaries();
        QCOMPARE(tickets(), 1);
    }

private:
    std::unique_ptr<DataHome> m_home;
};

QTEST_GUILESS_MAIN(TestPageQueue)
#include "tst_page_queue.moc"
