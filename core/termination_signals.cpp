// SPDX-License-Identifier: GPL-3.0-or-later
#include "termination_signals.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace {

// How long the program may take to end cleanly once a signal asked it to. Ending cleanly takes
// milliseconds; what could take longer is a wait in the kernel (a full serial line, a hung
// file system) that no event loop interrupts.
constexpr int kEndLimitSeconds = 1;

int g_pipe[2] = {-1, -1};
volatile sig_atomic_t g_firstSignal = 0;

void setEndLimit(int seconds)
{
    itimerval limit{};
    limit.it_value.tv_sec = seconds;
    ::setitimer(ITIMER_REAL, &limit, nullptr);
}

void onSignal(int number)
{
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    if (g_firstSignal == 0) {
        g_firstSignal = number;
        setEndLimit(kEndLimitSeconds);
    }
}

// The clean end did not come in time: end now, as the signal itself would have. Whatever was
// being written is safe (every replace is atomic), and a contact out for editing is in the
// recovery file.
void onEndLimit(int)
{
    ::_exit(128 + g_firstSignal);
}

}  // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(number, &action, nullptr);
    action.sa_handler = onEndLimit;
    ::sigaction(SIGALRM, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    setEndLimit(0);
    g_firstSignal = 0;
    for (int number : {SIGTERM, SIGINT, SIGHUP, SIGALRM})
        ::signal(number, SIG_DFL);
}

void TerminationSignals::readSignal()
{
    unsigned char byte = 0;
    if (::read(g_pipe[0], &byte, 1) == 1)
        emit terminationRequested(byte);
}
