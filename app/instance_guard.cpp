// SPDX-License-Identifier: GPL-3.0-or-later
#include "instance_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include "data_directory.h"
#include "safe_file.h"

namespace {

const QByteArray kRaise = QByteArrayLiteral("raise");
const QByteArray kRaised = QByteArrayLiteral("raised\n");
const QByteArray kXdgActivationField = QByteArrayLiteral("xdg-activation-token");
const QByteArray kStartupIdField = QByteArrayLiteral("desktop-startup-id");
// Between tries while the first program is still starting (it takes its lock before it
// listens) or has just ended.
constexpr std::chrono::milliseconds kRetryInterval{50};
// The longest line either side reads: a request with its token, the answer, the lock file's.
constexpr qsizetype kLineLimit = 4096;

// Only a program of the same user may ask, or answer: an abstract socket name is open to every
// user of the machine.
bool peerIsThisUser(int fd)
{
    struct ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

// An abstract socket address: no file, gone with the program that holds it.
socklen_t socketAddress(const QByteArray &name, sockaddr_un &address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const std::size_t size =
        std::min<std::size_t>(static_cast<std::size_t>(name.size()), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path + 1, name.constData(), size);
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + size);
}

QString thisHost()
{
    return QSysInfo::machineHostName();
}

// The name a process of this machine runs under, from /proc.
QString programName(qint64 pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(comm.readAll()).trimmed();
}

FileProblem lockFileProblem(const QString &path, FileProblem::Kind kind, int error = 0)
{
    FileProblem problem;
    problem.path = path;
    problem.kind = kind;
    problem.access = FileProblem::Access::Write;
    problem.error = error;
    return problem;
}

}  // namespace

// One second start asking: its line is read as it comes, answered, and the connection closed.
class InstanceGuard::Connection : public QObject {
public:
    Connection(int fd, InstanceGuard *guard)
        : QObject(guard), m_fd(fd), m_notifier(fd, QSocketNotifier::Read, this)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this, guard] { read(guard); });
    }
    ~Connection() override { ::close(m_fd); }

private:
    void read(InstanceGuard *guard)
    {
        char buffer[128];
        const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (got <= 0 || m_line.size() + got > kLineLimit) {
            finish();
            return;
        }
        m_line.append(buffer, got);
        const qsizetype end = m_line.indexOf('\n');
        if (end < 0)
            return;
        // Anything else is closed without an answer.
        if (const auto token = parseRaiseRequest(m_line.left(end))) {
            emit guard->raiseRequested(*token);
            [[maybe_unused]] const ssize_t sent =
                ::send(m_fd, kRaised.constData(), static_cast<size_t>(kRaised.size()),
                       MSG_DONTWAIT | MSG_NOSIGNAL);
        }
        finish();
    }
    void finish()
    {
        m_notifier.setEnabled(false);
        deleteLater();
    }

    int m_fd;
    QSocketNotifier m_notifier;
    QByteArray m_line;
};

InstanceGuard::InstanceGuard(QObject *parent) : QObject(parent) {}

InstanceGuard::~InstanceGuard()
{
    if (m_serverFd >= 0)
        ::close(m_serverFd);
    if (m_lockFd >= 0)
        ::close(m_lockFd);  // lets go of the lock
}

InstanceGuard::Result InstanceGuard::claim(const QString &folder, const ActivationToken &token,
                                           std::chrono::milliseconds answerLimit)
{
    if (m_locked)
        return {};
    if (auto problem = SafeFile::createFolder(folder))
        return {.claim = Claim::FolderProblem, .problem = problem};
    // A folder of another user's, or one others may change, is said so before anything is put
    // in it.
    if (auto problem = SafeFile::checkFolder(folder))
        return {.claim = Claim::FolderProblem, .problem = problem};
    const QString path = folder + u'/' + DataDirectory::kLockFile;
    if (m_lockFd < 0) {
        // Opened for writing: an NFS server grants an exclusive lock only on such a file. A link
        // in its place is not followed.
        m_lockFd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
        if (m_lockFd < 0) {
            FileProblem problem = lockFileProblem(path, FileProblem::Kind::NotWritten, errno);
            if (errno == ELOOP || errno == EISDIR) {
                problem.kind = FileProblem::Kind::NotRegular;
                problem.fileType =
                    errno == EISDIR ? FileProblem::FileType::Folder : FileProblem::FileType::Other;
            }
            return {.claim = Claim::FolderProblem, .problem = problem};
        }
    }
    struct stat st {};
    if (::fstat(m_lockFd, &st) != 0 || !S_ISREG(st.st_mode)) {
        FileProblem problem = lockFileProblem(path, FileProblem::Kind::NotRegular);
        problem.fileType = FileProblem::FileType::Other;
        return {.claim = Claim::FolderProblem, .problem = problem};
    }
    // The lock file itself, whatever path leads to it.
    m_address = QStringLiteral("summora-%1-%2-%3")
                    .arg(::geteuid())
                    .arg(static_cast<qulonglong>(st.st_dev))
                    .arg(static_cast<qulonglong>(st.st_ino))
                    .toLatin1();

    const QDeadlineTimer deadline(answerLimit, Qt::PreciseTimer);
    Holder holder;
    qint64 localHolder = 0;
    bool knownSummora = false;
    for (;;) {
        if (tryLock())
            return {};
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return {.claim = Claim::FolderProblem,
                    .problem = lockFileProblem(path, FileProblem::Kind::NotLocked, errno)};
        }
        holder = readHolder();
        localHolder = SafeFile::lockHolder(m_lockFd).value_or(0);
        // Not held on this machine: by a summora on another one that shares the folder.
        if (localHolder == 0 && !holder.host.isEmpty() && holder.host != thisHost())
            return {.claim = Claim::OtherMachine, .host = holder.host, .pid = holder.pid};
        // The holder writes its name and process into the file right after it locks it.
        knownSummora = knownSummora ||
                       (localHolder != 0 && holder.host == thisHost() && holder.pid == localHolder);
        if (localHolder != 0) {
            const QByteArray request = raiseRequest(token);
            Asked asked = askToRaise(request, deadline);
            // A first of an earlier version closes at a request with a token: it is asked again
            // without one, and comes forward where the window system lets it.
            if (asked == Asked::Refused && request != kRaise + '\n')
                asked = askToRaise(kRaise + '\n', deadline);
            if (asked == Asked::Refused)
                asked = Asked::Silent;
            if (asked == Asked::Raised)
                return {.claim = Claim::RaisedOther};
            if (asked == Asked::Silent) {
                // Connected, but no answer: stopped, or hung. If it was on its way out, its lock
                // is free now.
                if (tryLock())
                    return {};
                break;
            }
        }
        if (deadline.hasExpired())
            break;
        QThread::msleep(static_cast<unsigned long>(
            std::min<qint64>(kRetryInterval.count(), deadline.remainingTime())));
    }
    if (localHolder == 0)
        return {.claim = Claim::OtherMachine, .host = holder.host, .pid = holder.pid};
    if (knownSummora)
        return {.claim = Claim::OtherSilent, .pid = localHolder};
    return {.claim = Claim::OtherProgram, .pid = localHolder, .program = programName(localHolder)};
}

InstanceGuard::Holder InstanceGuard::readHolder() const
{
    char buffer[kLineLimit];
    const ssize_t got = ::pread(m_lockFd, buffer, sizeof buffer, 0);
    if (got <= 0)
        return {};
    const QList<QByteArray> words =
        QByteArray(buffer, static_cast<qsizetype>(got)).simplified().split(' ');
    if (words.size() != 2)
        return {};
    bool number = false;
    const qint64 pid = words.at(1).toLongLong(&number);
    if (!number || pid <= 0)
        return {};
    return {QString::fromUtf8(words.at(0)), pid};
}

bool InstanceGuard::tryLock()
{
    if (::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0)
        return false;
    m_locked = true;
    writeHolder();
    listen();
    return true;
}

void InstanceGuard::writeHolder()
{
    const QByteArray line =
        thisHost().toUtf8() + ' ' + QByteArray::number(static_cast<qint64>(::getpid())) + '\n';
    // A holder that cannot say who it is still holds the lock: a second start then finds a
    // summora that does not answer, or one on another machine.
    if (::ftruncate(m_lockFd, 0) != 0)
        return;
    if (::pwrite(m_lockFd, line.constData(), static_cast<size_t>(line.size()), 0) != line.size())
        return;
    // Another machine reads it through its own copy of the file.
    ::fsync(m_lockFd);
}

QByteArray InstanceGuard::raiseRequest(const ActivationToken &token)
{
    QByteArray request = kRaise;
    if (!token.xdgActivation.isEmpty())
        request += ' ' + kXdgActivationField + '=' + token.xdgActivation.toPercentEncoding();
    if (!token.startupId.isEmpty())
        request += ' ' + kStartupIdField + '=' + token.startupId.toPercentEncoding();
    if (request.size() >= kLineLimit)
        request = kRaise;
    return request + '\n';
}

std::optional<ActivationToken> InstanceGuard::parseRaiseRequest(const QByteArray &line)
{
    const QList<QByteArray> words = line.split(' ');
    if (words.first() != kRaise)
        return std::nullopt;
    ActivationToken token;
    for (const QByteArray &word : words.mid(1)) {
        const qsizetype equals = word.indexOf('=');
        if (equals <= 0)
            continue;
        const QByteArray value = QByteArray::fromPercentEncoding(word.mid(equals + 1));
        // A value goes into the environment: no NUL byte, line break or other control.
        if (std::any_of(value.cbegin(), value.cend(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
            continue;
        const QByteArray field = word.left(equals);
        if (field == kXdgActivationField)
            token.xdgActivation = value;
        else if (field == kStartupIdField)
            token.startupId = value;
    }
    return token;
}

InstanceGuard::Asked InstanceGuard::askToRaise(const QByteArray &request,
                                               const QDeadlineTimer &deadline) const
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Asked::NobodyListens;
    const auto closed = [fd](Asked asked) {
        ::close(fd);
        return asked;
    };
    // A first that is stopped accepts nothing: once its queue of connections is full, a
    // connect waits for room. It waits no longer than the answer is waited for.
    const qint64 leftMs = std::max<qint64>(deadline.remainingTime(), 1);
    const timeval limit{.tv_sec = leftMs / 1000, .tv_usec = (leftMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    sockaddr_un address{};
    const socklen_t size = socketAddress(m_address, address);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), size) != 0)
        return closed(errno == EAGAIN ? Asked::Silent : Asked::NobodyListens);
    if (!peerIsThisUser(fd))
        return closed(Asked::Silent);
    if (::send(fd, request.constData(), static_cast<size_t>(request.size()), MSG_NOSIGNAL) !=
        request.size())
        return closed(Asked::Silent);
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < kLineLimit) {
        pollfd readable{fd, POLLIN, 0};
        const int ready = ::poll(&readable, 1, static_cast<int>(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return closed(Asked::Silent);
        char buffer[64];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        // Closed before a whole answer: what was asked is not done. (A first that closes with
        // the request partly unread resets the connection.)
        if (got == 0 || (got < 0 && errno == ECONNRESET))
            return closed(answer.isEmpty() ? Asked::Refused : Asked::Silent);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return closed(Asked::Silent);
        answer.append(buffer, got);
    }
    return closed(answer == kRaised ? Asked::Raised : Asked::Silent);
}

void InstanceGuard::listen()
{
    m_serverFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_serverFd < 0)
        return;
    sockaddr_un address{};
    const socklen_t size = socketAddress(m_address, address);
    // Should another program squat the name, a second start finds this one silent and says so;
    // the lock still keeps it from touching the files.
    if (::bind(m_serverFd, reinterpret_cast<const sockaddr *>(&address), size) != 0 ||
        ::listen(m_serverFd, 8) != 0) {
        ::close(m_serverFd);
        m_serverFd = -1;
        return;
    }
    m_server = new QSocketNotifier(m_serverFd, QSocketNotifier::Read, this);
    connect(m_server, &QSocketNotifier::activated, this, &InstanceGuard::acceptConnections);
}

void InstanceGuard::acceptConnections()
{
    for (;;) {
        const int fd = ::accept4(m_serverFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        if (!peerIsThisUser(fd)) {
            ::close(fd);
            continue;
        }
        new Connection(fd, this);
    }
}
