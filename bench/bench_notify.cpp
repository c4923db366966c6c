// SPDX-License-Identifier: GPL-3.0-or-later
// Pages through the modem simulator with summora-notify (no display) and, on the same kind of
// simulated modem, with Debian's chat run from a shell after stty: the tool a Linux user would
// otherwise script for the same dial, message and hang-up commands. Prints, for both, the time
// from start to the dial command's last byte on the line, the processor time and peak memory of
// the whole call, how far the pager delay and the final wait are from their lengths, and the time
// from the hang-up command on the line to the program's end (for summora-notify, the span in
// which it adds the page's record to its page history).
//
// bench_notify [--runs N]   (needs chat from Debian's ppp package: scripts/bench installs it)
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

// For each run, main() hands measure() two commands: summora-notify with an environment that
// points at a temporary data home, and a shell line that runs stty and then chat. measure() starts
// a fresh simulator for each command, because the first line the simulator prints is the device
// that has to go into the configuration or the script. It then starts the program, collects log
// lines up to ATH and reaps the program. The waits come from the simulator's own time stamps,
// while spans that touch the program's start or end use the benchmark's clock. main() keeps the
// results apart by program and prints their medians.
extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// Reaches both programs: as the first field of configure.dzr for summora-notify, and as a number
// of one-second pauses in the chat script.
constexpr int kPagerDelaySeconds = 2;
// Only the chat script is built from this. Nothing here passes it to summora-notify, whose wait is
// merely compared with it, so a change must match the wait that program really keeps.
constexpr double kFinalWaitMs = 10000;

// A running simulator: the child process, the read end of its output pipe, and bytes already read
// but not yet handed out as lines. stopSimulator() must be called to end the process and close the
// pipe.
struct Simulator {
    pid_t pid = -1;
    int out = -1;
    std::string device;
    std::string pending;
};

// One line the simulator printed, with when the benchmark read it.
struct Line {
    Clock::time_point at;
    // The number at the start of the line, on the simulator's clock. It may be compared with
    // another simMs only, never with `at`, which is on the benchmark's clock.
    double simMs = 0;
    std::string text;
};

struct Measurement {
    double startToDialMs = 0;
    double cpuMs = 0;
    double peakKiB = 0;
    // Both errors are signed: above zero the wait was too long, below zero too short.
    double delayErrorMs = 0;
    double finalWaitErrorMs = 0;
    double hangUpToEndMs = 0;
    int status = -1;
};

// Returns the child's pid, or -1 if it could not be started. The program is looked up in PATH, so
// a bare "sh" works. A negative stdoutFd leaves the child with the benchmark's own standard
// output.
pid_t spawn(const std::vector<std::string> &args, int stdoutFd, char **env)
{
    std::vector<char *> argv;
    // The pointers lead into the strings of args, so args must stay unchanged until the spawn call
    // returns.
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Hands out the next complete line, from pending if one is there already, otherwise after polling
// the pipe. False means timeout, end of output or a read error; an unfinished line then stays in
// pending.
bool readLine(Simulator &sim, Line &line, int timeoutMs)
{
    // One deadline for the whole line: output that arrives in pieces does not start the timeout
    // afresh.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const std::size_t nl = sim.pending.find('\n');
        if (nl != std::string::npos) {
            std::string text = sim.pending.substr(0, nl);
            sim.pending.erase(0, nl + 1);
            // Stamped when the line is taken from the buffer, so of two lines that arrive in one
            // read the second gets a slightly later time than its arrival.
            line.at = Clock::now();
            line.simMs = std::atof(text.c_str());
            // Only the first space splits the line: "150.0 <- OK" gives simMs 150 and the text "<-
            // OK", with its inner space kept.
            const std::size_t space = text.find(' ');
            line.text = space == std::string::npos ? text : text.substr(space + 1);
            return true;
        }
        const int left = int(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (left <= 0)
            return false;
        pollfd p{sim.out, POLLIN, 0};
        if (poll(&p, 1, left) <= 0)
            return false;
        char buffer[4096];
        const ssize_t n = read(sim.out, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        sim.pending.append(buffer, std::size_t(n));
    }
}

std::optional<Simulator> startSimulator()
{
    int fds[2];
    if (pipe(fds) != 0)
        return std::nullopt;
    Simulator sim;
    sim.pid = spawn({SUMMORA_MODEM_SIM, "--log-results"}, fds[1], environ);
    // The child has its own copy of the write end. If this one stayed open, read() would never
    // report the end of output after the simulator exits.
    close(fds[1]);
    sim.out = fds[0];
    if (sim.pid < 0)
        return std::nullopt;
    const std::size_t nl = [&] {
        while (sim.pending.find('\n') == std::string::npos) {
            char buffer[256];
            const ssize_t n = read(sim.out, buffer, sizeof buffer);
            if (n <= 0)
                return std::string::npos;
            sim.pending.append(buffer, std::size_t(n));
        }
        return sim.pending.find('\n');
    }();
    if (nl == std::string::npos)
        return std::nullopt;
    sim.device = sim.pending.substr(0, nl);
    // Bytes that came in together with the device name are the start of the log, so they stay in
    // pending for readLine().
    sim.pending.erase(0, nl + 1);
    return sim;
}

void stopSimulator(Simulator &sim)
{
    kill(sim.pid, SIGTERM);
    waitpid(sim.pid, nullptr, 0);
    close(sim.out);
}

void writeFile(const std::string &path, const std::string &text)
{
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // any program is started.
    std::ofstream(path, std::ios::binary) << text;
}

// Runs one page with the given command and gathers the figures from the simulator's log.
std::optional<Measurement> measure(const std::vector<std::string> &command, char **env)
{
    std::optional<Simulator> sim = startSimulator();
    if (!sim)
        return std::nullopt;
    // The command may name the device: replace the placeholder.
    std::vector<std::string> args = command;
    for (std::string &a : args) {
        // The chat script holds the placeholder three times, after stty's -F and in both
        // redirections; the loop goes on until none is left.
        for (std::size_t at; (at = a.find("@DEV@")) != std::string::npos;)
            a.replace(at, 5, sim->device);
    }
    // An environment is passed for summora-notify only. Its configuration is rewritten for every
    // run, since each run has a new simulator and so possibly another device.
    if (env) {
        for (char **e = env; *e; ++e) {
            if (std::strncmp(*e, "XDG_DATA_HOME=", 14) == 0) {
                const std::string dir = std::string(*e + 14) + "/summdat/configure.dzr";
                writeFile(dir, "\"" + std::to_string(kPagerDelaySeconds) + "\",\"" + sim->device +
                                   "\",\"ATDT\"\r\n");
            }
        }
    }

    // Taken after the configuration is written but before the spawn, so creating the process
    // counts towards the time to the dial command.
    const Clock::time_point start = Clock::now();
    const pid_t pid = spawn(args, -1, env ? env : environ);
    if (pid < 0) {
        stopSimulator(*sim);
        return std::nullopt;
    }
    std::vector<Line> lines;
    Line line;
    // The 30 s apply to each line, not to the call. They must stay above the 10 s final wait,
    // during which the log can be silent.
    while (readLine(*sim, line, 30000)) {
        lines.push_back(line);
        if (line.text == "ATH")
            break;
    }
    int status = 0;
    rusage usage{};
    // wait4() reaps the program and reports its usage together with that of children it waited
    // for, so the shell's stty run is counted on the chat side.
    wait4(pid, &status, 0, &usage);
    const Clock::time_point ended = Clock::now();
    stopSimulator(*sim);

    Measurement m;
    m.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    m.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
              (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    m.peakKiB = double(usage.ru_maxrss);
    // Finds the first line with exactly this text. For "<- OK" that is the answer to the dial
    // command, which is where the pager delay begins.
    auto find = [&](const std::string &text) -> const Line * {
        for (const Line &l : lines) {
            if (l.text == text)
                return &l;
        }
        return nullptr;
    };
    const Line *dial = find("ATDT 5551212;");
    const Line *ok = find("<- OK");
    const Line *message = find("ATDT 9115569#;");
    const Line *hangUp = find("ATH");
    if (!dial || !ok || !message || !hangUp)
        return std::nullopt;
    m.startToDialMs = std::chrono::duration<double, std::milli>(dial->at - start).count();
    // With OK at 150 ms and the message at 2153 ms, this gives 2153 - 150 - 2000 = 3 ms too long.
    m.delayErrorMs = message->simMs - ok->simMs - kPagerDelaySeconds * 1000.0;
    m.finalWaitErrorMs = hangUp->simMs - message->simMs - kFinalWaitMs;
    m.hangUpToEndMs = std::chrono::duration<double, std::milli>(ended - hangUp->at).count();
    return m;
}

// Takes a copy, so sorting leaves the caller's order alone. For an even count it returns the upper
// of the two middle values: 1, 2, 3, 4 gives 3.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    int runs = 1;
    if (argc == 3 && std::strcmp(argv[1], "--runs") == 0)
        runs = std::max(1, std::atoi(argv[2]));

    // summora-notify's data home: a primary contact and a configuration naming the simulator.
    char home[] = "/tmp/summora-bench-XXXXXX";
    if (!mkdtemp(home))
        return 1;
    const std::string dataDir = std::string(home) + "/summdat";
    mkdir(dataDir.c_str(), 0700);
    // measure() searches the log for these two numbers and the chat script sends them too, so all
    // three places must change together.
    writeFile(dataDir + "/primary.dzr", "\"Joe\",\"5551212\",\"9115569\"\r\n");
    writeFile(dataDir + "/pagerfile.dzr", "");

    std::vector<std::string> notifyEnv;
    // Keeps a variable only if it matches none of the prefixes; each length must equal that of its
    // prefix. Dropping the inherited XDG_DATA_HOME leaves a single entry, the one measure() reads.
    for (char **e = environ; *e; ++e) {
        if (std::strncmp(*e, "DISPLAY=", 8) && std::strncmp(*e, "WAYLAND_DISPLAY=", 16) &&
            std::strncmp(*e, "QT_QPA_PLATFORM=", 16) && std::strncmp(*e, "XDG_DATA_HOME=", 14))
            notifyEnv.push_back(*e);
    }
    notifyEnv.push_back(std::string("XDG_DATA_HOME=") + home);
    // Filled only once notifyEnv is complete, because a later push_back there could move the
    // strings these pointers lead to.
    std::vector<char *> notifyEnvp;
    for (std::string &e : notifyEnv)
        notifyEnvp.push_back(e.data());
    notifyEnvp.push_back(nullptr);

    // The same commands with a shell, stty and chat: dial, OK, the pager delay, the message,
    // OK, the final wait, the hang-up.
    std::string delay;
    // chat pauses one second for each \d, so a delay of 2 becomes \d\d in front of the message
    // command.
    for (int i = 0; i < kPagerDelaySeconds; ++i)
        delay += "\\d";
    std::string finalWait;
    for (int i = 0; i < int(kFinalWaitMs / 1000); ++i)
        finalWait += "\\d";
    // The empty first expect string makes chat dial at once. exec lets chat take over the shell's
    // process, so the pid that measure() waits for is chat's. The last OK makes chat wait for the
    // answer to the hang-up before it exits.
    const std::string script =
        "stty -F @DEV@ 9600 cs8 -parenb -cstopb raw -echo && exec chat -t 60 "
        "'' 'ATDT 5551212;' OK '" +
        delay + "ATDT 9115569#;' OK '" + finalWait + "ATH' OK <@DEV@ >@DEV@";
    const std::vector<std::string> chat{"sh", "-c", script};
    const std::vector<std::string> notify{SUMMORA_NOTIFY};

    std::vector<Measurement> notifyRuns, chatRuns;
    for (int i = 0; i < runs; ++i) {
        // Two calls, each with the pager delay, the 10 s final wait and about 1 s for the rest: 2
        // * (2 + 11) = 26 s.
        std::printf("run %d of %d (about %d s)...\n", i + 1, runs, 2 * (kPagerDelaySeconds + 11));
        std::fflush(stdout);
        const auto n = measure(notify, notifyEnvp.data());
        const auto c = measure(chat, nullptr);
        if (!n || n->status != 0) {
            std::fprintf(stderr, "summora-notify did not page (status %d)\n", n ? n->status : -1);
            return 1;
        }
        if (!c || c->status != 0) {
            std::fprintf(stderr, "chat did not page; is Debian's ppp package installed?\n");
            return 1;
        }
        notifyRuns.push_back(*n);
        chatRuns.push_back(*c);
    }

    auto column = [](const std::vector<Measurement> &ms, double Measurement::*field) {
        std::vector<double> values;
        for (const Measurement &m : ms)
            values.push_back(m.*field);
        return median(values);
    };
    struct Row {
        const char *name;
        double Measurement::*field;
        const char *goal;
    } rows[] = {
        {"start to dial command (ms)", &Measurement::startToDialMs, "ratio <= 1"},
        {"processor time, whole call (ms)", &Measurement::cpuMs, "ratio <= 3"},
        {"peak memory (KiB)", &Measurement::peakKiB, ""},
        {"pager delay off by (ms)", &Measurement::delayErrorMs, "within 5 ms"},
        {"final wait off by (ms)", &Measurement::finalWaitErrorMs, "within 5 ms"},
        {"hang-up to the program's end (ms)", &Measurement::hangUpToEndMs, ""},
    };
    std::printf("\nmedian of %d run(s), pager delay %d s, final wait %.0f s\n", runs,
                kPagerDelaySeconds, kFinalWaitMs / 1000);
    std::printf("%-34s %12s %12s %8s   %s\n", "", "notify", "sh+stty+chat", "ratio", "goal");
    for (const Row &r : rows) {
        const double n = column(notifyRuns, r.field);
        const double c = column(chatRuns, r.field);
        char ratio[16] = "";
        // The wait errors can be zero or negative, so a ratio of them would say nothing. The
        // hang-up row is left without one too, as is any row where chat's median is 0.
        if (r.field != &Measurement::delayErrorMs && r.field != &Measurement::finalWaitErrorMs &&
            r.field != &Measurement::hangUpToEndMs && c != 0)
            std::snprintf(ratio, sizeof ratio, "%.2f", n / c);
        std::printf("%-34s %12.1f %12.1f %8s   %s\n", r.name, n, c, ratio, r.goal);
    }
    return 0;
}
