// SPDX-License-Identifier: GPL-3.0-or-later
// summora-modem-sim: a Hayes-compatible modem on a pseudo-terminal, for trying Summora and for
// its tests. It prints the terminal's device path, then one line per command it receives.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "version.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kSplitGap{50};
constexpr std::size_t kReadChunkBytes = 4096;
// How long input is waited for after the program has closed the line.
constexpr int kLastInputMs = 20;

const char kHelp[] = R"(Usage: summora-modem-sim [options]

Opens a pseudo-terminal, prints its device path (for example /dev/pts/3) as the first line, then
answers like a Hayes-compatible modem on it. Use that path as the modem port in Summora's
configuration. For every command received (bytes up to CR; LF is ignored) one line is printed:
the milliseconds since the first byte received, a space, and the command.

Results are sent as CR LF, the code, CR LF. A dial command (ATD...) ending in ";" is answered
OK; a dial command containing "#" is the message command; ATH and any other AT command are
answered OK; anything else ERROR. Like a serial device, the line is no longer held exclusively
once no program has it open, also after a program that had it open was killed.

Options:
  --echo                  echo every received byte back
  --ok-delay MS           wait MS milliseconds before answering a dial command ending in ";"
                          (default 0)
  --result CODE           answer dial commands with CODE instead of OK (e.g. BUSY, "NO CARRIER");
                          given again, the next dial gets the next CODE, and every dial after
                          the last CODE gets that one (--result BUSY --result OK: a busy line,
                          then a page that goes through)
  --message-result CODE   answer the message command with CODE (default OK)
  --silent                never answer
  --split                 send OK in two pieces: "O", then about 50 ms later "K" CR LF
  --noise BYTES           send BYTES bytes of noise (holding no result code) before each answer
  --drop-after N          close the line right after receiving the Nth command, then exit
  --exclusive             hold the line exclusively (TIOCEXCL), as a program that has the modem
                          would: opening it fails as busy, except for root
  --read-pause MS         after the first bytes received, read nothing for MS milliseconds
                          (a modem slow to take what is sent: the line's buffer fills up)
  --hold-message MS       once the dial command is answered, hold back what is sent (XOFF)
                          for MS milliseconds, then take it again (XON): the message command
                          waits in the sender's buffer meanwhile
  --exit-after N          exit after N hang-ups (ATH)
  --log-results           also print a line "<ms> <- CODE" when a result is sent
  --link PATH             keep a symbolic link to the pseudo-terminal at PATH while running,
                          so that a modem port set to PATH stays valid from one start to the
                          next (an old link there is replaced; any other file is left alone)

A TAP service (text pages by the Telocator Alphanumeric Protocol 1.8), behind the simulated
modem or as a paging encoder on a line of its own. It prints every TAP line it receives, its
control characters written as <STX>, <CR>, <ESC> and so on, and one line "<ms> PAGE <pager ID>
<text>" for every page it accepts. A byte received with the wrong parity is printed as
"<ms> PARITY ERROR" and dropped.
  --tap-number NUMBER     a data call (a dial command not ending in ";") to NUMBER is answered
                          CONNECT 1200 and then served by TAP until the line is closed or the
                          session ends; a data call to another number is answered NO CARRIER
  --tap-line              a paging encoder: no AT commands, TAP from the first CR
  --tap-password TEXT     the password the logon must give (default 000000); another one is
                          answered NAK
  --tap-framing 7E1|8N1   the TAP line's framing (default 7E1: every byte received is checked
                          for even parity, every byte sent carries its parity bit)
  --tap-codes             send a response-code line (such as "110 1.8") before every reply
  --tap-nak-once          answer the first block with NAK, then as usual
  --tap-nak-always        answer every block with NAK
  --tap-refuse REASON     answer every block with the line REASON and RS
  --tap-end-at-logon      answer the logon with ESC EOT, ending the session
  --tap-no-id             never send the ID= prompt
  --tap-drop-mid-block    close the line when the first CR of a block arrives, then exit
  -v, --version           show the version
  -h, --help              show this text
)";

struct Options {
    bool echo = false;
    std::chrono::milliseconds okDelay{0};
    std::vector<std::string> results;  // one per dial, the last for every later one; none: OK
    std::string messageResult = "OK";
    bool silent = false;
    bool split = false;
    long noiseBytes = 0;
    long dropAfter = 0;
    long exitAfter = 0;
    std::chrono::milliseconds readPause{0};
    std::chrono::milliseconds holdMessage{0};
    bool exclusive = false;
    bool logResults = false;
    std::string link;  // where to keep a link to the line; empty for none
    // The TAP service.
    std::string tapNumber;  // a data call to it reaches the service; empty for none
    bool tapLine = false;   // the service is on the line itself, without a modem
    std::string tapPassword = "000000";
    bool tapParity = true;  // 7E1 rather than 8N1
    bool tapCodes = false;
    bool tapNakOnce = false;
    bool tapNakAlways = false;
    std::optional<std::string> tapRefuse;
    bool tapEndAtLogon = false;
    bool tapNoId = false;
    bool tapDropMidBlock = false;
    bool tap() const { return tapLine || !tapNumber.empty(); }
};

enum class Parsed { Run, Done, Refused };

// Set by SIGTERM, SIGINT and SIGHUP, which end the simulator as Ctrl+C always did, but through
// the end of run(), so that the link it keeps is removed.
volatile sig_atomic_t g_endRequested = 0;

void requestEnd(int)
{
    g_endRequested = 1;
}

// Bytes waiting to be sent no earlier than a given moment; the queue is kept in time order.
struct Pending {
    Clock::time_point due;
    std::string bytes;
    std::string logText;  // the result code, printed with --log-results once fully sent
};

std::optional<long> parseCount(const char *text)
{
    char *end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 0)
        return std::nullopt;
    return value;
}

Parsed refuse(const char *problem, std::string_view option)
{
    std::fprintf(stderr, "summora-modem-sim: %s '%.*s'. See 'summora-modem-sim --help'.\n", problem,
                 static_cast<int>(option.size()), option.data());
    return Parsed::Refused;
}

std::string digitsOf(std::string_view text)
{
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            digits.push_back(c);
    }
    return digits;
}

Parsed parseOptions(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        auto count = [&](long &target) {
            if (!hasValue)
                return false;
            const auto value = parseCount(argv[++i]);
            if (!value)
                return false;
            target = *value;
            return true;
        };
        const bool takesValue = arg == "--result" || arg == "--message-result" || arg == "--link" ||
                                arg == "--ok-delay" || arg == "--read-pause" ||
                                arg == "--hold-message" || arg == "--noise" ||
                                arg == "--drop-after" || arg == "--exit-after" ||
                                arg == "--tap-number" || arg == "--tap-password" ||
                                arg == "--tap-framing" || arg == "--tap-refuse";
        if (takesValue && !hasValue)
            return refuse("missing the value of", arg);
        if (arg == "--help" || arg == "-h") {
            std::fputs(kHelp, stdout);
            return Parsed::Done;
        } else if (arg == "--version" || arg == "-v") {
            std::printf("summora-modem-sim %d.%d.%d\n", SUMMORA_VERSION_MAJOR,
                        SUMMORA_VERSION_MINOR, SUMMORA_VERSION_PATCH);
            return Parsed::Done;
        } else if (arg == "--echo") {
            options.echo = true;
        } else if (arg == "--silent") {
            options.silent = true;
        } else if (arg == "--split") {
            options.split = true;
        } else if (arg == "--exclusive") {
            options.exclusive = true;
        } else if (arg == "--log-results") {
            options.logResults = true;
        } else if (arg == "--tap-line") {
            options.tapLine = true;
        } else if (arg == "--tap-codes") {
            options.tapCodes = true;
        } else if (arg == "--tap-nak-once") {
            options.tapNakOnce = true;
        } else if (arg == "--tap-nak-always") {
            options.tapNakAlways = true;
        } else if (arg == "--tap-end-at-logon") {
            options.tapEndAtLogon = true;
        } else if (arg == "--tap-no-id") {
            options.tapNoId = true;
        } else if (arg == "--tap-drop-mid-block") {
            options.tapDropMidBlock = true;
        } else if (arg == "--tap-number") {
            options.tapNumber = digitsOf(argv[++i]);
            if (options.tapNumber.empty())
                return refuse("no digits in the number after", arg);
        } else if (arg == "--tap-password") {
            options.tapPassword = argv[++i];
        } else if (arg == "--tap-refuse") {
            options.tapRefuse = argv[++i];
        } else if (arg == "--tap-framing") {
            const std::string_view framing = argv[++i];
            if (framing != "7E1" && framing != "8N1")
                return refuse("a framing other than 7E1 or 8N1 after", arg);
            options.tapParity = framing == "7E1";
        } else if (arg == "--result") {
            options.results.emplace_back(argv[++i]);
        } else if (arg == "--message-result") {
            options.messageResult = argv[++i];
        } else if (arg == "--link") {
            options.link = argv[++i];
            if (options.link.empty())
                return refuse("an empty path for", arg);
        } else if (arg == "--ok-delay" || arg == "--read-pause" || arg == "--hold-message") {
            long ms = 0;
            if (!count(ms))
                return refuse("not a count of milliseconds after", arg);
            (arg == "--ok-delay"     ? options.okDelay
             : arg == "--read-pause" ? options.readPause
                                     : options.holdMessage) = std::chrono::milliseconds(ms);
        } else if (arg == "--noise" || arg == "--drop-after" || arg == "--exit-after") {
            long &target = arg == "--noise"        ? options.noiseBytes
                           : arg == "--drop-after" ? options.dropAfter
                                                   : options.exitAfter;
            if (!count(target))
                return refuse("not a count after", arg);
        } else {
            return refuse("unknown option", arg);
        }
    }
    return Parsed::Run;
}

// Lower-case letters, digits and punctuation: no result code (all upper case) can appear in it.
std::string noise(long bytes)
{
    static constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789 .,-+";
    std::string text;
    text.reserve(static_cast<std::size_t>(bytes));
    for (long i = 0; i < bytes; ++i)
        text.push_back(kAlphabet[static_cast<std::size_t>(i * 7) % kAlphabet.size()]);
    return text;
}

std::string upper(std::string text)
{
    for (char &c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

constexpr char kStx = '\x02';
constexpr char kEtx = '\x03';
constexpr char kEot = '\x04';
const std::string kAck = "\x06\r";
const std::string kNak = "\x15\r";
const std::string kRs = "\x1e\r";
const std::string kServiceEnd = "\x1b\x04\r";

// TAP's checksum: the low 12 bits of the sum of the bytes, as three characters 0x30 + 4 bits.
std::string tapChecksum(std::string_view bytes)
{
    unsigned sum = 0;
    for (const char c : bytes)
        sum += static_cast<unsigned char>(c) & 0x7fU;
    return {static_cast<char>(0x30 + ((sum >> 8) & 0xfU)),
            static_cast<char>(0x30 + ((sum >> 4) & 0xfU)), static_cast<char>(0x30 + (sum & 0xfU))};
}

// Bytes as printed: control characters by their names, others above ASCII in hex.
std::string shown(std::string_view bytes)
{
    static constexpr const char *kNames[32] = {
        "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
        "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
        "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20) {
            text += std::string("<") + kNames[byte] + ">";
        } else if (byte >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<0x%02X>", byte);
            text += hex;
        } else {
            text.push_back(c);
        }
    }
    return text;
}

class Simulator {
public:
    explicit Simulator(const Options &options) : m_options(options) {}

    ~Simulator()
    {
        removeLink();
        closeLine();
    }

    bool openLine()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            return fail("cannot create a pseudo-terminal");
        const char *slaveName = ptsname(m_master);
        if (!slaveName)
            return fail("cannot name the pseudo-terminal");
        m_slavePath = slaveName;
        // Holding the slave open keeps the line alive between calls: without it the master reads
        // EIO whenever no program has the port open.
        m_slave = ::open(slaveName, O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_slave < 0)
            return fail("cannot open the pseudo-terminal's device");
        termios tio{};
        if (tcgetattr(m_slave, &tio) != 0)
            return fail("cannot read the line settings");
        cfmakeraw(&tio);
        cfsetispeed(&tio, B9600);
        cfsetospeed(&tio, B9600);
        if (tcsetattr(m_slave, TCSANOW, &tio) != 0)
            return fail("cannot set the line to raw mode");
        if (m_options.exclusive && ioctl(m_slave, TIOCEXCL) != 0)
            return fail("cannot hold the line exclusively");
        // A program that ends without closing the line itself (killed, say) leaves it in the
        // exclusive mode it asked for, which a device drops once nobody has it open. The
        // simulator holds the line open for good, so it drops that mode whenever a program
        // closes the line.
        m_closes = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_closes < 0 ||
            inotify_add_watch(m_closes, slaveName, IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) < 0)
            return fail("cannot watch the pseudo-terminal's device");
        // The link is in place before the path is printed: whoever waits for the first line can
        // use either.
        if (!m_options.link.empty() && !makeLink())
            return false;
        std::printf("%s\n", m_slavePath.c_str());
        std::fflush(stdout);
        return true;
    }

    // Runs until the line closes as asked or fails, or until an end is requested by a signal.
    // The signals that request it are blocked by the caller and let through only while waiting,
    // so none arrives unnoticed between the check and the wait.
    int run(const sigset_t &waitMask)
    {
        while (!m_done && !g_endRequested) {
            const bool paused = readingPaused();
            pollfd fds[2] = {{m_master, static_cast<short>(paused ? 0 : POLLIN), 0},
                             {m_closes, POLLIN, 0}};
            pollfd &fd = fds[0];
            int timeoutMs = pollTimeoutMs();
            if (timeoutMs == kWaitForRoom)
                fd.events |= POLLOUT;
            if (paused)
                timeoutMs = untilResumed(timeoutMs);
            timespec timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1'000'000L};
            const int ready = ::ppoll(fds, 2, timeoutMs < 0 ? nullptr : &timeout, &waitMask);
            if (ready < 0) {
                if (errno == EINTR)
                    continue;
                return fail("poll failed") ? 0 : 1;
            }
            if (fds[1].revents & POLLIN)
                lineClosed();
            if (fd.revents & POLLIN)
                readInput();
            else if (fd.revents & (POLLERR | POLLNVAL))
                return 1;
            if (!m_done)
                sendDue();
        }
        return 0;
    }

private:
    bool fail(const char *what)
    {
        std::fprintf(stderr, "summora-modem-sim: %s: %s\n", what, std::strerror(errno));
        return false;
    }

    // The link is made beside the path and renamed over it, so that a program opening the path
    // meanwhile finds the old link or the new one, never none. Only a link is ever replaced.
    bool makeLink()
    {
        const std::string &path = m_options.link;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
            std::fprintf(stderr,
                         "summora-modem-sim: %s exists and is not a symbolic link; it is left "
                         "as it is\n",
                         path.c_str());
            return false;
        }
        const std::string temporary = path + "." + std::to_string(::getpid()) + ".tmp";
        ::unlink(temporary.c_str());
        if (::symlink(m_slavePath.c_str(), temporary.c_str()) != 0)
            return fail(("cannot make the link " + path).c_str());
        if (::rename(temporary.c_str(), path.c_str()) != 0) {
            const int error = errno;
            ::unlink(temporary.c_str());
            errno = error;
            return fail(("cannot make the link " + path).c_str());
        }
        m_linked = true;
        return true;
    }

    // Removes the link unless another simulator has taken the path over since.
    void removeLink()
    {
        if (!m_linked)
            return;
        m_linked = false;
        char target[4096];
        const ssize_t length = ::readlink(m_options.link.c_str(), target, sizeof target - 1);
        if (length >= 0 &&
            std::string_view(target, static_cast<std::size_t>(length)) == m_slavePath)
            ::unlink(m_options.link.c_str());
    }

    // A program has closed the line: it is no longer held exclusively, unless the simulator
    // holds it so itself (--exclusive).
    void lineClosed()
    {
        char events[4096];
        while (::read(m_closes, events, sizeof events) > 0) {
        }
        const bool elsewhere = openElsewhere();
        if (!m_options.exclusive && m_slave >= 0 && !elsewhere)
            ioctl(m_slave, TIOCNXCL);
        // A program that lets go of the line drops its DTR: the data call, if any, is over, once
        // what it sent before is in (the terminal hands it over a moment after the close).
        if (!elsewhere && m_dataCall) {
            pollfd fd{m_master, POLLIN, 0};
            while (!m_done && ::poll(&fd, 1, kLastInputMs) > 0 && (fd.revents & POLLIN))
                readInput();
            endTap();
        }
    }

    // --- The TAP service.

    bool inTap() const { return m_options.tapLine || m_dataCall; }

    void beginTap()
    {
        endTap();
        m_dataCall = true;
    }

    // The session is over: the next one starts with a logon.
    void endTap()
    {
        m_dataCall = false;
        m_loggedOn = false;
        m_tapUnit.clear();
    }

    void tapByte(unsigned char raw)
    {
        if (m_options.tapParity && std::popcount(static_cast<unsigned>(raw)) % 2 != 0) {
            print("PARITY ERROR");
            return;
        }
        const char c = static_cast<char>(m_options.tapParity ? raw & 0x7fU : raw);
        if (m_tapUnit.empty() && c == '\n')
            return;
        m_tapUnit.push_back(c);
        if (m_tapUnit.front() == kStx) {
            if (c != '\r')
                return;
            if (m_options.tapDropMidBlock) {
                print(shown(m_tapUnit));
                closeLine();
                m_done = true;
                return;
            }
            // A block ends with ETX, its three checksum characters and CR.
            const std::size_t etx = m_tapUnit.find(kEtx);
            if (etx != std::string::npos && m_tapUnit.size() >= etx + 5) {
                const std::string block = std::move(m_tapUnit);
                m_tapUnit.clear();
                tapBlock(block, etx);
            }
            return;
        }
        if (c == '\r') {
            std::string line = std::move(m_tapUnit);
            m_tapUnit.clear();
            line.pop_back();
            tapLine(line);
        }
    }

    void tapLine(const std::string &line)
    {
        print(shown(line));
        if (line == std::string(1, kEot)) {
            tapReply("115 Goodbye", kServiceEnd);
            endTapCall();
            return;
        }
        if (line.rfind("\x1bPG1", 0) == 0) {
            if (m_options.tapEndAtLogon) {
                tapReply({}, kServiceEnd);
                endTapCall();
            } else if (line.substr(4) == m_options.tapPassword) {
                m_loggedOn = true;
                tapReply("110 1.8", kAck + "\x1b[p\r");
            } else {
                tapReply("501 Invalid password", kNak);
            }
            return;
        }
        // Before the logon, every CR asks for the prompt.
        if (!m_loggedOn && !m_options.tapNoId)
            tapSend("ID=");
    }

    void tapBlock(const std::string &block, std::size_t etx)
    {
        print(shown(block));
        const std::string_view body = std::string_view(block).substr(0, etx + 1);
        if (!m_loggedOn || block.substr(etx + 1, 3) != tapChecksum(body)) {
            tapReply("502 Checksum error", kNak);
            return;
        }
        if (m_options.tapNakAlways || (m_options.tapNakOnce && !m_nakSent)) {
            m_nakSent = true;
            tapReply("502 Checksum error", kNak);
            return;
        }
        if (m_options.tapRefuse) {
            tapSend(*m_options.tapRefuse + "\r" + kRs);
            return;
        }
        // The fields, each ended by CR: the pager ID, then the text.
        const std::string_view fields = body.substr(1, body.size() - 2);
        const std::size_t cr = fields.find('\r');
        const std::string_view pagerId = fields.substr(0, cr);
        std::string_view text = cr == std::string_view::npos ? "" : fields.substr(cr + 1);
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        print("PAGE " + std::string(pagerId) + " " + shown(text));
        tapReply("211 Page(s) Sent Successfully", kAck);
    }

    // The service has ended the session: behind a modem, the call is over too.
    void endTapCall()
    {
        const bool dataCall = m_dataCall;
        endTap();
        if (dataCall)
            answer(Clock::now(), "NO CARRIER");
    }

    void tapReply(const std::string &code, const std::string &reply)
    {
        tapSend(m_options.tapCodes && !code.empty() ? code + "\r" + reply : reply);
    }

    void tapSend(std::string bytes)
    {
        std::string logText = m_options.logResults ? shown(bytes) : std::string();
        if (m_options.tapParity) {
            for (char &c : bytes) {
                const auto bits = static_cast<unsigned>(static_cast<unsigned char>(c) & 0x7fU);
                c = static_cast<char>(std::popcount(bits) % 2 != 0 ? bits | 0x80U : bits);
            }
        }
        queue(Clock::now(), std::move(bytes), std::move(logText));
    }

    void print(const std::string &text)
    {
        std::printf("%.3f %s\n", elapsedMs(), text.c_str());
        std::fflush(stdout);
    }

    // Whether another process has the line open, among those /proc lets this user see.
    bool openElsewhere() const
    {
        const std::string self = std::to_string(::getpid());
        DIR *processes = ::opendir("/proc");
        if (!processes)
            return false;
        bool found = false;
        while (const dirent *process = ::readdir(processes)) {
            const std::string pid = process->d_name;
            if (pid == self || pid.find_first_not_of("0123456789") != std::string::npos)
                continue;
            const std::string fdFolder = "/proc/" + pid + "/fd";
            DIR *fds = ::opendir(fdFolder.c_str());
            if (!fds)
                continue;
            while (const dirent *fd = ::readdir(fds)) {
                char target[4096];
                const std::string link = fdFolder + "/" + fd->d_name;
                const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
                if (length > 0 &&
                    std::string_view(target, static_cast<std::size_t>(length)) == m_slavePath) {
                    found = true;
                    break;
                }
            }
            ::closedir(fds);
            if (found)
                break;
        }
        ::closedir(processes);
        return found;
    }

    void closeLine()
    {
        if (m_closes >= 0)
            ::close(m_closes);
        m_closes = -1;
        if (m_slave >= 0)
            ::close(m_slave);
        if (m_master >= 0)
            ::close(m_master);
        m_slave = m_master = -1;
    }

    static constexpr int kWaitForever = -1;
    static constexpr int kWaitForRoom = -2;  // output is due: wait until the master takes it

    // How long poll may sleep: until the next queued output is due, for room to send it when it
    // is due already, or forever when nothing is queued.
    int pollTimeoutMs() const
    {
        if (m_output.empty())
            return kWaitForever;
        const auto wait = m_output.front().due - Clock::now();
        if (wait <= Clock::duration::zero())
            return kWaitForRoom;
        // Round up so that poll never wakes before the output is due and spins.
        return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
    }

    bool readingPaused() const { return m_pausedUntil && Clock::now() < *m_pausedUntil; }

    // The poll timeout shortened so that reading resumes on time.
    int untilResumed(int timeoutMs) const
    {
        const auto wait =
            std::chrono::ceil<std::chrono::milliseconds>(*m_pausedUntil - Clock::now());
        const int resumeMs = static_cast<int>(std::max<long long>(wait.count(), 1));
        return timeoutMs < 0 ? resumeMs : std::min(timeoutMs, resumeMs);
    }

    double elapsedMs() const
    {
        return std::chrono::duration<double, std::milli>(Clock::now() - m_firstByte).count();
    }

    void readInput()
    {
        char buffer[kReadChunkBytes];
        const ssize_t got = ::read(m_master, buffer, sizeof buffer);
        if (got <= 0) {
            if (got < 0 && (errno == EAGAIN || errno == EINTR))
                return;
            // EIO cannot happen while our own slave descriptor is open; treat it as fatal.
            m_done = true;
            return;
        }
        if (!m_started) {
            m_started = true;
            m_firstByte = Clock::now();
            if (m_options.readPause.count() > 0)
                m_pausedUntil = m_firstByte + m_options.readPause;
        }
        if (m_options.echo && !inTap())
            queue(Clock::now(), std::string(buffer, static_cast<std::size_t>(got)), {});
        for (ssize_t i = 0; i < got && !m_done; ++i) {
            if (inTap()) {
                tapByte(static_cast<unsigned char>(buffer[i]));
                continue;
            }
            // A modem takes its commands in whatever framing they come: the parity bit is not
            // part of them.
            const char c = m_options.tap() ? static_cast<char>(buffer[i] & 0x7f) : buffer[i];
            if (c == '\r')
                commandReceived();
            else if (c != '\n')
                m_command.push_back(c);
        }
    }

    void commandReceived()
    {
        const std::string command = m_command;
        m_command.clear();
        std::printf("%.3f %s\n", elapsedMs(), command.c_str());
        std::fflush(stdout);
        ++m_commands;
        if (m_options.dropAfter > 0 && m_commands >= m_options.dropAfter) {
            closeLine();
            m_done = true;
            return;
        }
        const bool isHangUp = upper(command).rfind("ATH", 0) == 0;
        if (isHangUp && m_options.exitAfter > 0 && ++m_hangUps >= m_options.exitAfter)
            m_exitWhenSent = true;
        if (command.empty() || m_options.silent) {
            sendDue();
            return;
        }

        const std::string text = upper(command);
        const bool isAt = text.rfind("AT", 0) == 0;
        const bool isDial = text.rfind("ATD", 0) == 0;
        std::string code = isAt ? "OK" : "ERROR";
        auto due = Clock::now();
        const bool isDataCall = isDial && text.find('#') == std::string::npos &&
                                text.back() != ';' && !m_options.tapNumber.empty();
        if (isDial && text.find('#') != std::string::npos)
            code = m_options.messageResult;
        else if (isDial)
            code = nextDialResult();
        if (isDataCall && code == "OK") {
            const bool service = digitsOf(text.substr(3)) == m_options.tapNumber;
            code = service ? "CONNECT 1200" : "NO CARRIER";
            if (service)
                beginTap();
        }
        if (isDial && text.back() == ';')
            due += m_options.okDelay;
        answer(due, code);
        if (isDial && text.find('#') == std::string::npos && m_options.holdMessage.count() > 0)
            holdBackAfter(due);
    }

    // Flow control as a modem does it: XOFF stops the line's sender until XON. The line obeys
    // it once its input flow control is on, which the simulator turns on for this.
    void holdBackAfter(Clock::time_point due)
    {
        termios tio{};
        if (tcgetattr(m_slave, &tio) == 0) {
            tio.c_iflag |= IXON;
            tcsetattr(m_slave, TCSANOW, &tio);
        }
        queue(due, "\x13", {});
        queue(due + m_options.holdMessage, "\x11", {});
    }

    // The dial commands' answers in turn; the last is kept for every dial after it.
    std::string nextDialResult()
    {
        const std::vector<std::string> &results = m_options.results;
        if (results.empty())
            return "OK";
        const std::size_t index = std::min(m_dials++, results.size() - 1);
        return results[index];
    }

    void answer(Clock::time_point due, const std::string &code)
    {
        if (m_options.noiseBytes > 0)
            queue(due, noise(m_options.noiseBytes), {});
        if (m_options.split && code == "OK") {
            queue(due, "\r\nO", {});
            queue(due + kSplitGap, "K\r\n", code);
        } else {
            queue(due, "\r\n" + code + "\r\n", code);
        }
    }

    void queue(Clock::time_point due, std::string bytes, std::string logText)
    {
        // Output never overtakes what is already queued.
        if (!m_output.empty() && due < m_output.back().due)
            due = m_output.back().due;
        m_output.push_back({due, std::move(bytes), std::move(logText)});
    }

    void sendDue()
    {
        while (!m_output.empty() && m_output.front().due <= Clock::now()) {
            Pending &next = m_output.front();
            const ssize_t sent = ::write(m_master, next.bytes.data(), next.bytes.size());
            if (sent < 0) {
                if (errno == EAGAIN || errno == EINTR)
                    return;  // the reader is behind; poll reports when there is room again
                m_done = true;
                return;
            }
            next.bytes.erase(0, static_cast<std::size_t>(sent));
            if (!next.bytes.empty())
                return;
            if (m_options.logResults && !next.logText.empty()) {
                std::printf("%.3f <- %s\n", elapsedMs(), next.logText.c_str());
                std::fflush(stdout);
            }
            m_output.pop_front();
        }
        if (m_output.empty() && m_exitWhenSent)
            m_done = true;
    }

    const Options m_options;
    int m_master = -1;
    int m_slave = -1;
    int m_closes = -1;  // inotify: programs closing the line
    std::string m_slavePath;
    std::string m_command;
    std::deque<Pending> m_output;
    Clock::time_point m_firstByte;
    std::optional<Clock::time_point> m_pausedUntil;
    bool m_started = false;
    bool m_linked = false;
    bool m_done = false;
    bool m_exitWhenSent = false;
    long m_commands = 0;
    long m_hangUps = 0;
    bool m_dataCall = false;  // a data call reached the TAP service
    bool m_loggedOn = false;
    bool m_nakSent = false;
    std::string m_tapUnit;    // the TAP line or block being received
    std::size_t m_dials = 0;  // dial commands answered so far, the message commands not counted
};

}  // namespace

int main(int argc, char **argv)
{
    Options options;
    switch (parseOptions(argc, argv, options)) {
        case Parsed::Run:
            break;
        case Parsed::Done:
            return 0;
        case Parsed::Refused:
            return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    sigset_t endSignals;
    sigemptyset(&endSignals);
    struct sigaction onEnd {};
    onEnd.sa_handler = requestEnd;
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        sigaddset(&endSignals, signalNumber);
        sigaction(signalNumber, &onEnd, nullptr);
    }
    sigset_t waitMask;
    sigprocmask(SIG_BLOCK, &endSignals, &waitMask);

    Simulator simulator(options);
    if (!simulator.openLine())
        return 1;
    return simulator.run(waitMask);
}
