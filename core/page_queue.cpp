// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_queue.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

#include "data_directory.h"
#include "record_format.h"
#include "safe_file.h"

namespace {

using std::chrono::milliseconds;

// How long joining or leaving waits for another page doing the same: a few file operations.
constexpr milliseconds kLineLockWait{2000};
// How often a wait looks whether the page that has the port has had it for too long: every
// few seconds, and often enough to see it soon after the limit.
constexpr milliseconds kLongestStallCheck{5000};

milliseconds stallCheck(milliseconds limit)
{
    return std::clamp(limit / 4, milliseconds(1), kLongestStallCheck);
}
// What a ticket can hold: the alert's identity and a line end.
constexpr qsizetype kTicketBytes = 128;

QString queuePath()
{
    return DataDirectory::file(DataDirectory::kPageQueue);
}

QString inFolder(const QString &name)
{
    return QDir(DataDirectory::path()).filePath(name);
}

// What pagequeue.dzr says: the last ticket to join, the ticket whose page has the port, and since
// when (milliseconds since the epoch; 0 when no page has had it yet).
struct Line {
    QString last;
    QString head;
    qint64 headSince = 0;
};

Line readLine(int fd)
{
    char bytes[4096];
    const ssize_t got = ::pread(fd, bytes, sizeof bytes, 0);
    RecordReader reader;
    reader.openText(RecordReader::decode(QByteArray(bytes, got > 0 ? got : 0)));
    QStringList fields;
    reader.readRecord(3, fields);
    // A file a crash cut short holds nothing usable: the line is taken as empty.
    return {fields.at(0), fields.at(1), fields.at(2).toLongLong()};
}

bool writeLine(int fd, const Line &line)
{
    const std::optional<QString> record =
        RecordWriter::formatRecord({line.last, line.head, QString::number(line.headSince)});
    if (!record)
        return false;
    const QByteArray bytes = (*record + QStringLiteral("\r\n")).toUtf8();
    return ::pwrite(fd, bytes.constData(), bytes.size(), 0) == bytes.size() &&
           ::ftruncate(fd, bytes.size()) == 0;
}

qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Whether the page that has the port has had it for longer than the limit; a line whose file
// cannot be read is never taken for stalled.
bool stalled(milliseconds limit, qint64 waitingSince)
{
    const SafeFile::FileLock lock(queuePath(), kLineLockWait);
    if (!lock.held())
        return false;
    const Line line = readLine(lock.fd());
    // Since the head took the port, or since this page started waiting, whichever came later:
    // a head of before is no reason to give up on one of now.
    const qint64 since = std::max(line.headSince, waitingSince);
    return now() - since > limit.count();
}

// Waits until the ticket at path is let go of (its page left or ended), or the line stalls.
PageQueue::Wait waitForTicket(const QString &path, milliseconds stallLimit,
                              const std::atomic<bool> &stop)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return PageQueue::Wait::Turn;  // gone: its page has left the line
    const qint64 waitingSince = now();
    PageQueue::Wait wait = PageQueue::Wait::Turn;
    for (;;) {
        const int error = SafeFile::lockWithin(fd, stallCheck(stallLimit), LOCK_SH, &stop);
        if (error == ECANCELED || stop) {
            wait = PageQueue::Wait::Stopped;
            break;
        }
        // Let go of (0), or a file system that cannot lock: nothing to wait for.
        if (error != EWOULDBLOCK)
            break;
        if (stalled(stallLimit, waitingSince)) {
            wait = PageQueue::Wait::Stalled;
            break;
        }
    }
    ::close(fd);
    return wait;
}

// The alert a ticket was taken for.
QString alertOf(int fd)
{
    char text[kTicketBytes];
    const ssize_t got = ::pread(fd, text, sizeof text, 0);
    return got > 0 ? QString::fromLatin1(text, got).trimmed() : QString();
}

}  // namespace

PageQueue::~PageQueue()
{
    leave();
}

std::optional<FileProblem> PageQueue::join(const QString &alert)
{
    leave();
    const QString path = queuePath();
    SafeFile::HeldTemporary ticket = SafeFile::createHeldTemporary(path);
    if (ticket.error != 0)
        return SafeFile::unreadable(ticket.path, ticket.error);
    const QByteArray identity = alert.toLatin1() + '\n';
    if (::pwrite(ticket.fd, identity.constData(), identity.size(), 0) != identity.size()) {
        const int error = errno;
        ::close(ticket.fd);
        QFile::remove(ticket.path);
        return SafeFile::unreadable(ticket.path, error);
    }
    m_ticket = ticket.path;
    m_ticketFd = ticket.fd;

    const SafeFile::FileLock lock(path, kLineLockWait);
    if (!lock.held()) {
        const std::optional<FileProblem> problem = lock.problem();
        leave();
        return problem;
    }
    Line line = readLine(lock.fd());
    m_predecessor = line.last.isEmpty() ? QString() : inFolder(line.last);
    line.last = QFileInfo(m_ticket).fileName();
    writeLine(lock.fd(), line);
    return std::nullopt;
}

PageQueue::Wait PageQueue::waitForTurn(milliseconds stallLimit, const std::atomic<bool> &stop)
{
    const Wait wait =
        m_predecessor.isEmpty() ? Wait::Turn : waitForTicket(m_predecessor, stallLimit, stop);
    if (wait == Wait::Turn)
        takeTheHead();
    return wait;
}

void PageQueue::takeTheHead()
{
    const SafeFile::FileLock lock(queuePath(), kLineLockWait);
    if (!lock.held())
        return;
    Line line = readLine(lock.fd());
    line.head = QFileInfo(m_ticket).fileName();
    line.headSince = now();
    writeLine(lock.fd(), line);
}

void PageQueue::leave()
{
    if (m_ticket.isEmpty())
        return;
    const QString name = QFileInfo(m_ticket).fileName();
    {
        const SafeFile::FileLock lock(queuePath(), kLineLockWait);
        if (lock.held()) {
            Line line = readLine(lock.fd());
            if (line.last == name)
                line.last.clear();
            // The line moves on: the next page's wait for the port starts now.
            if (line.head == name) {
                line.head.clear();
                line.headSince = now();
            }
            writeLine(lock.fd(), line);
        }
    }
    // Removed before it is let go of: the next page, waiting on it, needs only the lock.
    QFile::remove(m_ticket);
    ::close(m_ticketFd);
    m_ticket.clear();
    m_ticketFd = -1;
    m_predecessor.clear();
}

PageQueue::Wait PageQueue::waitForAlert(const QString &alert, milliseconds stallLimit,
                                        const std::atomic<bool> &stop, bool &waited)
{
    waited = false;
    if (alert.isEmpty())
        return Wait::Turn;
    const QString queueName = QFileInfo(queuePath()).fileName();
    const QDir folder(DataDirectory::path());
    const QStringList tickets = folder.entryList({u'.' + queueName + QStringLiteral(".*.tmp")},
                                                 QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : tickets) {
        const QString path = folder.filePath(name);
        const int fd =
            ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A ticket nobody holds is a dead program's.
        const bool live = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        const bool same = live && alertOf(fd) == alert;
        ::close(fd);
        if (!same)
            continue;
        waited = true;
        return waitForTicket(path, stallLimit, stop);
    }
    return Wait::Turn;
}

void PageQueue::interrupt(pthread_t thread)
{
    SafeFile::interruptLockWait(thread);
}
