// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <ctime>

namespace SafeFile {

namespace {

constexpr mode_t kOwnerOnlyFile = 0600;
constexpr mode_t kOwnerOnlyFolder = 0700;
constexpr int kTemporaryNameAttempts = 16;
constexpr int kRandomLetters = 6;

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor() { reset(); }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    // Gives the descriptor up without closing it.
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    // Closes now, reporting whether the last of the data reached the file system.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

FileProblem readProblem(const QString &path, int error)
{
    if (error == ENOENT)
        return {path, FileProblem::Missing{}};
    return {path, FileProblem::Unreadable{error}};
}

FileProblem writeProblem(const QString &path, int error)
{
    return {path, FileProblem::NotWritten{error}};
}

FileProblem::FileType typeOf(mode_t mode)
{
    using Type = FileProblem::FileType;
    if (S_ISREG(mode))
        return Type::RegularFile;
    if (S_ISDIR(mode))
        return Type::Folder;
    if (S_ISFIFO(mode))
        return Type::NamedPipe;
    if (S_ISCHR(mode))
        return Type::CharacterDevice;
    if (S_ISBLK(mode))
        return Type::BlockDevice;
    if (S_ISSOCK(mode))
        return Type::Socket;
    return Type::Other;
}

FileProblem notRegularProblem(const QString &path, mode_t mode, FileProblem::Access access)
{
    return {path, FileProblem::NotRegular{typeOf(mode), access}};
}

FileProblem tooLargeProblem(const QString &path)
{
    return {path, FileProblem::TooLarge{}};
}

FileProblem limitProblem(const QString &path)
{
    return {path, FileProblem::LimitReached{}};
}

bool safeFolder(const struct stat &folder)
{
    return (folder.st_uid == ::geteuid() || folder.st_uid == 0) &&
           (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// A data file may be a symbolic link (to a file kept in a synchronised folder, say), but only to
// a file of the user's own, that nobody else may change, in a folder that nobody but its owner
// (or root) may change: the files decide whom summora-notify dials, and the data folder's own
// check would be worth nothing if its files led to something other users can write to. A link
// that leads nowhere is never written through: what it would create lies outside the folder.
std::optional<FileProblem> unsafeLink(const QString &path, FileProblem::Access access)
{
    struct stat link {};
    if (::lstat(encoded(path).constData(), &link) != 0 || !S_ISLNK(link.st_mode))
        return std::nullopt;
    const QFileInfo info(path);
    // Where the link leads, also when nothing is there.
    QString target = info.canonicalFilePath();
    if (target.isEmpty()) {
        const QFileInfo leadsTo(info.symLinkTarget());
        const QString folder = QFileInfo(leadsTo.absolutePath()).canonicalFilePath();
        target = folder.isEmpty() ? leadsTo.absoluteFilePath()
                                  : folder + QLatin1Char('/') + leadsTo.fileName();
    }
    const FileProblem found{path, FileProblem::UnsafeLink{target, access}};
    struct stat file {};
    if (::stat(encoded(path).constData(), &file) != 0) {
        if (errno != ENOENT && errno != ENOTDIR && errno != ELOOP)
            return std::nullopt;  // the open says what is wrong
        if (errno == ELOOP)
            return FileProblem{path, FileProblem::LinkLoop{access}};
        return FileProblem{path, FileProblem::DanglingLink{target, access}};
    }
    // Something other than a file: opening it says what it is.
    if (!S_ISREG(file.st_mode))
        return std::nullopt;
    if (file.st_uid != ::geteuid() || (file.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return found;
    struct stat folder {};
    if (::stat(encoded(QFileInfo(target).absolutePath()).constData(), &folder) != 0 ||
        !safeFolder(folder))
        return found;
    return std::nullopt;
}

// Writes every byte, going on after a signal or a short write. False with errno set otherwise.
bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

int syncFile(int fd)
{
    while (::fsync(fd) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

// The file a path names: a symbolic link is followed, so that the link stays and its target
// gets the new contents.
QString linkTarget(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

QString randomLetters()
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // One draw from the system's source gives all six letters (62^6 < 2^36); the generator that
    // global() seeds would cost more to set up than the name is worth.
    quint64 draw = QRandomGenerator::system()->generate64();
    QString letters;
    for (int i = 0; i < kRandomLetters; ++i) {
        letters += QLatin1Char(kLetters[draw % 62]);
        draw /= 62;
    }
    return letters;
}

// ".pagerfile.dzr.Ab12Cd.tmp" beside "pagerfile.dzr": a hidden name with a fixed suffix, which
// no person gives a file, so that the start's clean-up can never take a file of the user's for
// a leftover.
constexpr char kTemporarySuffix[] = ".tmp";

QString temporaryPath(const QString &target, const QString &letters)
{
    const QFileInfo info(target);
    return info.path() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') + letters +
           QLatin1String(kTemporarySuffix);
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// flock(), gone on with after a signal: 0, or the error.
int lockFile(int fd, int operation)
{
    while (::flock(fd, operation) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

// Interrupts a wait for a lock: a real-time signal, caught by a handler that does nothing and
// without SA_RESTART, so that the waiting flock() returns EINTR.
const int kLockTimeoutSignal = SIGRTMIN + 1;
// How soon the signal comes again when the wait has not ended at its deadline.
constexpr std::chrono::milliseconds kLockTimeoutRepeat{10};

void onLockTimeout(int) {}

bool lockTimeoutHandled()
{
    static const bool handled = [] {
        struct sigaction action {};
        action.sa_handler = onLockTimeout;
        sigemptyset(&action.sa_mask);
        return ::sigaction(kLockTimeoutSignal, &action, nullptr) == 0;
    }();
    return handled;
}

}  // namespace

int lockWithin(int fd, std::chrono::milliseconds wait, int operation, const std::atomic<bool> *stop)
{
    if (const int error = lockFile(fd, operation | LOCK_NB); error != EWOULDBLOCK)
        return error;
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = kLockTimeoutSignal;
    event._sigev_un._tid = ::gettid();  // sigev_notify_thread_id, which glibc does not name
    timer_t timer{};
    if (!lockTimeoutHandled() || ::timer_create(CLOCK_MONOTONIC, &event, &timer) != 0)
        return EWOULDBLOCK;
    const QDeadlineTimer deadline(wait, Qt::PreciseTimer);
    int error = EWOULDBLOCK;
    while (!deadline.hasExpired()) {
        if (stop && stop->load()) {
            error = ECANCELED;
            break;
        }
        const qint64 left = std::max<qint64>(deadline.remainingTimeNSecs(), 1);
        // At the deadline, and again and again after it: a signal that comes before flock()
        // blocks (the thread set aside between the two calls) interrupts nothing, and without
        // the next one the wait would have no end. Without the timer, no wait at all.
        itimerspec ticks{};
        ticks.it_value.tv_sec = static_cast<time_t>(left / 1000000000);
        ticks.it_value.tv_nsec = static_cast<long>(left % 1000000000);
        ticks.it_interval.tv_nsec =
            static_cast<long>(std::chrono::nanoseconds(kLockTimeoutRepeat).count());
        if (::timer_settime(timer, 0, &ticks, nullptr) != 0)
            break;
        if (::flock(fd, operation) == 0) {
            error = 0;
            break;
        }
        if (errno != EINTR) {
            error = errno;
            break;
        }
    }
    ::timer_delete(timer);
    return error;
}

void interruptLockWait(pthread_t thread)
{
    if (lockTimeoutHandled())
        ::pthread_kill(thread, kLockTimeoutSignal);
}

namespace {

// A new temporary file beside target, locked for as long as it is open, so that
// removeStrayTemporaries() can tell it from one a dead program left behind.
struct Temporary {
    QString path;
    Descriptor fd;
    int error = 0;
};

void createTemporary(const QString &target, Temporary &temporary)
{
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporary.path = temporaryPath(target, randomLetters());
        const QByteArray name = encoded(temporary.path);
        temporary.fd.reset(::open(name.constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                                  kOwnerOnlyFile));
        if (!temporary.fd.valid()) {
            if (errno == EEXIST || errno == EINTR)
                continue;
            temporary.error = errno;
            return;
        }
        // Where the file system cannot lock, no clean-up can lock the file either, and so none
        // removes it.
        if (const int error = lockFile(temporary.fd.get(), LOCK_EX);
            error != 0 && !cannotLock(error)) {
            temporary.error = error;
            temporary.fd.reset();
            ::unlink(name.constData());
            return;
        }
        struct stat opened {};
        struct stat named {};
        // Between the open and the lock a start-up clean-up may have taken the file for a
        // leftover and removed it: then the name no longer leads to this file.
        if (::fstat(temporary.fd.get(), &opened) == 0 && ::lstat(name.constData(), &named) == 0 &&
            sameFile(opened, named))
            return;
        temporary.fd.reset();
    }
    temporary.error = EEXIST;
}

void syncFolder(const QString &folder)
{
    // Makes the rename itself last through a power loss; where a file system cannot, the
    // replace is still atomic.
    const Descriptor fd(::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        syncFile(fd.get());
}

// Exactly the names temporaryPath() gives for one of the data files.
QRegularExpression temporaryName(const QStringList &dataFiles)
{
    QStringList names;
    for (const QString &name : dataFiles)
        names.append(QRegularExpression::escape(name));
    // The data file's own name may be spelled in any case (a folder copied from another system
    // may hold Pagerfile.dzr); the rest is exactly as written.
    return QRegularExpression(
        QStringLiteral("^\\.(?i:%1)\\.[A-Za-z0-9]{%2}%3$")
            .arg(names.join(u'|'))
            .arg(kRandomLetters)
            .arg(QRegularExpression::escape(QString::fromLatin1(kTemporarySuffix))));
}

// Opens a data file for writing, created (owner only) when missing, with the extra open flags
// given: the descriptor and what it is, or the problem with what stands in the file's place. It
// is opened for writing also where it is only locked: an NFS server grants an exclusive lock
// only on such a file.
std::optional<FileProblem> openForWriting(const QString &path, int flags, Descriptor &fd,
                                          struct stat &st)
{
    if (auto problem = unsafeLink(path, FileProblem::Access::Write))
        return problem;
    fd.reset(::open(encoded(path).constData(),
                    O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags, kOwnerOnlyFile));
    if (!fd.valid()) {
        // A folder in the file's place is named as what it is, as a read names it.
        if (errno == EISDIR)
            return notRegularProblem(path, S_IFDIR, FileProblem::Access::Write);
        return writeProblem(path, errno);
    }
    if (::fstat(fd.get(), &st) != 0)
        return writeProblem(path, errno);
    if (!S_ISREG(st.st_mode))
        return notRegularProblem(path, st.st_mode, FileProblem::Access::Write);
    return std::nullopt;
}

}  // namespace

bool cannotLock(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL;
}

FileProblem unreadable(const QString &path, int error)
{
    return readProblem(path, error);
}

Contents read(const QString &path)
{
    Contents contents;
    if (auto problem = unsafeLink(path, FileProblem::Access::Read)) {
        contents.problem = problem;
        return contents;
    }
    // O_NONBLOCK: a named pipe in a data file's place must not stop the program in open().
    const Descriptor fd(
        ::open(encoded(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) {
        contents.problem = readProblem(path, errno);
        return contents;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        contents.problem = readProblem(path, errno);
        return contents;
    }
    if (!S_ISREG(st.st_mode)) {
        contents.problem = notRegularProblem(path, st.st_mode, FileProblem::Access::Read);
        return contents;
    }
    if (st.st_size > kMaxBytes) {
        contents.problem = tooLargeProblem(path);
        return contents;
    }
    // The file may grow while it is read: never take more than one byte beyond the limit.
    contents.bytes.resize(static_cast<qsizetype>(st.st_size) + 1);
    qsizetype got = 0;
    for (;;) {
        if (got == contents.bytes.size()) {
            if (got > kMaxBytes) {
                contents.bytes.clear();
                contents.problem = tooLargeProblem(path);
                return contents;
            }
            contents.bytes.resize(qMin<qsizetype>(got * 2 + 4096, kMaxBytes + 1));
        }
        const ssize_t n = ::read(fd.get(), contents.bytes.data() + got,
                                 static_cast<size_t>(contents.bytes.size() - got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            contents.bytes.clear();
            contents.problem = readProblem(path, errno);
            return contents;
        }
        if (n == 0)
            break;
        got += n;
    }
    contents.bytes.resize(got);
    return contents;
}

std::optional<FileProblem> replace(const QString &path, const QByteArray &bytes)
{
    // No write may make a file that the next read refuses.
    if (bytes.size() > kMaxBytes)
        return limitProblem(path);
    if (auto problem = unsafeLink(path, FileProblem::Access::Write))
        return problem;
    const QString target = linkTarget(path);
    const QByteArray targetName = encoded(target);
    struct stat old {};
    const bool existed = ::lstat(targetName.constData(), &old) == 0;
    if (existed && !S_ISREG(old.st_mode))
        return notRegularProblem(path, old.st_mode, FileProblem::Access::Write);

    Temporary temporary;
    createTemporary(target, temporary);
    if (!temporary.fd.valid())
        return writeProblem(path, temporary.error);
    const QByteArray temporaryName = encoded(temporary.path);
    const auto giveUp = [&](int error) {
        ::unlink(temporaryName.constData());
        return writeProblem(path, error);
    };

    if (!writeAll(temporary.fd.get(), bytes))
        return giveUp(errno);
    if (existed && ::fchmod(temporary.fd.get(), old.st_mode & 07777) != 0)
        return giveUp(errno);
    // Some file systems report a full disk only when the data is pushed out.
    if (const int error = syncFile(temporary.fd.get()))
        return giveUp(error);
    if (::rename(temporaryName.constData(), targetName.constData()) != 0)
        return giveUp(errno);
    // The lock is released only now, after the file has its final name.
    temporary.fd.close();
    syncFolder(QFileInfo(target).absolutePath());
    return std::nullopt;
}

std::optional<FileProblem> append(const QString &path, const QByteArray &bytes)
{
    Descriptor fd;
    struct stat st {};
    if (auto problem = openForWriting(path, O_APPEND, fd, st))
        return problem;

    QByteArray record = bytes;
    // A hand-edited file may lack its final line end; the new record must not join that line.
    char last = '\n';
    if (st.st_size > 0 && ::pread(fd.get(), &last, 1, st.st_size - 1) == 1 && last != '\n' &&
        last != '\r')
        record.prepend("\r\n");
    // No write may make a file that the next read refuses.
    if (st.st_size + record.size() > kMaxBytes)
        return limitProblem(path);

    if (!writeAll(fd.get(), record) || syncFile(fd.get()) != 0) {
        const int error = errno;
        // No half record may stay behind: it would make the next start fail.
        while (::ftruncate(fd.get(), st.st_size) != 0 && errno == EINTR) {
        }
        return writeProblem(path, error);
    }
    return std::nullopt;
}

HeldTemporary createHeldTemporary(const QString &target)
{
    Temporary temporary;
    createTemporary(target, temporary);
    HeldTemporary held;
    held.path = temporary.path;
    held.error = temporary.error;
    if (temporary.error == 0)
        held.fd = temporary.fd.release();
    return held;
}

FileLock::FileLock(const QString &path, std::chrono::milliseconds wait)
{
    const QByteArray name = encoded(path);
    const QDeadlineTimer deadline(wait, Qt::PreciseTimer);
    for (;;) {
        Descriptor fd;
        struct stat opened {};
        if ((m_problem = openForWriting(path, 0, fd, opened)))
            return;
        const int error = lockWithin(
            fd.get(),
            std::chrono::ceil<std::chrono::milliseconds>(
                std::chrono::nanoseconds(std::max<qint64>(deadline.remainingTimeNSecs(), 0))),
            LOCK_EX);
        if (error == 0) {
            // The holder before may have replaced the file: then its old self is locked, which
            // nobody uses any more, and the file the path names now is locked instead.
            struct stat named {};
            if (::stat(name.constData(), &named) == 0 && sameFile(opened, named)) {
                m_fd = fd.release();
                return;
            }
            continue;
        }
        if (error == EWOULDBLOCK)
            m_problem = {path, FileProblem::Locked{lockHolder(fd.get()).value_or(0)}};
        else
            m_problem = {path, FileProblem::NotLocked{error}};
        return;
    }
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

namespace {

// A file of /proc, read whole: it has no size, so QFile::atEnd() would be true from the start.
QByteArray procFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A path of /proc/self/mountinfo, where a space, tab, line break or backslash is written as a
// backslash and three octal digits.
QByteArray unescapedMountPath(const QByteArray &field)
{
    QByteArray path;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field.at(i) == '\\' && i + 3 < field.size()) {
            bool octal = false;
            const int c = field.mid(i + 1, 3).toInt(&octal, 8);
            if (octal) {
                path += static_cast<char>(c);
                i += 3;
                continue;
            }
        }
        path += field.at(i);
    }
    return path;
}

}  // namespace

std::optional<Mount> mountOf(int fd)
{
    // "mnt_id:\t42" among the descriptor's details names its mount.
    QByteArray mountId;
    for (const QByteArray &line :
         procFile(QStringLiteral("/proc/self/fdinfo/%1").arg(fd)).split('\n')) {
        if (line.startsWith("mnt_id:"))
            mountId = line.mid(7).trimmed();
    }
    if (mountId.isEmpty())
        return std::nullopt;
    // "42 29 0:44 / /home rw,relatime - btrfs /dev/sda2 rw": the mount's number, its parent's,
    // its device as major:minor (decimal), the folder mounted, and the mount point.
    for (const QByteArray &line : procFile(QStringLiteral("/proc/self/mountinfo")).split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 5 || fields.at(0) != mountId)
            continue;
        const QList<QByteArray> device = fields.at(2).split(':');
        bool majorRead = false;
        bool minorRead = false;
        const unsigned majorNumber = device.value(0).toUInt(&majorRead);
        const unsigned minorNumber = device.value(1).toUInt(&minorRead);
        if (device.size() != 2 || !majorRead || !minorRead)
            return std::nullopt;
        return Mount{makedev(majorNumber, minorNumber),
                     QFile::decodeName(unescapedMountPath(fields.at(4)))};
    }
    return std::nullopt;
}

std::optional<Mount> mountOf(const QString &path)
{
    const Descriptor fd(::open(encoded(path).constData(), O_PATH | O_CLOEXEC));
    return fd.valid() ? mountOf(fd.get()) : std::nullopt;
}

std::optional<qint64> lockHolder(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF": the process, then the file as
    // major:minor (hexadecimal) and inode. A process waiting for the lock has "->" before FLOCK.
    // The device is the file system's own, which is not always the one stat() gives the file:
    // on btrfs each subvolume has a device of its own, and on overlayfs a file may show the
    // device of the layer it comes from. The mount's device is the file system's.
    const auto lockedFile = [&](dev_t device) {
        return QByteArray::number(major(device), 16).rightJustified(2, '0') + ':' +
               QByteArray::number(minor(device), 16).rightJustified(2, '0') + ':' +
               QByteArray::number(static_cast<qulonglong>(st.st_ino));
    };
    QList<QByteArray> files{lockedFile(st.st_dev)};
    if (const std::optional<Mount> mount = mountOf(fd); mount && mount->device != st.st_dev)
        files.append(lockedFile(mount->device));
    const QList<QByteArray> lines = procFile(QStringLiteral("/proc/locks")).split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields.at(1) != "FLOCK")
            continue;
        if (!files.contains(fields.at(5)))
            continue;
        bool number = false;
        const qint64 pid = fields.at(4).toLongLong(&number);
        if (number && pid > 0)
            return pid;
    }
    return std::nullopt;
}

std::optional<FileProblem> remove(const QString &path)
{
    if (::unlink(encoded(path).constData()) == 0 || errno == ENOENT)
        return std::nullopt;
    return writeProblem(path, errno);
}

void removeStrayTemporaries(const QString &folder, const QStringList &dataFiles)
{
    const QDir dir(folder);
    const QRegularExpression leftover = temporaryName(dataFiles);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (!leftover.match(entry).hasMatch())
            continue;
        const QByteArray name = encoded(dir.filePath(entry));
        // Opened for writing, as an NFS server wants it for an exclusive lock.
        const Descriptor fd(
            ::open(name.constData(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
        struct stat st {};
        if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        // A replace in progress holds its lock; only a dead program's file can be locked here.
        // Where nothing can be locked, nothing is taken for a leftover.
        if (lockFile(fd.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlink(name.constData());
    }
}

std::optional<FileProblem> checkFolder(const QString &folder)
{
    struct stat st {};
    if (::stat(encoded(folder).constData(), &st) != 0) {
        if (errno == ENOENT)
            return FileProblem{folder, FileProblem::FolderMissing{}};
        return FileProblem{folder, FileProblem::FolderUnreadable{errno}};
    }
    if (!S_ISDIR(st.st_mode))
        return FileProblem{folder, FileProblem::NotAFolder{typeOf(st.st_mode)}};
    if (st.st_uid != ::geteuid())
        return FileProblem{folder, FileProblem::ForeignOwner{st.st_uid}};
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return FileProblem{folder, FileProblem::OpenToOthers{st.st_mode & 07777}};
    return std::nullopt;
}

std::optional<FileProblem> createFolder(const QString &folder)
{
    const auto cannot = [&](int error) {
        return FileProblem{folder, FileProblem::FolderNotCreated{error}};
    };
    if (!QDir().mkpath(QFileInfo(folder).absolutePath()))
        return cannot(errno != 0 ? errno : EACCES);
    if (::mkdir(encoded(folder).constData(), kOwnerOnlyFolder) != 0 && errno != EEXIST)
        return cannot(errno);
    return std::nullopt;
}

}  // namespace SafeFile
