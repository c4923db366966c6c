// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded with LD_PRELOAD into a program under test (summora, summora-notify), it makes the disk
// and the locks misbehave as the environment says, with the program itself unchanged:
//   SUMMORA_FAULT_FSYNC_MS=N          every fsync() takes N milliseconds more: a slow disk
//   SUMMORA_FAULT_FLOCK=ERRNO:NAME    flock() taking a lock on a file named NAME fails with the
//                                     error number ERRNO: ENOLCK as on a file system that cannot
//                                     lock, EWOULDBLOCK as for a lock held on another machine
//                                     that shares the folder (/proc/locks shows no holder)
//   SUMMORA_FAULT_PWRITE=ERRNO:NAME   pwrite() into a file named NAME fails with the error
//                                     number ERRNO: ENOSPC as on a full disk
//   SUMMORA_FAULT_ACCEPT=ERRNO:PATH   accept4() fails with the error number ERRNO for as long
//                                     as the file PATH exists: EMFILE as when every file the
//                                     program may open is open
//   SUMMORA_FAULT_REMOVED=NAME        the first file named NAME that rename() puts in place is
//                                     removed right after, as by another program cleaning the
//                                     folder
//   SUMMORA_FAULT_FLOCK_LATE_MS=N     a flock() that would wait for the lock first sleeps N
//                                     milliseconds, through any signal: a thread set aside
//                                     between arming a timer and blocking, whose timer fires
//                                     before the wait begins
//   SUMMORA_FAULT_TIMER_SETTIME=ERRNO every timer_settime() fails with the error number ERRNO
#include <dlfcn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

template <typename Function>
Function real(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// The file name an open descriptor leads to, without its folder.
std::string fileName(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t size = ::readlink(link, path, sizeof path - 1);
    if (size <= 0)
        return {};
    path[size] = '\0';
    const char *slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// Sleeps that long, going on after any signal.
void sleepThrough(const char *milliseconds)
{
    const long delay = std::strtol(milliseconds, nullptr, 10);
    timespec pause{delay / 1000, (delay % 1000) * 1000000};
    while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

}  // namespace

extern "C" {

int fsync(int fd)
{
    static const auto realFsync = real<int (*)(int)>("fsync");
    if (const char *ms = std::getenv("SUMMORA_FAULT_FSYNC_MS"))
        sleepThrough(ms);
    return realFsync(fd);
}

// The error number a fault of the form ERRNO:NAME sets for the file fd is open on, or 0.
int faultFor(const char *variable, int fd)
{
    const char *fault = std::getenv(variable);
    if (!fault)
        return 0;
    char *rest = nullptr;
    const long error = std::strtol(fault, &rest, 10);
    return rest && *rest == ':' && fileName(fd) == rest + 1 ? static_cast<int>(error) : 0;
}

int flock(int fd, int operation)
{
    static const auto realFlock = real<int (*)(int, int)>("flock");
    if (const char *ms = std::getenv("SUMMORA_FAULT_FLOCK_LATE_MS");
        ms && (operation & (LOCK_NB | LOCK_UN)) == 0)
        sleepThrough(ms);
    if (const int error = faultFor("SUMMORA_FAULT_FLOCK", fd);
        error && (operation & LOCK_UN) == 0) {
        errno = error;
        return -1;
    }
    return realFlock(fd, operation);
}

int accept4(int fd, sockaddr *address, socklen_t *size, int flags)
{
    static const auto realAccept4 = real<int (*)(int, sockaddr *, socklen_t *, int)>("accept4");
    if (const char *fault = std::getenv("SUMMORA_FAULT_ACCEPT")) {
        char *rest = nullptr;
        const long error = std::strtol(fault, &rest, 10);
        if (rest && *rest == ':' && ::access(rest + 1, F_OK) == 0) {
            errno = static_cast<int>(error);
            return -1;
        }
    }
    return realAccept4(fd, address, size, flags);
}

ssize_t pwrite(int fd, const void *bytes, size_t size, off_t offset)
{
    static const auto realPwrite = real<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite");
    if (const int error = faultFor("SUMMORA_FAULT_PWRITE", fd)) {
        errno = error;
        return -1;
    }
    return realPwrite(fd, bytes, size, offset);
}

int rename(const char *from, const char *to)
{
    static const auto realRename = real<int (*)(const char *, const char *)>("rename");
    static bool removed = false;
    const int result = realRename(from, to);
    const char *name = std::getenv("SUMMORA_FAULT_REMOVED");
    if (result == 0 && name && !removed) {
        const char *slash = std::strrchr(to, '/');
        if (std::strcmp(slash ? slash + 1 : to, name) == 0) {
            removed = true;
            ::unlink(to);
        }
    }
    return result;
}

int timer_settime(timer_t timer, int flags, const itimerspec *value, itimerspec *old)
{
    static const auto realTimerSettime =
        real<int (*)(timer_t, int, const itimerspec *, itimerspec *)>("timer_settime");
    if (const char *error = std::getenv("SUMMORA_FAULT_TIMER_SETTIME")) {
        errno = static_cast<int>(std::strtol(error, nullptr, 10));
        return -1;
    }
    return realTimerSettime(timer, flags, value, old);
}
}
