// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <pthread.h>
#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <optional>

#include "records.h"

// The file operations under every data file, written for what people, crashes and full disks
// leave behind: a read never blocks and never takes more than a data file can hold; a replace is
// all or nothing; an append that fails leaves no half record; nothing is ever readable by others.
namespace SafeFile {

// The most a data file may hold: far beyond any contact list, small enough to read at once.
constexpr qint64 kMaxBytes = 16 * 1024 * 1024;

struct Contents {
    QByteArray bytes;
    std::optional<FileProblem> problem;
};
// Reads a whole data file. Anything but a regular file of at most kMaxBytes (a folder, a FIFO,
// a device, a larger file) is a problem, found without blocking and without reading it whole.
Contents read(const QString &path);

// Replaces the file's contents: the bytes go to a new file beside it, reach the disk, and only
// then take the old file's place, so a full disk or a crash leaves the old file as it was. A
// symbolic link is followed and its target replaced. A new file is readable by its owner only;
// an existing file keeps its permissions.
std::optional<FileProblem> replace(const QString &path, const QByteArray &bytes);

// Adds the bytes after the file's last byte, on a line of their own, in one write; the file is
// created (owner only) when missing. A write that fails is cut back to the file's old length.
std::optional<FileProblem> append(const QString &path, const QByteArray &bytes);

// An exclusive lock on a data file for work done in several steps (an append, then a cut that
// reads and replaces the file), so that another program doing the same cannot come between
// them. It is the kernel's (flock): a program that dies lets go of it at once. The file is
// opened for writing (created, owner only, when missing), so that the lock holds between
// machines that share the folder over NFS. A file replaced while this waited is locked anew,
// as the path names it now.
class FileLock {
public:
    // Waits at most `wait` for another program to let go of it.
    FileLock(const QString &path, std::chrono::milliseconds wait);
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;
    ~FileLock();
    bool held() const { return m_fd >= 0; }
    // The locked file, open for reading and writing, while held.
    int fd() const { return m_fd; }
    // Why it is not held: the file cannot be opened for writing, another program held the lock
    // all the while (Locked), or the system refused it (NotLocked).
    const std::optional<FileProblem> &problem() const { return m_problem; }

private:
    int m_fd = -1;
    std::optional<FileProblem> m_problem;
};

// flock() with this operation (LOCK_EX or LOCK_SH), waiting in the kernel for at most `wait`:
// 0, EWOULDBLOCK when the wait ran out, ECANCELED when stop was set (and the wait interrupted by
// interruptLockWait()), or the error. Waiting in the kernel rather than trying again and again
// is what gives waiters their turn as soon as the lock is let go.
int lockWithin(int fd, std::chrono::milliseconds wait, int operation,
               const std::atomic<bool> *stop = nullptr);
// Ends a wait of lockWithin() in that thread at once, once its stop is set.
void interruptLockWait(pthread_t thread);

// A new file beside the data file target, named as replace()'s temporary files are, and held
// locked for as long as fd is open: removeStrayTemporaries() removes it once its program is gone,
// and not before. The caller closes fd and removes the file. error is the errno when none could
// be made.
struct HeldTemporary {
    QString path;
    int fd = -1;
    int error = 0;
};
HeldTemporary createHeldTemporary(const QString &target);

// The process on this machine that holds the flock() of the file fd is open on, from
// /proc/locks; none when the holder is on another machine, or nothing is held.
std::optional<qint64> lockHolder(int fd);

// The mount that the file fd is open on lies on: the file system's device, and where it is
// mounted. None where /proc does not say.
struct Mount {
    dev_t device = 0;
    QString point;
};
std::optional<Mount> mountOf(int fd);
// The mount a file or folder lies on.
std::optional<Mount> mountOf(const QString &path);

// Whether a lock refused with this errno means a file system that cannot lock files at all (an
// NFS mount without its lock service, some network and FUSE file systems), rather than a lock
// that is held.
bool cannotLock(int error);

// Removes a file; one that is already gone is no problem.
std::optional<FileProblem> remove(const QString &path);

// Removes the temporary files that replace() leaves beside one of the named data files when the
// program dies mid-write, and nothing else. Those of a replace still running in another program
// are left alone.
void removeStrayTemporaries(const QString &folder, const QStringList &dataFiles);

// A data folder must be a folder of the user's own that no other user can write to: it decides
// whom summora-notify dials.
std::optional<FileProblem> checkFolder(const QString &folder);

// The problem of a data file that cannot be opened or read, errno given.
FileProblem unreadable(const QString &path, int error);

// Creates the folder (and the folders above it as needed), readable by its owner only from the
// first instant.
std::optional<FileProblem> createFolder(const QString &folder);

}  // namespace SafeFile
