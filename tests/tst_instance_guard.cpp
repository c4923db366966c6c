// SPDX-License-Identifier: GPL-3.0-or-later
// One summora per data folder, with real programs: a second start brings the first one's window
// forward with the activation token it was started with, and ends, touching no file; a first one
// that is stopped is reported; one that was killed leaves nothing that holds up the next start; two
// started at once on a new folder set it up once.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QMap>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QtTest>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "instance_guard.h"
#include "test_support.h"

namespace {

// Every entry of the data folder with its bytes.
QMap<QString, QByteArray> folderContents(const DataHome &home)
{
    QMap<QString, QByteArray> contents;
    const QStringList entries =
        QDir(home.dir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &entry : entries)
        contents.insert(entry, home.read(entry));
    return contents;
}

void stop(ReadyProcess &program, int signal)
{
    ::kill(static_cast<pid_t>(program.process.processId()), signal);
}

// A first summora as an earlier version answered: it holds the lock file and answers the bare
// "raise" with "raised"; at any other request it closes without an answer. It keeps the lines
// it was sent.
class EarlierFirst {
public:
    explicit EarlierFirst(const QString &lockFile)
    {
        m_lockFd =
            ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        struct stat st {};
        if (m_lockFd < 0 || ::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0 ||
            ::fstat(m_lockFd, &st) != 0)
            return;
        const QByteArray holder =
            QSysInfo::machineHostName().toUtf8() + ' ' + QByteArray::number(::getpid()) + '\n';
        if (::write(m_lockFd, holder.constData(), static_cast<size_t>(holder.size())) !=
            holder.size())
            return;
        const QByteArray name = QStringLiteral("summora-%1-%2-%3")
                                    .arg(::geteuid())
                                    .arg(static_cast<qulonglong>(st.st_dev))
                                    .arg(static_cast<qulonglong>(st.st_ino))
                                    .toLatin1();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, name.constData(), static_cast<size_t>(name.size()));
        m_serverFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        if (m_serverFd < 0 ||
            ::bind(m_serverFd, reinterpret_cast<sockaddr *>(&address), size) != 0 ||
            ::listen(m_serverFd, 8) != 0)
            return;
        m_notifier = std::make_unique<QSocketNotifier>(m_serverFd, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { answer(); });
    }
    ~EarlierFirst()
    {
        m_notifier.reset();
        if (m_serverFd >= 0)
            ::close(m_serverFd);
        if (m_lockFd >= 0)
            ::close(m_lockFd);
    }

    bool listening() const { return m_notifier != nullptr; }
    QList<QByteArray> requests() const { return m_requests; }

private:
    void answer()
    {
        const int fd = ::accept4(m_serverFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        QByteArray line;
        char byte = 0;
        pollfd readable{fd, POLLIN, 0};
        while (!line.endsWith('\n') && ::poll(&readable, 1, kHangMs) == 1 &&
               ::read(fd, &byte, 1) == 1)
            line += byte;
        m_requests.append(line);
        if (line == "raise\n") [[maybe_unused]]
            const ssize_t sent = ::write(fd, "raised\n", 7);
        ::close(fd);
    }

    int m_lockFd = -1;
    int m_serverFd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QList<QByteArray> m_requests;
};

}  // namespace

class TestInstanceGuard : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<DataHome>();
        m_home->writeAnnOnCall();
    }

    void cleanup() { m_home.reset(); }

    void aSecondStartBringsTheFirstForwardAndTouchesNothing()
    {
        ReadyProcess first(QStringLiteral(SUMMORA_SCENARIO), {"list"}, *m_home);
        QVERIFY(first.waitForReady());
        // What the first one has in hand, and a second start would otherwise act on: a contact
        // out for editing, and a temporary file of a replace under way.
        m_home->write("edit.tmp", "\"Cy\",\"5553333\",\"42\",\"0\"\r\n");
        m_home->write(".pagerfile.dzr.Ab12Cd.tmp", "\"Ann\"");
        const QMap<QString, QByteArray> before = folderContents(*m_home);

        ReadyProcess second(QStringLiteral(SUMMORA_PROGRAM), {}, *m_home);
        QVERIFY(second.process.waitForFinished(kStartMs));
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(second.process.exitCode() == 0, qPrintable(second.errors()));
        QVERIFY(first.waitForLine("raised"));
        QCOMPARE(folderContents(*m_home), before);
        QCOMPARE(first.process.state(), QProcess::Running);
    }

    // The token a launcher handed the second start reaches the first as it was given, whatever
    // it holds.
    void theSecondStartsTokenReachesTheFirst_data()
    {
        QTest::addColumn<QString>("xdgActivation");
        QTest::addColumn<QString>("startupId");
        QTest::newRow("both, with spaces, signs and letters beyond ASCII")
            << "a b=c%41+\u00fc/1"
            << "summora-1 \"x\"_TIME42";
        QTest::newRow("a Wayland token only") << "8d303ec9dcf2fd938d64c47aa12d3252"
                                              << "";
        QTest::newRow("none") << ""
                              << "";
    }

    void theSecondStartsTokenReachesTheFirst()
    {
        QFETCH(QString, xdgActivation);
        QFETCH(QString, startupId);
        ReadyProcess first(QStringLiteral(SUMMORA_SCENARIO), {"list"}, *m_home);
        QVERIFY(first.waitForReady());
        QProcessEnvironment environment;
        if (!xdgActivation.isEmpty())
            environment.insert("XDG_ACTIVATION_TOKEN", xdgActivation);
        if (!startupId.isEmpty())
            environment.insert("DESKTOP_STARTUP_ID", startupId);
        ReadyProcess second(QStringLiteral(SUMMORA_PROGRAM), {}, *m_home, environment);
        QVERIFY(second.process.waitForFinished(kStartMs));
        QVERIFY2(second.process.exitCode() == 0, qPrintable(second.errors()));
        QVERIFY(first.waitForLine("raised"));
        QVERIFY(first.waitForLine(QStringLiteral("token XDG_ACTIVATION_TOKEN=[%1] "
                                                 "DESKTOP_STARTUP_ID=[%2]")
                                      .arg(xdgActivation, startupId)
                                      .toUtf8()));
    }

    // A first of an earlier version knows only the bare "raise" and closes at anything else: a
    // second start with a token asks it again without one, and it comes forward.
    void aFirstOfAnEarlierVersionIsAskedWithoutTheToken()
    {
        EarlierFirst first(m_home->file(".summora.lock"));
        QVERIFY(first.listening());
        QProcessEnvironment token;
        token.insert("XDG_ACTIVATION_TOKEN", "t0k3n");
        ReadyProcess second(QStringLiteral(SUMMORA_PROGRAM), {}, *m_home, token);
        QTRY_VERIFY_WITH_TIMEOUT(second.process.state() == QProcess::NotRunning, kStartMs);
        QVERIFY2(second.process.exitCode() == 0, qPrintable(second.errors()));
        QCOMPARE(first.requests(),
                 (QList<QByteArray>{"raise xdg-activation-token=t0k3n\n", "raise\n"}));
    }

    // What goes over the socket: a token's parts, whatever they hold, come out as they went in;
    // what a first cannot use is left out, never the whole request.
    void theRequestCarriesTheToken_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("isRequest");
        QTest::addColumn<QByteArray>("xdgActivation");
        QTest::addColumn<QByteArray>("startupId");
        QTest::newRow("the bare request of an earlier version")
            << QByteArray("raise") << true << QByteArray() << QByteArray();
        QTest::newRow("a field of a later version")
            << QByteArray("raise xdg-activation-token=a%20b later=1 desktop-startup-id=c") << true
            << QByteArray("a b") << QByteArray("c");
        QTest::newRow("a line break in a value")
            << QByteArray("raise xdg-activation-token=a%0Ab desktop-startup-id=c") << true
            << QByteArray() << QByteArray("c");
        QTest::newRow("no request")
            << QByteArray("raised") << false << QByteArray() << QByteArray();
    }

    void theRequestCarriesTheToken()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, isRequest);
        QFETCH(QByteArray, xdgActivation);
        QFETCH(QByteArray, startupId);
        const auto token = InstanceGuard::parseRaiseRequest(line);
        QCOMPARE(token.has_value(), isRequest);
        if (token)
            QCOMPARE(*token, (ActivationToken{xdgActivation, startupId}));
    }

    void aTokenGoesAndComesBackWhole()
    {
        const QByteArray everyByte = [] {
            QByteArray bytes;
            for (int c = 1; c < 256; ++c) {
                if (c >= 0x20 && c != 0x7f)
                    bytes += static_cast<char>(c);
            }
            return bytes;
        }();
        for (const ActivationToken &token :
             {ActivationToken{everyByte, {}}, ActivationToken{{}, everyByte},
              ActivationToken{"x y", "z=%"}}) {
            const QByteArray request = InstanceGuard::raiseRequest(token);
            QVERIFY(request.endsWith('\n'));
            QCOMPARE(request.count('\n'), 1);
            QCOMPARE(InstanceGuard::parseRaiseRequest(request.chopped(1)), token);
        }
        // Without a token, or with one too long to send, the request is the bare one an earlier
        // first knows.
        QCOMPARE(InstanceGuard::raiseRequest({}), QByteArray("raise\n"));
        QCOMPARE(InstanceGuard::raiseRequest({QByteArray(5000, 'x'), {}}), QByteArray("raise\n"));
    }

    // The check and the start it guards load what a window and a serial port need: not Qt's
    // network module, nor every image-format plug-in, which Qt loads to find one that reads a
    // picture (the menu bar's extension icon would have it do so).
    void theStartLoadsWhatAWindowAndASerialPortNeed()
    {
        ReadyProcess first(QStringLiteral(SUMMORA_SCENARIO), {"list"}, *m_home);
        QVERIFY(first.waitForReady());
        QFile maps(QStringLiteral("/proc/%1/maps").arg(first.process.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray loaded = maps.readAll();
        QVERIFY(loaded.contains("libQt6SerialPort"));
        QVERIFY(!loaded.contains("libQt6Network"));
        QVERIFY(!loaded.contains("/imageformats/"));
    }

    void aFirstThatDoesNotAnswerIsReported()
    {
        ReadyProcess first(QStringLiteral(SUMMORA_SCENARIO), {"list"}, *m_home);
        QVERIFY(first.waitForReady());
        stop(first, SIGSTOP);
        const QMap<QString, QByteArray> before = folderContents(*m_home);

        ReadyProcess second(QStringLiteral(SUMMORA_PROGRAM), {}, *m_home);
        const QString said = QStringLiteral(
                                 "summora: Summora is already running for %1 but does "
                                 "not answer.\n")
                                 .arg(m_home->dir());
        QString written;
        QTRY_VERIFY_WITH_TIMEOUT((written += second.errors()).contains(said), kStartMs);
        // The box says the same and waits; a signal ends it with the same status.
        QCOMPARE(second.process.state(), QProcess::Running);
        QVERIFY(second.endBy("SIGTERM") >= 0);
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process.exitCode(), 1);
        QCOMPARE(folderContents(*m_home), before);
        stop(first, SIGCONT);
        QVERIFY(first.endBy("exit") >= 0);
        QCOMPARE(first.process.exitCode(), 0);
    }

    // A stopped first accepts no connection: past the length of its queue, a start used to wait
    // in connect() for good, with no line and no box.
    void everyStartAtAFirstThatDoesNotAnswerIsTold()
    {
        ReadyProcess first(QStringLiteral(SUMMORA_SCENARIO), {"list"}, *m_home);
        QVERIFY(first.waitForReady());
        stop(first, SIGSTOP);

        constexpr int kStarts = 12;  // more than the first's queue holds
        std::vector<std::unique_ptr<ReadyProcess>> starts;
        for (int i = 0; i < kStarts; ++i)
            starts.push_back(std::make_unique<ReadyProcess>(QStringLiteral(SUMMORA_PROGRAM),
                                                            QStringList{}, *m_home));
        for (auto &start : starts) {
            QString written;
            QTRY_VERIFY_WITH_TIMEOUT((written += start->errors()).contains("but does not answer"),
                                     kStartMs);
            QVERIFY(start->endBy("SIGTERM") >= 0);
            QCOMPARE(start->process.exitCode(), 1);
        }
        stop(first, SIGCONT);
        QVERIFY(first.endBy("exit") >= 0);
    }

    void aKilledFirstHoldsUpNothing()
    {
        ReadyProcess first(QStringLiteral(SUMMORA_SCENARIO), {"edit", "Ann"}, *m_home);
        QVERIFY(first.waitForReady());
        stop(first, SIGKILL);
        QVERIFY(first.process.waitForFinished(kHangMs));

        // The next start opens at once, and puts back the contact the first was editing.
        ReadyProcess next(QStringLiteral(SUMMORA_SCENARIO), {"list"}, *m_home);
        QVERIFY(next.waitForReady());
        QCOMPARE(m_home->read("pagerfile.dzr").count("\"Ann\",\"5551212\",\"9115569\",\"1\""), 1);
        QVERIFY(!QFile::exists(m_home->file("edit.tmp")));
        QVERIFY(next.endBy("exit") >= 0);
        QCOMPARE(next.process.exitCode(), 0);
    }

    void twoStartedTogetherOnANewFolderSetItUpOnce()
    {
        QVERIFY(QDir(m_home->dir()).removeRecursively());
        ReadyProcess one(QStringLiteral(SUMMORA_PROGRAM), {}, *m_home);
        ReadyProcess other(QStringLiteral(SUMMORA_PROGRAM), {}, *m_home);
        // One of them ends at once, its window brought forward by the other, which runs on.
        QTRY_VERIFY_WITH_TIMEOUT(one.process.state() == QProcess::NotRunning ||
                                     other.process.state() == QProcess::NotRunning,
                                 kStartMs);
        ReadyProcess &ended = one.process.state() == QProcess::NotRunning ? one : other;
        ReadyProcess &running = &ended == &one ? other : one;
        QCOMPARE(ended.process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(ended.process.exitCode() == 0, qPrintable(ended.errors()));
        QTRY_COMPARE_WITH_TIMEOUT(
            QDir(m_home->dir()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            (QStringList{".summora.lock", "configure.dzr", "pagerfile.dzr", "primary.dzr"}),
            kStartMs);
        QCOMPARE(running.process.state(), QProcess::Running);
        QVERIFY(running.endBy("SIGTERM") >= 0);
        QVERIFY2(running.process.exitCode() == 0, qPrintable(running.errors()));
        QCOMPARE(m_home->read("configure.dzr"), QByteArray("\"10\",\"2\",\"ATDT\"\r\n"));
    }

    // Whatever else holds the folder's lock, the second start says who, touches nothing and
    // ends with status 1 once its box is closed (here by a signal, as a logout would).
    void whoeverHoldsTheFolderIsNamed_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("said");  // <folder>, <pid>
        QTest::newRow("a program that is not summora")
            << "flock"
            << "summora: The data folder <folder> is locked by another program, flock (process "
               "<pid>), not by Summora.\n";
        // A lock held through NFS on another machine: this one's /proc/locks shows no holder.
        QTest::newRow("summora on another machine")
            << "elsewhere"
            << "summora: Summora is already running for <folder> on otherhost (process 4242).\n";
    }

    void whoeverHoldsTheFolderIsNamed()
    {
        QFETCH(QString, holder);
        QFETCH(QString, said);
        const QString lockFile = m_home->file(".summora.lock");
        QProcess flock;
        QProcessEnvironment faults;
        if (holder == QLatin1String("flock")) {
            flock.start("flock", {"--exclusive", lockFile, "sleep", "60"});
            QVERIFY(flock.waitForStarted());
            QTRY_VERIFY(QFile::exists(lockFile) && lockHeld(lockFile));
            said.replace("<pid>", QString::number(flock.processId()));
        } else {
            m_home->write(".summora.lock", "otherhost 4242\n");
            faults = withFaults({}, {.lockFile = ".summora.lock", .lockError = EWOULDBLOCK});
        }
        said.replace("<folder>", m_home->dir());
        const QMap<QString, QByteArray> before = folderContents(*m_home);

        ReadyProcess second(QStringLiteral(SUMMORA_PROGRAM), {}, *m_home, faults);
        QString written;
        QTRY_VERIFY_WITH_TIMEOUT((written += second.errors()).contains(said), kStartMs);
        QVERIFY2(written.contains("start Summora again"), qPrintable(written));
        QVERIFY(second.endBy("SIGTERM") >= 0);
        QCOMPARE(second.process.exitCode(), 1);
        QCOMPARE(folderContents(*m_home), before);
        flock.kill();
        flock.waitForFinished();
    }

    // A lock the system refuses is that failure, named with the file, never "already running";
    // a file system that cannot lock at all is said to be one.
    void aRefusedLockIsSaidSo_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("said");
        QTest::newRow("no locks on this file system")
            << ENOLCK << "cannot be locked (No locks available): the file system";
        QTest::newRow("an input/output error") << EIO << "cannot be locked (Input/output error).";
    }

    void aRefusedLockIsSaidSo()
    {
        QFETCH(int, error);
        QFETCH(QString, said);
        ReadyProcess summora(QStringLiteral(SUMMORA_PROGRAM), {}, *m_home,
                             withFaults({}, {.lockFile = ".summora.lock", .lockError = error}));
        QString written;
        const QString lockFile = m_home->file(".summora.lock");
        QTRY_VERIFY_WITH_TIMEOUT((written += summora.errors()).contains(lockFile + ' ' + said),
                                 kStartMs);
        QVERIFY2(!written.contains("already running"), qPrintable(written));
        QVERIFY(summora.endBy("SIGTERM") >= 0);
        QCOMPARE(summora.process.exitCode(), 3);  // a fatal file problem
    }

private:
    // Whether another process holds the file's lock now.
    static bool lockHeld(const QString &path)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        ::close(fd);
        return held;
    }

    std::unique_ptr<DataHome> m_home;
};

QTEST_GUILESS_MAIN(TestInstanceGuard)
#include "tst_instance_guard.moc"
