// SPDX-License-Identifier: GPL-3.0-or-later
#include "termination_signals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>

namespace {

int g_pipe[2] = {-1, -1};
volatile sig_atomic_t g_firstSignal = 0;
// Fires SIGALRM once, TerminationSignals::kEndLimit after the first signal.
timer_t g_endTimer{};
bool g_haveEndTimer = false;

// What the end limit does, set by the program ahead of time: the handlers only read it.
constexpr std::size_t kEndLineBytes = 512;
char g_endLine[kEndLineBytes];
volatile sig_atomic_t g_endLineBytes = 0;
volatile sig_atomic_t g_endStatus = -1;  // -1: 128 + the signal's number

// Only async-signal-safe calls here, and errno as it was: the signal may come in the middle of
// anything.
void onSignal(int number)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // The pipe does not block: should it be full, the program has signals enough to read.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    if (g_firstSignal == 0) {
        g_firstSignal = number;
        constexpr auto kLimit =
            std::chrono::duration_cast<std::chrono::nanoseconds>(TerminationSignals::kEndLimit);
        itimerspec once{};
        once.it_value.tv_sec = static_cast<time_t>(kLimit.count() / 1000000000);
        once.it_value.tv_nsec = static_cast<long>(kLimit.count() % 1000000000);
        if (g_haveEndTimer)
            ::timer_settime(g_endTimer, 0, &once, nullptr);  // async-signal-safe, as alarm() is
        else
            ::alarm(1);
    }
    errno = savedErrno;
}

// The clean end did not come in time: end now. Whatever was being written is safe (every
// replace is atomic, an append one write), and a contact out for editing is in the recovery
// file.
void onEndLimit(int)
{
    const sig_atomic_t bytes = g_endLineBytes;
    // The line is read only after its length, as setEndLimitExit() stores it only before.
    std::atomic_signal_fence(std::memory_order_acquire);
    if (bytes > 0) {
        [[maybe_unused]] const ssize_t written =
            ::write(STDERR_FILENO, g_endLine, static_cast<size_t>(bytes));
    }
    ::_exit(g_endStatus >= 0 ? g_endStatus : 128 + g_firstSignal);
}

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Whether the program was started with the signal ignored (nohup ignores SIGHUP, a shell
// SIGINT for a job it runs in the background): the caller asked that it not end the program,
// and it does not. Asked once, before any handler of ours is installed.
bool ignoredAtStart(int number)
{
    static const auto ignored = [] {
        std::array<bool, std::size(kEndingSignals)> found{};
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
            struct sigaction current {};
            found[i] = ::sigaction(kEndingSignals[i], nullptr, &current) == 0 &&
                       current.sa_handler == SIG_IGN;
        }
        return found;
    }();
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
        if (kEndingSignals[i] == number)
            return ignored[i];
    }
    return false;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    if (g_pipe[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
            return;
        ::fcntl(g_pipe[1], F_SETFL, ::fcntl(g_pipe[1], F_GETFL) | O_NONBLOCK);
    }
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kEndingSignals) {
        if (!ignoredAtStart(number))
            ::sigaction(number, &action, nullptr);
    }
    action.sa_handler = onEndLimit;
    ::sigaction(SIGALRM, &action, nullptr);
    if (!g_haveEndTimer) {
        sigevent event{};
        event.sigev_notify = SIGEV_SIGNAL;
        event.sigev_signo = SIGALRM;
        g_haveEndTimer = ::timer_create(CLOCK_MONOTONIC, &event, &g_endTimer) == 0;
    }
}

TerminationSignals::~TerminationSignals()
{
    const itimerspec never{};
    if (g_haveEndTimer)
        ::timer_settime(g_endTimer, 0, &never, nullptr);
    ::alarm(0);
    g_firstSignal = 0;
    clearEndLimitExit();
    for (int number : kEndingSignals) {
        if (!ignoredAtStart(number))
            ::signal(number, SIG_DFL);
    }
    ::signal(SIGALRM, SIG_DFL);
}

void TerminationSignals::setEndLimitExit(int status, const QByteArray &line)
{
    // The handler may run between any two of these steps: it sees no line, or a whole one.
    g_endLineBytes = 0;
    g_endStatus = status;
    if (line.isEmpty())
        return;
    const std::size_t size =
        std::min<std::size_t>(static_cast<std::size_t>(line.size()), kEndLineBytes - 1);
    // The compiler may move the copy neither before the length is cleared nor after it is
    // stored: a volatile store orders only other volatile accesses, not the copy's.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    std::memcpy(g_endLine, line.constData(), size);
    g_endLine[size] = '\n';
    std::atomic_signal_fence(std::memory_order_release);
    g_endLineBytes = static_cast<sig_atomic_t>(size + 1);
}

void TerminationSignals::clearEndLimitExit()
{
    setEndLimitExit(kSignalStatus, {});
}

void TerminationSignals::readSignal()
{
    unsigned char byte = 0;
    if (::read(g_pipe[0], &byte, 1) == 1)
        emit terminationRequested(byte);
}
