// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded with LD_PRELOAD into a program under test (summora, summora-notify), it makes the disk
// and the locks misbehave as the environment says, with the program itself unchanged:
//   SUMMORA_FAULT_FSYNC_MS=N          every fsync() takes N milliseconds more: a slow disk
//   SUMMORA_FAULT_FLOCK=ERRNO:NAME    flock() taking a lock on a file named NAME fails with the
//                                     error number ERRNO: ENOLCK as on a file system that cannot
//                                     lock, EWOULDBLOCK as for a lock held on another machine
//                                     that shares the folder (/proc/locks shows no holder)
//   SUMMORA_FAULT_REMOVED=NAME        the first file named NAME that rename() puts in place is
//                                     removed right after, as by another program cleaning the
//                                     folder
#include <dlfcn.h>
#include <sys/file.h>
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

}  // namespace

extern "C" {

int fsync(int fd)
{
    static const auto realFsync = real<int (*)(int)>("fsync");
    if (const char *ms = std::getenv("SUMMORA_FAULT_FSYNC_MS")) {
        const long delay = std::strtol(ms, nullptr, 10);
        timespec pause{delay / 1000, (delay % 1000) * 1000000};
        while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
        }
    }
    return realFsync(fd);
}

int flock(int fd, int operation)
{
    static const auto realFlock = real<int (*)(int, int)>("flock");
    const char *fault = std::getenv("SUMMORA_FAULT_FLOCK");
    if (fault && (operation & LOCK_UN) == 0) {
        char *rest = nullptr;
        const long error = std::strtol(fault, &rest, 10);
        if (rest && *rest == ':' && fileName(fd) == rest + 1) {
            errno = static_cast<int>(error);
            return -1;
        }
    }
    return realFlock(fd, operation);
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
}
