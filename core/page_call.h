// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <optional>

#include "dialling_rules.h"
#include "port_failure.h"
#include "records.h"

class ModemPort;

// The modem's final result codes that end a call as failed (besides OK, which lets it go on),
// each by what it means, and the texts a modem sends for them. Nothing else lists them: the
// call looks for these texts, and the page history records each by its meaning.
enum class ModemFailure { Error, NoCarrier, NoDialtone, Busy, NoAnswer };
struct ModemCode {
    ModemFailure failure;
    const char *text;
};
inline constexpr ModemCode kModemFailureCodes[] = {
    {ModemFailure::Error, "ERROR"},
    {ModemFailure::NoCarrier, "NO CARRIER"},
    {ModemFailure::NoDialtone, "NO DIALTONE"},
    {ModemFailure::NoDialtone, "NO DIAL TONE"},
    {ModemFailure::Busy, "BUSY"},
    {ModemFailure::NoAnswer, "NO ANSWER"},
};

// How a page call ended, with what the windows need to say so. The call decides it: its callers
// only show and record it.
struct PageResult {
    enum class Outcome {
        Paged,            // the whole message command reached the line; then hung up
        Cancelled,        // cancelled or stopped before the whole message reached the line
        PortUnavailable,  // the port could not be opened (portText, device, portFailure)
        ModemFailed,      // the modem answered a failure code (modemCode)
        LineLost,         // the port went away during the call, or would not take a command
        NoReply,          // no reply within the reply limit (replyLimit)
        UnusableValue,    // a value the call cannot use; nothing was dialled (unusable)
    };
    Outcome outcome = Outcome::Paged;
    std::optional<DiallingRules::Unusable> unusable = {};
    QString portText = {};  // the modem port as configured
    QString device = {};    // the device tried, links resolved
    PortFailure portFailure = {};
    QByteArray modemCode = {};                        // ModemFailed: the code as the modem sent it
    ModemFailure modemFailure = ModemFailure::Error;  // ModemFailed: what it means
    std::chrono::milliseconds replyLimit{0};
    // Paged, but the line went away during the final wait, after the message had reached it.
    bool lineLostAfterMessage = false;
};

// The waits of a call; tests and the benchmark shorten them.
struct PageCallTimings {
    std::chrono::milliseconds second{1000};      // length of one second of pager delay
    std::chrono::milliseconds finalWait{10000};  // wait after the message command before hanging up
    std::chrono::milliseconds replyLimit{0};     // longest wait for the modem's reply; 0 = no limit
    // How long to keep trying a port that another program holds; 0 = the call fails at once.
    std::chrono::milliseconds portBusyLimit{0};
    std::chrono::milliseconds portRetryInterval{1000};  // between tries of a port in use
};

// One call to a pager: dial the number, wait for the modem's OK, wait the pager delay, key in the
// message, wait, hang up. It runs from the event loop, driven by the port's signals and timers,
// and reports through its signals. It owns its outcome: the page counts as gone out only once the
// whole message command has reached the line, and however the call ends, the line is hung up and
// the port closed before finished() is emitted, so that nothing its receivers do (a record, a
// message box) can come first.
class PageCall : public QObject {
    Q_OBJECT

public:
    enum class State {
        Idle,             // not started, or ended
        Starting,         // start() returned; the settings are checked and the port opened next
        WaitingForPort,   // another program holds the port; tried again until portBusyLimit
        WaitingForModem,  // dial command sent, waiting for OK
        PagerDelay,       // OK seen, waiting before the message
        FinalWait,        // message sent (or cancelled), waiting before the hang-up
    };
    Q_ENUM(State)

    explicit PageCall(ModemPort &port, PageCallTimings timings = {}, QObject *parent = nullptr);
    // Stops the call without touching the port, which may be gone already.
    ~PageCall() override;

    // Begins a call; it returns at once and the call runs from the event loop. Ignored while a
    // call is running.
    void start(const PageTarget &target, const ConfigRecord &config);
    // The user's Cancel: hangs up and closes the port now. Before the port is opened the call
    // ends at once, nothing dialled. After that it runs out its waits with the port closed
    // (while waiting for the modem it goes straight to the final wait), keys in nothing, and ends
    // cancelled, unless the whole message had reached the line already: then it ends paged.
    void cancel();
    // The program is ending: hangs up, closes the port and ends the call now, paged when the
    // whole message had reached the line, else cancelled. finished() is emitted before this
    // returns. Nothing happens when no call runs.
    void stop();
    bool isRunning() const { return m_state != State::Idle; }
    State state() const { return m_state; }
    // What the modem has answered in the current step, its latest bytes only.
    QByteArray reply() const { return m_reply; }

signals:
    // The modem has dialled: the system alert sound (core/ has no widgets).
    void beepRequested();
    // The call is over; the receiver may delete the call.
    void finished(const PageResult &result);
    void stateChanged(PageCall::State state);

private:
    void begin();
    void openPort();
    void dataArrived();
    void outputWritten();
    void lineLost();
    void waitTimerFired();
    void replyTimerFired();

    void enterState(State state);
    void startWait(std::chrono::milliseconds length);
    void goOnAfterOk();
    void sendMessage();
    void beginFinalWait();
    void hangUp();
    void modemFailed(const ModemCode &code);
    // A command the port would not take: the line is as good as lost.
    void writeFailed();
    void end(PageResult result);
    // How a call that ran out its waits, or was stopped, ends: cancelled, paged, or the line lost
    // when the message never got through to it.
    PageResult::Outcome regularOutcome() const;

    ModemPort &m_port;
    const PageCallTimings m_timings;
    PageTarget m_target;
    ConfigRecord m_config;
    State m_state = State::Idle;
    int m_pagerDelaySeconds = 0;
    bool m_cancelled = false;       // cancelled before the whole message reached the line
    bool m_messageWriting = false;  // the message command was written; some may still wait
    bool m_messageSent = false;     // the whole message command has reached the line
    QByteArray m_reply;             // the latest of what the modem answered in the current step
    QTimer m_waitTimer;             // pager delay and final wait
    QDeadlineTimer m_waitDeadline;
    QTimer m_replyTimer;  // the reply limit
    QDeadlineTimer m_replyDeadline;
    QTimer m_portTimer;  // the next try of a port in use
    QDeadlineTimer m_portDeadline;
    QMetaObject::Connection m_dataConnection;
    QMetaObject::Connection m_writtenConnection;
    QMetaObject::Connection m_lostConnection;
};
