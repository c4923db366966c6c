// SPDX-License-Identifier: GPL-3.0-or-later
#include "modem_port.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>

namespace {

constexpr int kHighestPortNumber = 32767;
// How often open() tries a device that looks free after a failed try.
constexpr int kOpenAttempts = 3;
// Above the kernel's highest process number (PID_MAX_LIMIT): no process has a larger one.
constexpr qint64 kHighestProcessNumber = 4194304;
constexpr qint32 kBaudRate = 9600;
// How long close() waits for output the line has not taken yet. A modem at 9600 baud takes a
// command in a few milliseconds; a port that takes nothing for this long is not going to.
constexpr std::chrono::milliseconds kCloseFlushLimit{500};

// Device numbers of terminals that are no serial line: the virtual consoles tty0 to tty63
// (major 4), and /dev/tty, /dev/console, /dev/ptmx and /dev/ttyprintk (major 5, minors 0-3).
constexpr unsigned kVirtualConsoleMajor = 4;
constexpr unsigned kVirtualConsoleMinors = 64;
constexpr unsigned kSystemTerminalMajor = 5;
constexpr unsigned kSystemTerminalMinors = 4;

const QString kDev = QStringLiteral("/dev/");

// The same terminals by name, so that they are refused even where the node is missing:
// /dev/tty, console, ptmx, pts/ptmx, ttyprintk and the virtual consoles tty0 to tty63.
bool isSystemTerminalName(const QString &path)
{
    if (!path.startsWith(kDev))
        return false;
    const QStringView name = QStringView(path).mid(kDev.size());
    for (const char16_t *system : {u"tty", u"console", u"ptmx", u"pts/ptmx", u"ttyprintk"}) {
        if (name == QStringView(system))
            return true;
    }
    if (!name.startsWith(u"tty"))
        return false;
    // One or two digits, no leading zero: tty05 is not the fifth console's name.
    const QStringView number = name.mid(3);
    if (number.isEmpty() || number.size() > 2 || (number.size() == 2 && number.front() == u'0'))
        return false;
    int console = 0;
    for (const QChar c : number) {
        if (c < u'0' || c > u'9')
            return false;
        console = console * 10 + (c.unicode() - u'0');
    }
    return console < int(kVirtualConsoleMinors);
}

bool isSystemTerminalDevice(dev_t device)
{
    const unsigned majorNumber = major(device);
    const unsigned minorNumber = minor(device);
    return (majorNumber == kVirtualConsoleMajor && minorNumber < kVirtualConsoleMinors) ||
           (majorNumber == kSystemTerminalMajor && minorNumber < kSystemTerminalMinors);
}

// A decimal number, as a port number is typed: a sign, digits, a point and digits, at least one
// digit in all (2, +2, 2., 2.0, .5).
bool isPortNumber(QStringView text)
{
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-'))
        text = text.mid(1);
    bool point = false;
    bool digit = false;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            digit = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

// The path a port text names, from its form alone.
std::optional<QString> pathFor(const QString &portText)
{
    const QString text = portText.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return std::nullopt;
    }

    if (isPortNumber(text)) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok || value < 1 || value >= kHighestPortNumber + 1)
            return std::nullopt;
        const int number = static_cast<int>(std::floor(value));
        return QStringLiteral("/dev/ttyS%1").arg(number - 1);
    }

    if (text.startsWith(QStringLiteral("~/")))
        return QDir::homePath() + text.mid(1);
    if (text.startsWith(u'/'))
        return text;
    // A name under /dev may have folders (serial/by-id/...) but never climb out of /dev.
    const QStringList components = text.split(u'/');
    for (const QString &component : components) {
        if (component.isEmpty() || component == u"." || component == u"..")
            return std::nullopt;
    }
    return kDev + text;
}

// False when the path leads to something that exists and is certainly no serial line.
bool mayBeSerialDevice(const QString &path)
{
    if (isSystemTerminalName(QDir::cleanPath(path)))
        return false;
    const QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty())
        return true;  // missing or out of reach: opening it tells which
    if (isSystemTerminalName(real))
        return false;
    struct stat info {};
    if (::stat(QFile::encodeName(real).constData(), &info) != 0)
        return true;
    if (!S_ISCHR(info.st_mode) || isSystemTerminalDevice(info.st_rdev))
        return false;
    // The kernel files terminals under the tty class; pseudo-terminals are not listed at all.
    const QString subsystem = QFileInfo(QStringLiteral("/sys/dev/char/%1:%2/subsystem")
                                            .arg(major(info.st_rdev))
                                            .arg(minor(info.st_rdev)))
                                  .canonicalFilePath();
    return subsystem.isEmpty() || subsystem.endsWith(QStringLiteral("/tty"));
}

bool processIsAlive(qint64 pid)
{
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// The lock file QSerialPort takes for a device: LCK..<name below /dev, slashes as underscores>
// in the first lock folder that has it or may be written.
QString lockFilePath(const QString &device)
{
    QString name = device.startsWith(kDev) ? device.mid(kDev.size()) : device;
    name.replace(u'/', u'_');
    const QString fileName = QStringLiteral("/LCK..") + name;
    const QStringList folders = {
        QStringLiteral("/var/lock"),
        QStringLiteral("/etc/locks"),
        QStringLiteral("/var/spool/locks"),
        QStringLiteral("/var/spool/uucp"),
        QStringLiteral("/tmp"),
        QStringLiteral("/var/tmp"),
        QStringLiteral("/var/lock/lockdev"),
        QStringLiteral("/run/lock"),
        QStandardPaths::writableLocation(QStandardPaths::TempLocation),
    };
    for (const QString &folder : folders) {
        const QFileInfo info(folder);
        if (info.isReadable() && (QFile::exists(folder + fileName) || info.isWritable()))
            return folder + fileName;
    }
    return {};
}

// What the device's lock file says, looked at when QSerialPort could not take it.
struct LockState {
    enum class Kind {
        None,   // no lock file: whoever held the device has let go
        Held,   // held by a living process (pid, 0 when the file names none yet)
        Stale,  // names a process that no longer runs, and QSerialPort could not remove it
    };
    Kind kind = Kind::None;
    qint64 pid = 0;
    QString path;
};

// The process number on a lock file's first line: Qt's lock files, and the older ASCII ones
// with their leading spaces. 0 when there is none (a file being written, or another form).
qint64 lockFilePid(const char *text, std::size_t size)
{
    std::size_t at = 0;
    while (at < size && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    qint64 pid = 0;
    const std::size_t digitsFrom = at;
    for (; at < size && text[at] >= '0' && text[at] <= '9'; ++at) {
        if (pid > kHighestProcessNumber)
            return 0;
        pid = pid * 10 + (text[at] - '0');
    }
    const bool lineEnds = at < size && (text[at] == '\n' || text[at] == ' ');
    return at > digitsFrom && lineEnds ? pid : 0;
}

LockState lockState(const QString &device)
{
    const QString path = lockFilePath(device);
    if (path.isEmpty())
        return {};
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Gone: the holder let go. Not readable: a holder this user cannot look into.
        return errno == ENOENT ? LockState{} : LockState{LockState::Kind::Held, 0, path};
    }
    char text[32];
    const ssize_t got = ::pread(fd, text, sizeof text, 0);
    // A Qt program holds its lock file with flock for as long as it lives; a lock file that
    // nobody holds so is judged by the process it names.
    const bool heldOpen = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    const qint64 pid = got > 0 ? lockFilePid(text, static_cast<std::size_t>(got)) : 0;
    // A file naming no process yet is one that its taker is writing this very moment.
    if (heldOpen || pid == 0 || processIsAlive(pid))
        return {LockState::Kind::Held, pid, path};
    return {LockState::Kind::Stale, pid, path};
}

// A process other than this one that has the device open, found among the open files that
// /proc lets this user see; 0 when none is.
qint64 processHolding(const QString &device)
{
    const qint64 self = QCoreApplication::applicationPid();
    QDirIterator processes(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (processes.hasNext()) {
        processes.next();
        bool isNumber = false;
        const qint64 pid = processes.fileName().toLongLong(&isNumber);
        if (!isNumber || pid == self)
            continue;
        QDirIterator files(processes.filePath() + QStringLiteral("/fd"), QDir::System);
        while (files.hasNext()) {
            if (QFile::symLinkTarget(files.next()) == device)
                return pid;
        }
    }
    return 0;
}

// The byte with its parity bit as the eighth bit, over its 7 data bits.
char withParityBit(char byte, QSerialPort::Parity parity)
{
    const auto bits = static_cast<unsigned char>(byte) & 0x7fU;
    bool set = false;
    switch (parity) {
        case QSerialPort::EvenParity:
            set = std::popcount(bits) % 2 == 1;  // the ones, the parity bit among them, even
            break;
        case QSerialPort::OddParity:
            set = std::popcount(bits) % 2 == 0;
            break;
        case QSerialPort::MarkParity:
            set = true;
            break;
        default:
            break;
    }
    return static_cast<char>(set ? bits | 0x80U : bits);
}

PortFailure failureOf(PortFailure::Kind kind)
{
    PortFailure failure;
    failure.kind = kind;
    return failure;
}

PortFailure inUse(qint64 pid)
{
    PortFailure failure = failureOf(PortFailure::Kind::InUse);
    failure.pid = pid;
    return failure;
}

PortFailure otherFailure(const QString &systemText)
{
    PortFailure failure = failureOf(PortFailure::Kind::Other);
    failure.systemText = systemText;
    return failure;
}

// Where the links at a path lead, as far as they go, whether anything is there or not.
QString whereLinksLead(const QString &path)
{
    constexpr int kMostLinks = 40;  // as many as the kernel follows
    QString current = QDir::cleanPath(path);
    for (int i = 0; i < kMostLinks; ++i) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            break;
        current = QDir::cleanPath(info.symLinkTarget());
    }
    return current;
}

// Nothing is at the path a port text selects. A device file under /dev that is not there is a
// modem unplugged or a port the machine lacks; a pseudo-terminal, or a path elsewhere, is what
// a program makes while it runs (a virtual modem's link, socat's), so the cure is to start it.
PortFailure nothingAt(const QString &path)
{
    const QString target = whereLinksLead(path);
    return failureOf(target.startsWith(kDev) && !target.startsWith(QStringLiteral("/dev/pts/"))
                         ? PortFailure::Kind::NoSuchDevice
                         : PortFailure::Kind::NothingAtPath);
}

// The device's owner and group by name: whether the group is dialout decides the advice.
PortFailure permissionDenied(const QString &device)
{
    PortFailure failure = failureOf(PortFailure::Kind::PermissionDenied);
    failure.device = device;
    struct stat info {};
    if (::stat(QFile::encodeName(device).constData(), &info) == 0) {
        const struct passwd *user = ::getpwuid(info.st_uid);
        failure.owner = user ? QString::fromLocal8Bit(user->pw_name) : QString::number(info.st_uid);
        const struct group *group = ::getgrgid(info.st_gid);
        failure.group =
            group ? QString::fromLocal8Bit(group->gr_name) : QString::number(info.st_gid);
    }
    return failure;
}

PortFailure failureFromError(int error, const QString &device, const QString &path)
{
    switch (error) {
        case EBUSY:
            return inUse(processHolding(device));
        case EACCES:
        case EPERM:
            return permissionDenied(device);
        case ENOENT:
        case ENODEV:
        case ENXIO:
            return nothingAt(path);
        default:
            return otherFailure(QString::fromLocal8Bit(std::strerror(error)));
    }
}

// Whether this user may remove a file from the lock folder, which others may write to and which
// has its sticky bit set (as /run/lock has): only the file's owner and root may.
bool mayRemove(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return true;  // gone already
    return ::geteuid() == 0 || st.st_uid == ::geteuid();
}

PortFailure staleLock(const LockState &lock)
{
    PortFailure failure = failureOf(PortFailure::Kind::StaleLock);
    failure.pid = lock.pid;
    const QFileInfo info(lock.path);
    failure.lockFile = info.canonicalFilePath().isEmpty() ? lock.path : info.canonicalFilePath();
    struct stat st {};
    if (::stat(QFile::encodeName(lock.path).constData(), &st) == 0) {
        const struct passwd *user = ::getpwuid(st.st_uid);
        failure.owner = user ? QString::fromLocal8Bit(user->pw_name) : QString::number(st.st_uid);
    }
    return failure;
}

// Why QSerialPort could not open the device that path leads to. A lock file is looked at first:
// while another program holds the port, the device itself is not touched. Nothing when nothing
// is wrong now, before the last try: whoever held the device a moment ago has let go since.
std::optional<PortFailure> diagnose(const QString &device, const QString &path,
                                    const QString &portErrorText, bool lastTry)
{
    const LockState lock = lockState(device);
    if (lock.kind == LockState::Kind::Held)
        return inUse(lock.pid);
    // QSerialPort removes a stale lock file this user may remove (one of its own, or any for
    // root), unless another program was removing it at that moment: then the next try takes
    // the port. What stays is another user's, in a folder where only its owner may remove it.
    if (lock.kind == LockState::Kind::Stale && (lastTry || !mayRemove(lock.path)))
        return staleLock(lock);
    const QByteArray encoded = QFile::encodeName(device);
    const int fd = ::open(encoded.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failureFromError(errno, device, path);
    const bool terminal = ::isatty(fd) == 1;
    ::close(fd);
    if (!terminal)
        return failureOf(PortFailure::Kind::NotATerminal);
    if (lockFilePath(device).isEmpty())
        return otherFailure(portErrorText);  // no folder to take a lock file in
    return std::nullopt;
}

}  // namespace

ModemPort::ModemPort(QObject *parent) : QObject(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, &ModemPort::dataArrived);
    connect(&m_port, &QSerialPort::errorOccurred, this, &ModemPort::handleError);
    connect(&m_port, &QSerialPort::bytesWritten, this, [this] {
        if (!outputPending())
            emit outputWritten();
    });
}

ModemPort::~ModemPort()
{
    close();
}

std::optional<QString> ModemPort::deviceFor(const QString &portText)
{
    const std::optional<QString> path = pathFor(portText);
    if (!path || !mayBeSerialDevice(*path))
        return std::nullopt;
    return path;
}

bool ModemPort::open(const QString &portText)
{
    return open(portText, LineSettings{kBaudRate});
}

bool ModemPort::open(const QString &portText, const LineSettings &line)
{
    close();
    m_sevenBits = false;
    m_softParity = QSerialPort::NoParity;
    m_failure = {};
    const std::optional<QString> device = deviceFor(portText);
    if (!device) {
        m_device.clear();
        m_failure.kind = PortFailure::Kind::NotATerminal;
        return false;
    }
    // Open the device a link such as /dev/modem names, so that the lock taken is the real
    // device's and another program opening it by its own name finds it in use.
    const QString canonical = QFileInfo(*device).canonicalFilePath();
    m_device = canonical.isEmpty() ? *device : canonical;
    // A device that is not there is said so before a lock is taken: another program trying the
    // same missing device at that moment (two alerts with the modem unplugged) holds its lock
    // file for an instant, which would read as the device being in use, and be waited for.
    if (!QFileInfo::exists(m_device)) {
        m_failure = nothingAt(*device);
        return false;
    }
    m_port.setPortName(m_device);
    // Opened with 8 data bits and no parity, which every line takes; the framing asked for is
    // set once it is open, where a refusal can be told from a failure to open.
    m_port.setBaudRate(line.baudRate);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setStopBits(line.stopBits);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    m_lostReported = false;
    // A port that another program lets go of between QSerialPort's try and the look at why it
    // failed is free: it is tried again rather than reported as a failure (two alerts at once
    // would otherwise see a held port as a broken one).
    for (int attempt = 1;; ++attempt) {
        if (m_port.open(QIODevice::ReadWrite)) {
            if (applyFraming(line))
                return true;
            m_port.close();
            m_failure = otherFailure(m_port.errorString());
            return false;
        }
        const bool lastTry = attempt == kOpenAttempts;
        if (const std::optional<PortFailure> failure =
                diagnose(m_device, *device, m_port.errorString(), lastTry)) {
            m_failure = *failure;
            return false;
        }
        if (lastTry) {
            m_failure = otherFailure(m_port.errorString());
            return false;
        }
    }
}

bool ModemPort::applyFraming(const LineSettings &line)
{
    if (line.dataBits == QSerialPort::Data8 && line.parity == QSerialPort::NoParity)
        return true;
    m_sevenBits = line.dataBits == QSerialPort::Data7;
    if (m_port.setDataBits(line.dataBits) && m_port.setParity(line.parity)) {
        // A line may take the settings and keep its own: what it holds is read back.
        termios settings{};
        const bool read = ::tcgetattr(static_cast<int>(m_port.handle()), &settings) == 0;
        const bool sevenBits = (settings.c_cflag & CSIZE) == CS7;
        const bool parity = (settings.c_cflag & PARENB) != 0;
        if (read && sevenBits == m_sevenBits && parity == (line.parity != QSerialPort::NoParity))
            return true;
    }
    m_port.clearError();
    // Only 7 data bits leave room for the parity bit in a byte of 8.
    if (!m_sevenBits || line.parity == QSerialPort::NoParity)
        return false;
    if (!m_port.setParity(QSerialPort::NoParity) || !m_port.setDataBits(QSerialPort::Data8))
        return false;
    m_port.clearError();
    m_softParity = line.parity;
    return true;
}

void ModemPort::close()
{
    if (!m_port.isOpen())
        return;
    m_port.flush();
    const QDeadlineTimer deadline(kCloseFlushLimit, Qt::PreciseTimer);
    while (m_port.bytesToWrite() > 0 && !deadline.hasExpired()) {
        if (!m_port.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
            break;
    }
    m_port.close();
}

bool ModemPort::isOpen() const
{
    return m_port.isOpen();
}

QString ModemPort::deviceName() const
{
    return m_device;
}

void ModemPort::clearInput()
{
    if (!m_port.isOpen())
        return;
    m_port.clear(QSerialPort::Input);
    m_port.readAll();
}

qint64 ModemPort::bytesWaiting() const
{
    return m_port.isOpen() ? m_port.bytesAvailable() : 0;
}

QByteArray ModemPort::read()
{
    if (!m_port.isOpen())
        return {};
    QByteArray bytes = m_port.readAll();
    if (m_sevenBits) {
        for (char &byte : bytes)
            byte = static_cast<char>(static_cast<unsigned char>(byte) & 0x7fU);
    }
    return bytes;
}

bool ModemPort::write(const QByteArray &bytes)
{
    if (!m_port.isOpen())
        return false;
    QByteArray line = bytes;
    if (m_softParity != QSerialPort::NoParity) {
        for (char &byte : line)
            byte = withParityBit(byte, m_softParity);
    }
    if (m_port.write(line) != line.size())
        return false;
    m_port.flush();
    return true;
}

void ModemPort::handleError(QSerialPort::SerialPortError error)
{
    // A vanished device reads as ResourceError. A pseudo-terminal whose other end closed reads
    // end-of-file instead, which QSerialPort reports as ReadError over and over; a write to such
    // a line fails with WriteError. Either way the line is hung up, which poll shows.
    // A line whose output buffer is full (a modem that reads slowly) reports ResourceError too,
    // for EAGAIN, with output still waiting: that is written as the line takes it.
    switch (error) {
        case QSerialPort::ResourceError:
            if (hungUp() || m_port.bytesToWrite() == 0)
                reportLost();
            else
                m_port.clearError();
            break;
        case QSerialPort::ReadError:
        case QSerialPort::WriteError:
            if (hungUp())
                reportLost();
            break;
        default:
            break;
    }
}

bool ModemPort::hungUp() const
{
    if (!m_port.isOpen())
        return false;
    pollfd fd{static_cast<int>(m_port.handle()), POLLIN, 0};
    return ::poll(&fd, 1, 0) > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void ModemPort::reportLost()
{
    m_port.close();
    if (m_lostReported)
        return;
    m_lostReported = true;
    emit lost();
}

bool ModemPort::outputPending() const
{
    return m_port.isOpen() && m_port.bytesToWrite() > 0;
}

void ModemPort::hangUp()
{
    write(QByteArrayLiteral("ATH\r"));
    close();
}

void ModemPort::dropLine()
{
    if (!m_port.isOpen())
        return;
    // A line without modem control (a pseudo-terminal) refuses; closing it hangs it up as well.
    m_port.setDataTerminalReady(false);
    m_port.clearError();
    close();
}
