// SPDX-License-Identifier: GPL-3.0-or-later
// One summora per data folder, with real programs: a second start brings the first one's window
// forward with the activation token it was started with, and ends, touching no file; a first one
// that is stopped is reported; one that was killed leaves nothing that holds up the next start; two
// started at once on a new folder set it up once.
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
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

#include "data_directory.h"
#include "instance_guard.h"
#include "safe_file.h"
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

// The abstract socket name a second start asks a first on: the user's and the lock file's.
QByteArray socketName(const QString &lockFile)
{
    struct stat st {};
    if (::stat(QFile::encodeName(lockFile).constData(), &st) != 0)
        return {};
    return QStringLiteral("summora-%1-%2-%3")
        .arg(::geteuid())
        .arg(static_cast<qulonglong>(st.st_dev))
        .arg(static_cast<qulonglong>(st.st_ino))
        .toLatin1();
}

socklen_t abstractAddress(const QByteArray &name, sockaddr_un &address)
{
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.constData(), static_cast<size_t>(name.size()));
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
}

// A connection to the name that sends nothing; -1 when none could be made at once.
int connectIdle(const QByteArray &name)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    const socklen_t size = abstractAddress(name, address);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&address), size) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// Processor time a process has used, in clock ticks.
qint64 processorTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // After the name in parentheses: state is the 3rd field, utime the 14th, stime the 15th.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields.at(11).toLongLong() + fields.at(12).toLongLong() : -1;
}

// Another program listening on a first's name before the first comes: this process, or a child
// of it running as another user. It never answers.
class Squatter {
public:
    Squatter(const QByteArray &name, uid_t uid)
    {
        sockaddr_un address{};
        const socklen_t size = abstractAddress(name, address);
        if (uid == ::geteuid()) {
            m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            m_listening = m_fd >= 0 &&
                          ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), size) == 0 &&
                          ::listen(m_fd, 8) == 0;
            m_pid = ::getpid();
            return;
        }
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            // Only calls that are safe after a fork.
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::setresgid(uid, uid, uid) == 0 && ::setresuid(uid, uid, uid) == 0 && fd >= 0 &&
                ::bind(fd, reinterpret_cast<sockaddr *>(&address), size) == 0 &&
                ::listen(fd, 8) == 0 && ::write(ready[1], "1", 1) == 1)
                ::pause();
            ::_exit(1);
        }
        ::close(ready[1]);
        char byte = 0;
        m_listening = m_child > 0 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        m_pid = m_child;
    }
    ~Squatter()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_child > 0) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
    }
    bool listening() const { return m_listening; }
    qint64 pid() const { return m_pid; }

private:
    int m_fd = -1;
    pid_t m_child = -1;
    qint64 m_pid = 0;
    bool m_listening = false;
};

// A first summora as an earlier version answered: it holds the lock file and answers the bare
// "raise" with "raised"; at any other request it closes without an answer. It keeps the lines
// it was sent.
class EarlierFirst {
public:
    explicit EarlierFirst(const QString &lockFile)
    {
        m_lockFd =
            ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_lockFd < 0 || ::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0)
            return;
        const QByteArray holder =
            QSysInfo::machineHostName().toUtf8() + ' ' + QByteArray::number(::getpid()) + '\n';
        if (::write(m_lockFd, holder.constData(), static_cast<size_t>(holder.size())) !=
            holder.size())
            return;
        sockaddr_un address{};
        const socklen_t size = abstractAddress(socketName(lockFile), address);
        m_serverFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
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

    // Stopped, it is still summora: also one that could not write its line into the lock file,
    // its disk full when it took the lock.
    void aFirstThatDoesNotAnswerIsReported_data()
    {
        QTest::addColumn<bool>("diskFull");
        QTest::newRow("its line in the lock file") << false;
        QTest::newRow("no line: its disk was full") << true;
    }

    void aFirstThatDoesNotAnswerIsReported()
    {
        QFETCH(bool, diskFull);
        const QProcessEnvironment faults =
            diskFull ? withFaults({}, {.writeFile = ".summora.lock", .writeError = ENOSPC})
                     : QProcessEnvironment();
        ReadyProcess first(QStringLiteral(SUMMORA_SCENARIO), {"list"}, *m_home, faults);
        QVERIFY(first.waitForReady());
        QCOMPARE(m_home->read(".summora.lock").isEmpty(), diskFull);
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

    // Wherever the folder lies, a second start finds the first and brings it forward; and the
    // kernel's list of locks, which names a file by its file system's device (on btrfs and
    // overlayfs not the one stat() gives it), shows who holds the folder.
    void onEveryFileSystem_data()
    {
        QTest::addColumn<QString>("fileSystem");
        QTest::newRow("btrfs, the data folder a subvolume") << "btrfs";
        QTest::newRow("overlayfs over two file systems") << "overlay";
        // The lock file is there from when the folder could be written.
        QTest::newRow("a read-only mount") << "read-only";
        // As in a sandbox: the second start asks the process the lock file names.
        QTest::newRow("a list of locks that shows none") << "no list";
    }

    void onEveryFileSystem()
    {
        QFETCH(QString, fileSystem);
        const QString home = m_home->dir().section('/', 0, -2);
        QTemporaryDir scratch;
        Mounts mounts;
        const auto mounted = [&]() -> bool {
            if (fileSystem == "btrfs") {
                const QString image = scratch.filePath("btrfs.img");
                QFile file(image);
                return file.open(QIODevice::WriteOnly) && file.resize(128 << 20) &&
                       mounts.run({"mkfs.btrfs", "-q", image}) &&
                       mounts.mount({"-o", "loop", image, home}) &&
                       mounts.run({"btrfs", "subvolume", "create", m_home->dir()});
            }
            if (fileSystem == "overlay") {
                const QString lower = scratch.filePath("lower");
                return QDir(scratch.path()).mkpath("lower") &&
                       QDir(scratch.path()).mkpath("upper") &&
                       QDir(scratch.path()).mkpath("work") &&
                       mounts.mount({"-t", "tmpfs", "tmpfs", lower}) &&
                       mounts.mount({"-t", "overlay", "overlay", "-o",
                                     "lowerdir=" + lower +
                                         ",upperdir=" + scratch.filePath("upper") +
                                         ",workdir=" + scratch.filePath("work"),
                                     home});
            }
            if (fileSystem == "no list") {
                const QString empty = scratch.filePath("locks");
                return writeFile(empty, {}) && mounts.mount({"--bind", empty, "/proc/locks"});
            }
            m_home->write(".summora.lock", "");
            return mounts.mountReadOnly(m_home->dir());
        };
        if (!mounted())
            SUMMORA_SKIP_UNLESS_CI(mounts.reason());
        if (fileSystem == "btrfs" || fileSystem == "overlay") {
            QVERIFY(QDir().mkpath(m_home->dir()));
            QCOMPARE(::chmod(QFile::encodeName(m_home->dir()).constData(), 0700), 0);
            QVERIFY(!DataDirectory::createIfMissing());
            m_home->writeAnnOnCall();
        }

        ReadyProcess first(QStringLiteral(SUMMORA_SCENARIO), {"list"}, *m_home);
        QVERIFY(first.waitForReady());
        const int lockFd =
            ::open(QFile::encodeName(m_home->file(".summora.lock")).constData(), O_RDONLY);
        QVERIFY(lockFd >= 0);
        const std::optional<qint64> holder = SafeFile::lockHolder(lockFd);
        ::close(lockFd);
        QCOMPARE(holder, fileSystem == "no list"
                             ? std::nullopt
                             : std::optional<qint64>(first.process.processId()));

        ReadyProcess second(QStringLiteral(SUMMORA_PROGRAM), {}, *m_home);
        QVERIFY(second.process.waitForFinished(kStartMs));
        QVERIFY2(second.process.exitCode() == 0, qPrintable(second.errors()));
        QVERIFY(first.waitForLine("raised"));
        QVERIFY(first.endBy("exit") >= 0);
    }

    // The name a second start asks on follows from the lock file, which anyone can see in the
    // kernel's list of locks, and any program can take it first. The first says so; a second
    // start speaks to nobody but the lock's holder, and says why it cannot bring it forward,
    // with no advice to end a first that is well.
    void aNameTakenByAnotherProgramIsSaidSo_data()
    {
        QTest::addColumn<bool>("otherUser");
        QTest::newRow("by another user") << true;
        QTest::newRow("by another program of the user's") << false;
    }

    void aNameTakenByAnotherProgramIsSaidSo()
    {
        QFETCH(bool, otherUser);
        if (otherUser && ::geteuid() != 0)
            SUMMORA_SKIP_UNLESS_CI("only root can run a program as another user");
        m_home->write(".summora.lock", "");  // as an earlier summora left it
        const struct passwd *nobody = ::getpwnam("nobody");
        QVERIFY(nobody);
        Squatter squatter(socketName(m_home->file(".summora.lock")),
                          otherUser ? nobody->pw_uid : ::geteuid());
        QVERIFY(squatter.listening());
        const QString taker =
            otherUser ? QStringLiteral("Process %1 of the user nobody").arg(squatter.pid())
                      : QStringLiteral(
                            "Another program of yours, "
                            "tst_instance_gu (process %1),")
                            .arg(squatter.pid());

        ReadyProcess first(QStringLiteral(SUMMORA_SCENARIO), {"list"}, *m_home);
        QVERIFY(first.waitForReady());
        QString firstSaid;
        QTRY_VERIFY_WITH_TIMEOUT(
            (firstSaid += first.errors())
                .contains(taker + " has taken the name on which a second start of Summora asks "
                                  "this one to come forward"),
            kStartMs);

        ReadyProcess second(QStringLiteral(SUMMORA_PROGRAM), {}, *m_home);
        const QString said = QStringLiteral("Summora is already running for %1 (process %2), but ")
                                 .arg(m_home->dir())
                                 .arg(first.process.processId());
        QString written;
        QTRY_VERIFY_WITH_TIMEOUT((written += second.errors()).contains(said), kStartMs);
        QVERIFY2(written.contains("has taken the name on which Summora is asked to come forward"),
                 qPrintable(written));
        QVERIFY2(!written.contains("kill"), qPrintable(written));
        QVERIFY(second.endBy("SIGTERM") >= 0);
        QCOMPARE(second.process.exitCode(), 1);
        QCOMPARE(first.process.state(), QProcess::Running);
    }

    // Connections of the user's that send nothing, held open by the hundred: the first lets
    // them go in time and keeps files for the next, so a second start is still brought forward.
    void idleConnectionsHoldUpNoSecondStart()
    {
        ReadyProcess first(QStringLiteral(SUMMORA_SCENARIO), {"list"}, *m_home);
        QVERIFY(first.waitForReady());
        const qint64 pid = first.process.processId();
        // Fewer files than connections held open.
        const rlimit few{128, 128};
        QCOMPARE(::prlimit(static_cast<pid_t>(pid), RLIMIT_NOFILE, &few, nullptr), 0);
        const QByteArray name = socketName(m_home->file(".summora.lock"));
        std::vector<int> idle;
        for (int i = 0; i < 300; ++i) {
            if (const int fd = connectIdle(name); fd >= 0)
                idle.push_back(fd);
        }

        ReadyProcess second(QStringLiteral(SUMMORA_PROGRAM), {}, *m_home);
        QVERIFY(second.process.waitForFinished(kStartMs));
        QVERIFY2(second.process.exitCode() == 0, qPrintable(second.errors()));
        QVERIFY(first.waitForLine("raised"));
        // Every one of them is closed by the first, the last within its time limit.
        QDeadlineTimer closing(kHangMs);
        for (const int fd : idle) {
            pollfd hungUp{fd, POLLIN, 0};
            QVERIFY(::poll(&hungUp, 1, static_cast<int>(closing.remainingTime())) == 1);
            char byte = 0;
            QCOMPARE(::recv(fd, &byte, 1, 0), 0);
            ::close(fd);
        }
        QVERIFY(first.endBy("exit") >= 0);
    }

    // A first that has no file left cannot take a connection: the kernel keeps it queued, and
    // the first tries again after a pause, not at once and for ever; a second start is brought
    // forward once it can take one again.
    void aFailedAcceptIsNotTriedAgainAtOnce()
    {
        QTemporaryDir scratch;
        const QString noFileLeft = scratch.filePath("no-file-left");
        QVERIFY(writeFile(noFileLeft, {}));
        ReadyProcess first(QStringLiteral(SUMMORA_SCENARIO), {"list"}, *m_home,
                           withFaults({}, {.acceptFailsWhile = noFileLeft, .acceptError = EMFILE}));
        QVERIFY(first.waitForReady());
        const qint64 pid = first.process.processId();
        const int queued = connectIdle(socketName(m_home->file(".summora.lock")));
        QVERIFY(queued >= 0);
        const qint64 before = processorTicks(pid);
        QTest::qWait(500);  // only time shows a loop
        const qint64 used = processorTicks(pid) - before;
        QVERIFY2(used * 1000 / ::sysconf(_SC_CLK_TCK) < 100,
                 qPrintable(QStringLiteral("%1 ticks in 500 ms").arg(used)));
        ::close(queued);

        QVERIFY(QFile::remove(noFileLeft));
        ReadyProcess second(QStringLiteral(SUMMORA_PROGRAM), {}, *m_home);
        QVERIFY(second.process.waitForFinished(kStartMs));
        QVERIFY2(second.process.exitCode() == 0, qPrintable(second.errors()));
        QVERIFY(first.waitForLine("raised"));
    }

    // A lock file that is another file's second name (a hard link) is refused, as a link is:
    // the holder's line would be written into that file.
    void aLockFileOfTwoNamesIsRefused()
    {
        const QByteArray notes = "milk, eggs\n";
        m_home->write("../notes.txt", notes);
        QCOMPARE(::link(QFile::encodeName(m_home->file("../notes.txt")).constData(),
                        QFile::encodeName(m_home->file(".summora.lock")).constData()),
                 0);
        ReadyProcess summora(QStringLiteral(SUMMORA_PROGRAM), {}, *m_home);
        QString written;
        QTRY_VERIFY_WITH_TIMEOUT(
            (written += summora.errors())
                .contains(m_home->file(".summora.lock") + " has 2 names (hard links)"),
            kStartMs);
        QVERIFY(summora.endBy("SIGTERM") >= 0);
        QCOMPARE(summora.process.exitCode(), 3);
        QCOMPARE(m_home->read("../notes.txt"), notes);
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
