// SPDX-License-Identifier: GPL-3.0-or-later
//
// How Summora grows with the contact list. For contact files of 1,000, 10,000 and 100,000
// contacts it prints
//
// - the time from starting summora to its list window's first picture on the screen, measured
//   from outside: the benchmark starts its own X server (Xvfb), starts summora on it and waits
//   for the X server to report the first drawing into a mapped normal window (the DAMAGE
//   extension), in turn with a bare Qt window with a two-item list started the same way, and
//   the same for summora with two contacts;
// - the time of ContactStore's takeOut, save, remove and writePageRequest on that file,
//
// each with how it grows from one size to the next (the exponent k of time ~ size^k: 1 is
// linear). For the page history it prints the time the Page History window takes to show 1,000
// records on the same X server (bench_history_window), and what writing a record and the cut of
// the file cost. Goals are printed beside the figures; nothing fails when one is missed.
//
//   bench_scale [--runs N]   (needs Xvfb: scripts/bench installs it)
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "contact_store.h"
#include "data_directory.h"
#include "memory_policy.h"
#include "page_log.h"

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSizes[] = {1000, 10000, 100000};
constexpr int kShortList = 2;
constexpr double kOperationGoalMs = 100;  // each operation on 100,000 contacts
// summora's start against a bare window's started in turn with it: with a short list, and with
// 100,000 contacts.
constexpr double kStartGoalRatio = 1.1;
constexpr double kListGoalRatio = 2.0;
constexpr std::chrono::seconds kShowTimeout{20};
constexpr double kHistoryGoalMs = 100;  // the Page History window showing kKeptRecords

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

[[noreturn]] void fail(const std::string &what)
{
    std::fprintf(stderr, "bench_scale: %s\n", what.c_str());
    std::exit(1);
}

// Names as people have them, in no order, each one unique: two syllable-made words and a number.
QByteArray contactFile(int count)
{
    static const char *const kSyllables[] = {"an",  "bo", "cy", "da", "el", "fi", "gu", "ha",
                                             "is",  "jo", "ka", "lu", "mi", "no", "or", "pe",
                                             "qui", "ra", "si", "to", "ul", "ve", "wy", "zo"};
    constexpr std::uint32_t kSyllableCount = sizeof kSyllables / sizeof *kSyllables;
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    auto word = [&] {
        QByteArray w;
        for (std::uint32_t i = 0, n = 2 + next() % 2; i < n; ++i)
            w += kSyllables[next() % kSyllableCount];
        w[0] = static_cast<char>(w[0] - (next() % 4 ? 'a' - 'A' : 0));  // some in lower case
        return w;
    };
    QByteArray bytes;
    bytes.reserve(count * 48);
    for (int i = 0; i < count; ++i) {
        const QByteArray name = word() + ' ' + word() + ' ' + QByteArray::number(i);
        bytes += '"' + name + "\",\"555" + QByteArray::number(1000 + i % 9000) + "\",\"" +
                 QByteArray::number(i % 1000) + "\",\"0\"\r\n";
    }
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("cannot write " + path.toStdString());
}

// A data home holding a contact file of the given size.
struct DataHome {
    QTemporaryDir home;
    explicit DataHome(int contacts)
    {
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        if (DataDirectory::createIfMissing())
            fail("cannot create the data folder");
        writeFile(DataDirectory::file(DataDirectory::kContactFile), contactFile(contacts));
    }
};

// ---------------------------------------------------------------------------------------------
// Starting a program on an X server of our own, and seeing its first window drawn.

class XServer {
public:
    XServer()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            fail("cannot create a pipe");
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args{"Xvfb",         "-displayfd", fd,    "-screen", "0",
                                      "1280x1024x24", "-nolisten",  "tcp", "-noreset"};
        std::vector<char *> argv;
        for (std::string &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&m_pid, "Xvfb", nullptr, nullptr, argv.data(), environ) != 0)
            fail("cannot start Xvfb (scripts/bench installs it)");
        ::close(fds[1]);
        std::string number;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (number.empty())
            fail("Xvfb did not name its display");
        m_display = ":" + number;

        m_conn = xcb_connect(m_display.c_str(), nullptr);
        if (xcb_connection_has_error(m_conn))
            fail("cannot connect to " + m_display);
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_conn, &xcb_damage_id);
        if (!damage || !damage->present)
            fail("the X server has no DAMAGE extension");
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(
            m_conn,
            xcb_damage_query_version(m_conn, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr));
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_conn, m_root, XCB_CW_EVENT_MASK, &mask);
        m_typeAtom = atom("_NET_WM_WINDOW_TYPE");
        m_normalAtom = atom("_NET_WM_WINDOW_TYPE_NORMAL");
        xcb_flush(m_conn);
    }

    ~XServer()
    {
        xcb_disconnect(m_conn);
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }

    const std::string &display() const { return m_display; }

    struct Start {
        double shownMs = 0;  // until the X server reported the first drawing
        double cpuMs = 0;    // the program's processor time, start to end
    };

    // Starts the program, waits until the X server reports the first drawing into a mapped
    // normal window of it, then ends the program.
    Start timeToFirstPicture(const std::vector<std::string> &args, const QString &dataHome)
    {
        std::vector<std::string> envStrings{"DISPLAY=" + m_display,
                                            "XDG_DATA_HOME=" + dataHome.toStdString()};
        for (char **e = environ; *e; ++e) {
            const std::string_view var = *e;
            if (!var.starts_with("DISPLAY=") && !var.starts_with("XDG_DATA_HOME=") &&
                !var.starts_with("QT_QPA_PLATFORM=") && !var.starts_with("WAYLAND_DISPLAY="))
                envStrings.emplace_back(var);
        }
        std::vector<char *> env;
        for (std::string &e : envStrings)
            env.push_back(e.data());
        env.push_back(nullptr);
        std::vector<std::string> argStrings = args;
        std::vector<char *> argv;
        for (std::string &a : argStrings)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        std::vector<xcb_window_t> mapped;
        const auto start = Clock::now();
        pid_t pid = -1;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), env.data()) != 0)
            fail("cannot start " + args[0]);

        std::optional<double> shown;
        const auto deadline = start + kShowTimeout;
        while (!shown && Clock::now() < deadline) {
            xcb_generic_event_t *event = xcb_poll_for_event(m_conn);
            if (!event) {
                if (xcb_connection_has_error(m_conn))
                    fail("lost the X server");
                pollfd fd{xcb_get_file_descriptor(m_conn), POLLIN, 0};
                ::poll(&fd, 1, 100);
                continue;
            }
            const auto type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                // Watched from its creation, so that no drawing can come before the watch.
                const auto *create = reinterpret_cast<xcb_create_notify_event_t *>(event);
                if (!create->override_redirect) {
                    xcb_damage_create(m_conn, xcb_generate_id(m_conn), create->window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    xcb_flush(m_conn);
                }
            } else if (type == XCB_MAP_NOTIFY) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                if (!map->override_redirect && isNormalWindow(map->window))
                    mapped.push_back(map->window);
            } else if (type == m_damageEvent) {
                const auto *damage = reinterpret_cast<xcb_damage_notify_event_t *>(event);
                if (std::find(mapped.begin(), mapped.end(), damage->drawable) != mapped.end())
                    shown = msSince(start);
            }
            free(event);
        }
        ::kill(pid, SIGTERM);
        int status = 0;
        rusage usage{};
        ::wait4(pid, &status, 0, &usage);
        if (!shown)
            fail(args[0] + " showed no window within " + std::to_string(kShowTimeout.count()) +
                 " s");
        auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
        return {*shown, ms(usage.ru_utime) + ms(usage.ru_stime)};
    }

private:
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_conn, xcb_intern_atom(m_conn, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        free(reply);
        return result;
    }

    // A main window, not the splash window (a tool window) or a menu.
    bool isNormalWindow(xcb_window_t window)
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_conn, xcb_get_property(m_conn, 0, window, m_typeAtom, XCB_ATOM_ATOM, 0, 16), nullptr);
        bool normal = false;
        if (reply && reply->format == 32) {
            const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            const int n = xcb_get_property_value_length(reply) / 4;
            normal = std::find(atoms, atoms + n, m_normalAtom) != atoms + n;
        }
        free(reply);
        return normal;
    }

    pid_t m_pid = -1;
    std::string m_display;
    xcb_connection_t *m_conn = nullptr;
    xcb_window_t m_root = 0;
    uint8_t m_damageEvent = 0;
    xcb_atom_t m_typeAtom = XCB_ATOM_NONE;
    xcb_atom_t m_normalAtom = XCB_ATOM_NONE;
};

// ---------------------------------------------------------------------------------------------
// Printing.

// The exponent k of time ~ size^k between two sizes.
std::string growth(double smallMs, double largeMs, int smallSize, int largeSize)
{
    if (smallMs <= 0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f",
                  std::log(largeMs / smallMs) / std::log(double(largeSize) / smallSize));
    return text;
}

struct Row {
    const char *what;
    double ms[std::size(kSizes)];
    double goalMs;
};

void printRows(const std::vector<Row> &rows)
{
    std::printf("%-28s %10s %10s %10s   %-19s %s\n", "", "1,000", "10,000", "100,000",
                "growth k (1=linear)", "goal at 100,000");
    for (const Row &r : rows) {
        std::printf("%-28s %8.2f ms %7.2f ms %7.2f ms   %5s, %-12s  within %.0f ms: %s\n", r.what,
                    r.ms[0], r.ms[1], r.ms[2],
                    growth(r.ms[0], r.ms[1], kSizes[0], kSizes[1]).c_str(),
                    growth(r.ms[1], r.ms[2], kSizes[1], kSizes[2]).c_str(), r.goalMs,
                    r.ms[2] <= r.goalMs ? "met" : "MISSED");
    }
}

// ---------------------------------------------------------------------------------------------
// ContactStore's operations, in this process.

template <typename Operation>
double timeOperation(int runs, Operation operation)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        operation(i);
        times.push_back(msSince(start));
    }
    return median(times);
}

std::vector<Row> timeOperations(int runs)
{
    std::vector<Row> rows{{"takeOut", {}, kOperationGoalMs},
                          {"save", {}, kOperationGoalMs},
                          {"remove", {}, kOperationGoalMs},
                          {"writePageRequest", {}, kOperationGoalMs}};
    for (std::size_t s = 0; s < std::size(kSizes); ++s) {
        DataHome home(kSizes[s]);
        ContactStore store;
        const QStringList names = store.loadNames().names;
        // A name from the middle of the file, so that the operations read all of it.
        const QString name = names.at(names.size() / 2);
        std::optional<ContactRecord> taken;
        rows[0].ms[s] = timeOperation(runs, [&](int) {
            if (taken)
                store.putBack(*taken);
            taken = store.takeOut(name).record;
            if (!taken)
                fail("takeOut found no contact");
        });
        store.putBack(*taken);
        rows[1].ms[s] = timeOperation(runs, [&](int i) {
            ContactRecord record = *taken;
            record.name += QString::number(i);  // a new contact each time
            if (store.save(record).outcome != ContactStore::SaveResult::Outcome::Saved)
                fail("save did not save");
        });
        rows[2].ms[s] = timeOperation(runs, [&](int i) {
            if (store.remove(taken->name + QString::number(i)).problem)
                fail("remove failed");
        });
        rows[3].ms[s] = timeOperation(runs, [&](int) {
            if (store.writePageRequest(name))
                fail("writePageRequest failed");
        });
    }
    return rows;
}

// ---------------------------------------------------------------------------------------------
// The page history.

// A page history of that many records, as the programs write them.
QByteArray pageHistory(int records)
{
    QByteArray bytes;
    for (int i = 0; i < records; ++i) {
        const PageTarget target{QStringLiteral("Contact %1").arg(i), "5551212", "9115569"};
        const PageLog::Outcome outcome = i % 3 ? PageLog::Outcome::Paged : PageLog::Outcome::Busy;
        bytes +=
            PageLog::line(PageLog::record(PageLog::Source::Notify, target, outcome,
                                          outcome == PageLog::Outcome::Busy
                                              ? "Paging Contact failed: the modem answered BUSY."
                                              : QString()))
                .toUtf8() +
            "\r\n";
    }
    return bytes;
}

// Runs bench_history_window on the X server and returns what it printed.
std::string historyWindowFigures(const std::string &display, int runs)
{
    int fds[2];
    if (::pipe(fds) != 0)
        fail("cannot create a pipe");
    std::vector<std::string> envStrings{"DISPLAY=" + display};
    for (char **e = environ; *e; ++e) {
        const std::string_view var = *e;
        if (!var.starts_with("DISPLAY=") && !var.starts_with("QT_QPA_PLATFORM=") &&
            !var.starts_with("WAYLAND_DISPLAY="))
            envStrings.emplace_back(var);
    }
    std::vector<char *> env;
    for (std::string &e : envStrings)
        env.push_back(e.data());
    env.push_back(nullptr);
    std::vector<std::string> args{SUMMORA_HISTORY_WINDOW, "--runs", std::to_string(runs)};
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0)
        fail("cannot start bench_history_window");
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, std::size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail("bench_history_window failed");
    return out;
}

void timePageHistory(const std::string &display, int runs)
{
    DataHome home(kShortList);
    const QString path = DataDirectory::file(DataDirectory::kPageLog);
    const QByteArray kept = pageHistory(PageLog::kKeptRecords);
    writeFile(path, kept);
    double median = 0;
    double max = 0;
    int records = 0;
    const std::string figures = historyWindowFigures(display, runs);
    if (std::sscanf(figures.c_str(), "median %lf max %lf records %d", &median, &max, &records) != 3)
        fail("bench_history_window printed " + figures);
    std::printf(
        "  Page History window shown, %d records    %7.1f ms  (max %.1f ms)   goal within "
        "%.0f ms: %s\n",
        records, median, max, kHistoryGoalMs, median <= kHistoryGoalMs ? "met" : "MISSED");

    const PageLog::Record record = PageLog::record(
        PageLog::Source::Notify, {"Joe", "5551212", "9115569"}, PageLog::Outcome::Paged, {});
    const double append = timeOperation(runs, [&](int) {
        writeFile(path, kept);
        if (!PageLog::append(record).ok())
            fail("the record was not written");
    });
    const QByteArray full = pageHistory(PageLog::kCutAbove);
    const double cut = timeOperation(runs, [&](int) {
        writeFile(path, full);
        if (!PageLog::append(record).ok())
            fail("the record was not written");
    });
    writeFile(path, kept);
    const double read = timeOperation(runs, [&](int) {
        if (PageLog::read().records.size() != PageLog::kKeptRecords)
            fail("the history did not read whole");
    });
    std::printf("  a page's record, added to %d records   %7.2f ms\n", PageLog::kKeptRecords,
                append);
    std::printf("  the same with the cut from %d to %d %7.2f ms\n", PageLog::kCutAbove + 1,
                PageLog::kKeptRecords, cut);
    std::printf("  reading %d records                     %7.2f ms\n", PageLog::kKeptRecords, read);
}

}  // namespace

int main(int argc, char *argv[])
{
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else
            fail(std::string("usage: bench_scale [--runs N]; not ") + argv[i]);
    }

    QCoreApplication app(argc, argv);
    MemoryPolicy::keepFreedMemory();  // as summora does, for the operations measured in here
    // Qt wants a private runtime folder, and says so on every start when there is none.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    XServer x;
    std::printf("Summora with growing contact files: median of %d runs, milliseconds.\n\n", runs);

    // Programs started in turn, so that both see the machine's load alike; the first round warms
    // the caches and is not counted. Medians of the time to the first picture and of the
    // processor time.
    using Medians = std::vector<std::pair<double, double>>;
    auto timeStarts = [&](const std::vector<std::vector<std::string>> &programs, int contacts) {
        DataHome home(contacts);
        std::vector<std::vector<double>> shown(programs.size()), cpu(programs.size());
        for (int i = 0; i <= runs; ++i) {
            for (std::size_t p = 0; p < programs.size(); ++p) {
                const XServer::Start start = x.timeToFirstPicture(programs[p], home.home.path());
                if (i > 0) {
                    shown[p].push_back(start.shownMs);
                    cpu[p].push_back(start.cpuMs);
                }
            }
        }
        Medians medians;
        for (std::size_t p = 0; p < programs.size(); ++p)
            medians.emplace_back(median(shown[p]), median(cpu[p]));
        return medians;
    };

    std::printf(
        "Start to the first picture of the window, on Xvfb (processor time of the whole "
        "run in brackets):\n");
    const Medians both = timeStarts({{SUMMORA_BARE_WINDOW}, {SUMMORA_PROGRAM}}, kShortList);
    const double bare = both[0].first;
    const double shortList = both[1].first;
    std::printf("  a bare Qt window with a two-item list   %7.1f ms  (%.1f ms)\n", bare,
                both[0].second);
    std::printf(
        "  summora with %d contacts                 %7.1f ms  (%.1f ms)   %.2fx the bare "
        "window (goal within %.1fx: %s)\n\n",
        kShortList, shortList, both[1].second, shortList / bare, kStartGoalRatio,
        shortList <= kStartGoalRatio * bare ? "met" : "MISSED");
    // The longest list in turn with the bare window, the goal's yardstick.
    constexpr std::size_t kLongest = std::size(kSizes) - 1;
    Row list{"summora's list window shown", {}, 0};
    for (std::size_t s = 0; s < kLongest; ++s)
        list.ms[s] = timeStarts({{SUMMORA_PROGRAM}}, kSizes[s])[0].first;
    const Medians longest =
        timeStarts({{SUMMORA_BARE_WINDOW}, {SUMMORA_PROGRAM}}, kSizes[kLongest]);
    list.ms[kLongest] = longest[1].first;
    list.goalMs = kListGoalRatio * longest[0].first;
    printRows({list});
    std::printf(
        "  with %d contacts: %.2fx the bare window started in turn with it (%.1f ms; goal within "
        "%.1fx: %s)\n",
        kSizes[kLongest], list.ms[kLongest] / longest[0].first, longest[0].first, kListGoalRatio,
        list.ms[kLongest] <= list.goalMs ? "met" : "MISSED");

    std::printf("\nContactStore's operations on the contact file, in this process:\n");
    printRows(timeOperations(runs));

    std::printf(
        "\nThe page history: its window on Xvfb, from File > Page History to its first picture; "
        "its writes and read in this process (each write pushed to the disk):\n");
    timePageHistory(x.display(), runs);
    return 0;
}
