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
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <utility>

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
// A second start sends its line as soon as it is connected: a connection that has sent none
// within this is let go, and so is the oldest when there are this many, so that connections
// left open cannot take every file this program may open.
constexpr std::chrono::milliseconds kConnectionLimit{2000};
constexpr qsizetype kMaxConnections = 16;
// When accept() fails (no file or memory left), the connection stays queued and the socket
// stays readable: it is tried again after this pause, not at once and for ever.
constexpr std::chrono::milliseconds kAcceptPause{200};

// The name a process of this machine runs under, from /proc.
QString programName(qint64 pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(comm.readAll()).trimmed();
}

// The process at the other end of a connected socket, as the kernel knows it.
std::optional<InstanceGuard::Peer> peerOf(int fd)
{
    struct ucred peer {};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return std::nullopt;
    return InstanceGuard::Peer{peer.pid, peer.uid};
}

// The same, named.
std::optional<InstanceGuard::Peer> namedPeerOf(int fd)
{
    std::optional<InstanceGuard::Peer> peer = peerOf(fd);
    if (peer && peer->pid > 0)
        peer->program = programName(peer->pid);
    return peer;
}

// Only a program of the same user may ask, or answer: an abstract socket name is open to every
// user of the machine.
bool peerIsThisUser(int fd)
{
    const auto peer = peerOf(fd);
    return peer && peer->uid == ::geteuid();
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

}  // namespace

// One second start asking: its line is read as it comes, answered, and the connection closed;
// one that says nothing in time is closed too.
class InstanceGuard::Connection : public QObject {
public:
    Connection(int fd, InstanceGuard *guard)
        : QObject(guard), m_guard(guard), m_fd(fd), m_notifier(fd, QSocketNotifier::Read, this)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this] { read(m_guard); });
        m_limit.setSingleShot(true);
        connect(&m_limit, &QTimer::timeout, this, &Connection::finish);
        m_limit.start(kConnectionLimit);
        guard->m_connections.append(this);
    }
    ~Connection() override
    {
        m_guard->m_connections.removeOne(this);
        ::close(m_fd);
    }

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
        m_limit.stop();
        deleteLater();
    }

    InstanceGuard *m_guard;
    int m_fd;
    QSocketNotifier m_notifier;
    QTimer m_limit;
    QByteArray m_line;
};

InstanceGuard::InstanceGuard(QObject *parent) : QObject(parent) {}

InstanceGuard::~InstanceGuard()
{
    // Before the list they take themselves out of goes.
    qDeleteAll(std::exchange(m_connections, {}));
    if (m_serverFd >= 0)
        ::close(m_serverFd);
    if (m_lockFd >= 0)
        ::close(m_lockFd);  // lets go of the lock
}

InstanceGuard::Result InstanceGuard::claim(const QString &folder, const ActivationToken &token,
                                           std::chrono::milliseconds answerLimit)
{
    if (m_locked)
        return ours();
    if (auto problem = SafeFile::createFolder(folder))
        return {.claim = Claim::FolderProblem, .problem = problem};
    // A folder of another user's, or one others may change, is said so before anything is put
    // in it.
    if (auto problem = SafeFile::checkFolder(folder))
        return {.claim = Claim::FolderProblem, .problem = problem};
    const QString path = folder + u'/' + DataDirectory::kLockFile;
    const QByteArray name = QFile::encodeName(path);
    if (m_lockFd < 0) {
        // Opened for writing: an NFS server grants an exclusive lock only on such a file. A link
        // in its place is not followed.
        m_lockFd = ::open(name.constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
        if (m_lockFd < 0 && errno == EROFS) {
            // Where nothing can be written, a second program cannot harm the files either: this
            // one only reads them. The lock of a lock file that is there still brings a running
            // one forward.
            m_readOnly = true;
            m_lockFd =
                ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (m_lockFd < 0 && errno == ENOENT)
                return ours();
        }
        if (m_lockFd < 0) {
            const int error = errno;
            using Access = FileProblem::Access;
            FileProblem problem{path, FileProblem::NotWritten{error}};
            if (error == ELOOP || error == EISDIR) {
                problem.kind = FileProblem::NotRegular{
                    error == EISDIR ? FileProblem::FileType::Folder : FileProblem::FileType::Other,
                    Access::Write};
            }
            // A link that leads back to itself, however many links round.
            struct stat target {};
            if (error == ELOOP && ::stat(name.constData(), &target) != 0 && errno == ELOOP)
                problem.kind = FileProblem::LinkLoop{Access::Write};
            return {.claim = Claim::FolderProblem, .problem = problem};
        }
    }
    struct stat st {};
    if (::fstat(m_lockFd, &st) != 0 || !S_ISREG(st.st_mode)) {
        return {.claim = Claim::FolderProblem,
                .problem = FileProblem{path, FileProblem::NotRegular{FileProblem::FileType::Other,
                                                                     FileProblem::Access::Write}}};
    }
    // The holder's line would overwrite the file's other names too.
    if (st.st_nlink > 1) {
        return {.claim = Claim::FolderProblem,
                .problem =
                    FileProblem{path, FileProblem::HardLinked{static_cast<unsigned>(st.st_nlink)}}};
    }
    // The lock file itself, whatever path leads to it.
    m_address = QStringLiteral("summora-%1-%2-%3")
                    .arg(::geteuid())
                    .arg(static_cast<qulonglong>(st.st_dev))
                    .arg(static_cast<qulonglong>(st.st_ino))
                    .toLatin1();

    const QDeadlineTimer deadline(answerLimit, Qt::PreciseTimer);
    const QByteArray request = raiseRequest(token);
    const QByteArray bareRequest = kRaise + '\n';
    Holder holder;
    qint64 localHolder = 0;
    qint64 answeringHolder = 0;  // the holder, found listening on the name
    bool knownSummora = false;
    for (;;) {
        if (tryLock())
            return ours();
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // A read-only lock file some file systems will not lock: nothing can be written, so
            // nothing needs it.
            if (m_readOnly)
                return ours();
            return {.claim = Claim::FolderProblem,
                    .problem = FileProblem{path, FileProblem::NotLocked{errno}}};
        }
        holder = readHolder();
        localHolder = SafeFile::lockHolder(m_lockFd).value_or(0);
        const bool thisMachine = holder.host == thisHost();
        // The holder writes its name and process into the file right after it locks it.
        knownSummora =
            knownSummora || (localHolder != 0 && thisMachine && holder.pid == localHolder);
        // Asked first, whatever /proc/locks shows; where it shows no holder, the lock file's
        // process of this machine is the holder that may answer.
        const qint64 expected = localHolder != 0 ? localHolder : (thisMachine ? holder.pid : 0);
        Answer answer = askToRaise(request, deadline, expected);
        // A first of an earlier version closes at a request with a token: it is asked again
        // without one, and comes forward where the window system lets it.
        if (answer.asked == Asked::Refused && request != bareRequest)
            answer = askToRaise(bareRequest, deadline, expected);
        if (answer.asked == Asked::Raised)
            return {.claim = Claim::RaisedOther};
        if (answer.asked == Asked::NameTaken) {
            if (knownSummora)
                return {.claim = Claim::NameTaken, .pid = expected, .nameTakenBy = answer.peer};
            break;
        }
        if (answer.asked == Asked::Refused || answer.asked == Asked::Silent) {
            // Connected, but no answer: stopped, or hung. What took the connection on the name
            // is the holder, and so a summora (which writes no line where its disk is full).
            if (answer.peer.pid != 0) {
                answeringHolder = answer.peer.pid;
                knownSummora = true;
            }
            // If it was on its way out, its lock is free now.
            if (tryLock())
                return ours();
            break;
        }
        // Nobody listens: not held on this machine, but by a summora on another one that shares
        // the folder; or a first still on its way up, which listens once it has the lock.
        if (localHolder == 0 && !holder.host.isEmpty() && !thisMachine)
            return {.claim = Claim::OtherMachine, .host = holder.host, .pid = holder.pid};
        if (deadline.hasExpired())
            break;
        QThread::msleep(static_cast<unsigned long>(
            std::min<qint64>(kRetryInterval.count(), deadline.remainingTime())));
    }
    const qint64 pid = localHolder != 0 ? localHolder : answeringHolder;
    if (pid == 0)
        return {.claim = Claim::OtherMachine, .host = holder.host, .pid = holder.pid};
    if (knownSummora)
        return {.claim = Claim::OtherSilent, .pid = pid};
    return {.claim = Claim::OtherProgram, .pid = pid, .program = programName(pid)};
}

InstanceGuard::Result InstanceGuard::ours() const
{
    return {.readOnly = m_readOnly, .nameTakenBy = m_nameTakenBy};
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
    if (m_readOnly)
        return;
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

InstanceGuard::Answer InstanceGuard::askToRaise(const QByteArray &request,
                                                const QDeadlineTimer &deadline, qint64 holder) const
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {};
    Answer answer;
    const auto closed = [fd, &answer](Asked asked) {
        ::close(fd);
        answer.asked = asked;
        return answer;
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
    // The name can be taken by any program, another user's too: only the lock's holder is
    // asked, and the request with its token goes to nobody else.
    const std::optional<Peer> peer = namedPeerOf(fd);
    if (!peer)
        return closed(Asked::Silent);
    answer.peer = *peer;
    if (peer->uid != ::geteuid() || (holder != 0 && peer->pid != holder))
        return closed(Asked::NameTaken);
    if (::send(fd, request.constData(), static_cast<size_t>(request.size()), MSG_NOSIGNAL) !=
        request.size())
        return closed(Asked::Silent);
    QByteArray said;
    while (!said.contains('\n') && said.size() < kLineLimit) {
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
            return closed(said.isEmpty() ? Asked::Refused : Asked::Silent);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return closed(Asked::Silent);
        said.append(buffer, got);
    }
    return closed(said == kRaised ? Asked::Raised : Asked::Silent);
}

void InstanceGuard::listen()
{
    m_serverFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_serverFd < 0)
        return;
    sockaddr_un address{};
    const socklen_t size = socketAddress(m_address, address);
    if (::bind(m_serverFd, reinterpret_cast<const sockaddr *>(&address), size) != 0 ||
        ::listen(m_serverFd, 8) != 0) {
        const int error = errno;
        ::close(m_serverFd);
        m_serverFd = -1;
        // Another program took the name (any user can, who knows the lock file's inode): no
        // second start can bring this one forward, and a second start is told so. Who took it
        // is what takes a connection there. The lock still keeps others from the files.
        if (error == EADDRINUSE) {
            m_nameTakenBy = Peer{};
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (fd >= 0) {
                if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), size) == 0)
                    m_nameTakenBy = namedPeerOf(fd).value_or(Peer{});
                ::close(fd);
            }
        }
        return;
    }
    m_server = new QSocketNotifier(m_serverFd, QSocketNotifier::Read, this);
    connect(m_server, &QSocketNotifier::activated, this, &InstanceGuard::acceptConnections);
}

void InstanceGuard::acceptConnections()
{
    for (;;) {
        const int fd = ::accept4(m_serverFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                pauseAccepting();
            return;
        }
        if (!peerIsThisUser(fd)) {
            ::close(fd);
            continue;
        }
        // The newest is the one a second start is waiting on.
        if (m_connections.size() >= kMaxConnections)
            delete m_connections.constFirst();
        new Connection(fd, this);
    }
}

void InstanceGuard::pauseAccepting()
{
    m_server->setEnabled(false);
    QTimer::singleShot(kAcceptPause, m_server, [server = m_server] { server->setEnabled(true); });
}
