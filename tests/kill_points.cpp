// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into data_file_worker with the linker's --wrap for rename, unlink and fsync, so that the
// program's own writes can be counted and the program killed right after the Nth of them: a
// replace is done at its rename, an append at its fsync, a removal at its unlink. With
// KILL_AFTER_WRITES=N in the environment the program kills itself (SIGKILL) right after the Nth
// completed write; writesSoFar() says how many there were.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern "C" {
int __real_rename(const char *from, const char *to);
int __real_unlink(const char *path);
int __real_fsync(int fd);
}

namespace {

int g_writes = 0;

void counted()
{
    ++g_writes;
    static const long killAfter = [] {
        const char *text = std::getenv("KILL_AFTER_WRITES");
        return text ? std::strtol(text, nullptr, 10) : 0L;
    }();
    if (killAfter > 0 && g_writes == killAfter)
        ::kill(::getpid(), SIGKILL);
}

}  // namespace

int writesSoFar()
{
    return g_writes;
}

extern "C" {

int __wrap_rename(const char *from, const char *to)
{
    const int result = __real_rename(from, to);
    if (result == 0)
        counted();
    return result;
}

int __wrap_unlink(const char *path)
{
    const int result = __real_unlink(path);
    if (result == 0)
        counted();
    return result;
}

// Only an append's: a replace syncs its temporary file and the folder too, which change nothing
// a reader sees.
int __wrap_fsync(int fd)
{
    const int result = __real_fsync(fd);
    const int flags = ::fcntl(fd, F_GETFL);
    if (result == 0 && flags != -1 && (flags & O_APPEND) != 0)
        counted();
    return result;
}
}
