// SPDX-License-Identifier: GPL-3.0-or-later
// Runs page calls against the modem simulator and prints what one call costs and how closely its
// waits keep to their lengths. Not a test: the goals are printed beside the figures.
#include <time.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QMap>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "../tests/modem_sim_fixture.h"
#include "modem_port.h"
#include "page_call.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The printRow() calls at the end of main() repeat these limits as text, so a changed goal must be
// changed there as well.
constexpr double kCpuGoalMs = 30;
constexpr double kReactionGoalMs = 5;
constexpr double kWaitGoalMs = 5;

// Counts the processor time of all threads of this process, not elapsed time, so waiting in the
// event loop adds next to nothing.
double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// One entry per call in each list. The waits are kept twice: as the simulator's log shows them,
// and, in the InProcess lists, as the call's state changes show them.
struct Figures {
    QList<double> cpuMs, reactionMs, delayErrorMs, finalWaitErrorMs;
    QList<double> delayInProcessMs, finalWaitInProcessMs;
};

// Judges the goal by the slowest call, not by the median: 2, 3 and 7 ms against a goal of 5 print
// a median of 3 and "(NOT met)". The list is a copy, so sorting it does not disturb the caller's.
void printRow(const char *what, QList<double> values, double goal, const char *goalText)
{
    std::sort(values.begin(), values.end());
    const double worst = values.isEmpty() ? 0 : values.back();
    std::printf("%-38s min %8.3f  median %8.3f  max %8.3f ms   goal %s %s\n", what,
                values.isEmpty() ? 0 : values.front(),
                values.isEmpty() ? 0 : values[values.size() / 2], worst, goalText,
                worst <= goal ? "(met)" : "(NOT met)");
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Times page calls against summora-modem-sim. By default the pager delay "
                       "and the final wait are one second each."));
    parser.addHelpOption();
    const QCommandLineOption callsOption(QStringLiteral("calls"),
                                         QStringLiteral("Number of calls (default 5)."),
                                         QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption realOption(
        QStringLiteral("real"),
        QStringLiteral("Use the real waits: 2 s pager delay, 10 s final wait."));
    const QCommandLineOption okDelayOption(
        QStringLiteral("ok-delay"),
        QStringLiteral("The simulator's delay before OK (default 100 ms)."), QStringLiteral("ms"),
        QStringLiteral("100"));
    parser.addOptions({callsOption, realOption, okDelayOption});
    parser.process(app);

    // toInt() gives 0 for text that is not a number, which becomes one call here.
    const int calls = std::max(1, parser.value(callsOption).toInt());
    const bool real = parser.isSet(realOption);
    const int pagerDelaySeconds = real ? 2 : 1;
    // Only the middle value, read below as finalWait, follows --real: 1000 ms without it, 10000 ms
    // with it.
    const PageCallTimings timings{milliseconds(1000), milliseconds(real ? 10000 : 1000),
                                  milliseconds(0)};

    ModemSimFixture sim;
    // The results have to be logged because the pager delay is later measured from the OK in
    // resultLog().
    if (!sim.start({QStringLiteral("--log-results"), QStringLiteral("--ok-delay"),
                    parser.value(okDelayOption)})) {
        std::fprintf(stderr, "bench_page_call: the modem simulator did not start\n");
        return 1;
    }
    std::printf("%d calls on %s: pager delay %d s, final wait %lld ms, modem answers after %s ms\n",
                calls, qPrintable(sim.devicePath()), pagerDelaySeconds,
                static_cast<long long>(timings.finalWait.count()),
                qPrintable(parser.value(okDelayOption)));

    // Declared before the call that uses it, so it is destroyed after that call.
    ModemPort port;
    PageCall call(port, timings);
    Clock::time_point lastArrival;  // when the port last reported data
    double reactionMs = 0;
    // Connected before the call connects its own slot, so this runs first on each arrival.
    QObject::connect(&port, &ModemPort::dataArrived, &app, [&] { lastArrival = Clock::now(); });
    QObject::connect(&call, &PageCall::beepRequested, &app,
                     [&] { reactionMs = msBetween(lastArrival, Clock::now()); });
    // When the call entered each state, to time its waits from inside the process.
    QMap<PageCall::State, Clock::time_point> entered;
    // Each call overwrites the times of the one before, so they must be used in the finished
    // handler, before the next call starts.
    QObject::connect(&call, &PageCall::stateChanged, &app,
                     [&](PageCall::State state) { entered[state] = Clock::now(); });

    Figures figures;
    int done = 0;
    double cpuAtStart = 0;
    auto startCall = [&] {
        // Read right before start(), so the work done inside start() is part of the call's cost.
        cpuAtStart = processCpuMs();
        call.start({QStringLiteral("Bench"), QStringLiteral("5551212"), QStringLiteral("9115569")},
                   {QString::number(pagerDelaySeconds), sim.devicePath(), QStringLiteral("ATDT")});
    };
    QObject::connect(&call, &PageCall::finished, &app, [&](const PageResult &result) {
        // Read before anything else in the handler, to keep the benchmark's own bookkeeping out of
        // the figure.
        figures.cpuMs.append(processCpuMs() - cpuAtStart);
        if (result.outcome != PageResult::Outcome::Paged) {
            std::fprintf(stderr, "call %d did not page: outcome %d\n", done + 1,
                         static_cast<int>(result.outcome));
            // Ends the event loop with 1, so main() returns without printing any figures.
            app.exit(1);
            return;
        }
        figures.reactionMs.append(reactionMs);
        // If the two states were entered 1004.2 ms apart with a 1 s delay, this records 4.2 ms.
        figures.delayInProcessMs.append(
            msBetween(entered[PageCall::State::PagerDelay], entered[PageCall::State::FinalWait]) -
            pagerDelaySeconds * 1000.0);
        // Relies on the change to Idle being reported before finished; otherwise the entry for
        // Idle would be missing or left from the call before. The span includes the hang-up, as
        // its row's label says.
        figures.finalWaitInProcessMs.append(
            msBetween(entered[PageCall::State::FinalWait], entered[PageCall::State::Idle]) -
            static_cast<double>(timings.finalWait.count()));
        // The timer starts the next call from the event loop, after this handler has returned, so
        // start() is not entered while the call is still emitting finished.
        if (++done < calls)
            QTimer::singleShot(0, &app, startCall);
        else
            QTimer::singleShot(200, &app, [&] { app.exit(0); });  // let the last hang-up be logged
    });
    // Deferred until exec() runs, because app.exit() has no effect before the event loop has
    // started.
    QTimer::singleShot(0, &app, startCall);
    if (app.exec() != 0)
        return 1;

    // The simulator's log: per call the dial, message and hang-up commands, and an OK for each.
    const auto commands = sim.commandLog();
    const auto results = sim.resultLog();
    // Call i owns commands 3i to 3i + 2 and results from 3i on; the second call has its dial,
    // message and hang-up at 3, 4 and 5 and the OK to its dial at 3. A log that is too short ends
    // the loop early, leaving fewer entries in these two lists.
    for (int i = 0; i < calls && 3 * i + 2 < commands.size() && 3 * i < results.size(); ++i) {
        const double okAt = results[3 * i].ms;
        const double messageAt = commands[3 * i + 1].ms;
        const double hangUpAt = commands[3 * i + 2].ms;
        // An OK sent at 100 ms and a message received at 1102 ms with a 1 s delay give 1102 - 100
        // - 1000 = 2 ms.
        figures.delayErrorMs.append(messageAt - okAt - pagerDelaySeconds * 1000.0);
        figures.finalWaitErrorMs.append(hangUpAt - messageAt -
                                        static_cast<double>(timings.finalWait.count()));
    }

    printRow("processor time per call", figures.cpuMs, kCpuGoalMs, "<= 30 ms");
    printRow("reaction, OK read to beep", figures.reactionMs, kReactionGoalMs, "<= 5 ms");
    std::printf("As the modem sees them (OK sent to message received, message to hang-up):\n");
    printRow("  pager delay beyond its length", figures.delayErrorMs, kWaitGoalMs, "<= 5 ms");
    printRow("  final wait beyond its length", figures.finalWaitErrorMs, kWaitGoalMs, "<= 5 ms");
    // These rows time the same waits without the serial line, so a gap between them and the rows
    // above points to time spent between the call and the modem.
    std::printf("As the call's own states show them:\n");
    printRow("  pager delay beyond its length", figures.delayInProcessMs, kWaitGoalMs, "<= 5 ms");
    printRow("  final wait and hang-up beyond length", figures.finalWaitInProcessMs, kWaitGoalMs,
             "<= 5 ms");
    return 0;
}
