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

// How a page call ended, with what the windows need to say so.
struct PageResult {
    enum class Outcome {
        Paged,            // message keyed in, line hung up
        Cancelled,        // cancel seen while waiting for the modem: final wait, then hang-up
        PortUnavailable,  // the port could not be opened (portText, device, portFailure)
        ModemFailed,      // the modem answered a failure code (modemCode)
        LineLost,         // the port went away during the call
        NoReply,          // no reply within the reply limit (replyLimit)
        UnusableValue,    // a value the call cannot use; nothing was dialled (unusable)
    };
    Outcome outcome = Outcome::Paged;
    std::optional<DiallingRules::Unusable> unusable = {};
    QString portText = {};  // the modem port as configured
    QString device = {};    // the device tried, links resolved
    PortFailure portFailure = {};
    QByteArray modemCode = {};
    std::chrono::milliseconds replyLimit{0};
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
// and reports through its signals. The port belongs to the caller (DialerSession), whose Cancel
// may hang it up and close it itself.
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
    // Asks the call to stop. It is acted on while waiting for the port, when the call ends at
    // once with nothing dialled, and while waiting for the modem: the call then goes straight to
    // the final wait and the hang-up, without keying in the message.
    void cancel();
    bool isRunning() const { return m_state != State::Idle; }
    State state() const { return m_state; }
    // What the modem has answered in the current step, its latest bytes only.
    QByteArray reply() const { return m_reply; }
    // True from the moment the message command has been written: the page has gone out.
    bool messageSent() const { return m_messageSent; }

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
    void lineLost();
    void checkCancel();
    void waitTimerFired();
    void replyTimerFired();

    void enterState(State state);
    void startWait(std::chrono::milliseconds length);
    void goOnAfterOk();
    void sendMessage();
    void beginFinalWait();
    void hangUp();
    void modemFailed(const QByteArray &code);
    void end(PageResult result);

    ModemPort &m_port;
    const PageCallTimings m_timings;
    PageTarget m_target;
    ConfigRecord m_config;
    State m_state = State::Idle;
    int m_pagerDelaySeconds = 0;
    bool m_cancelRequested = false;
    bool m_cancelled = false;    // the final wait came from a cancel
    bool m_messageSent = false;  // watch for the modem refusing the message
    QByteArray m_reply;          // the latest of what the modem answered in the current step
    QTimer m_waitTimer;          // pager delay and final wait
    QDeadlineTimer m_waitDeadline;
    QTimer m_replyTimer;  // the reply limit
    QDeadlineTimer m_replyDeadline;
    QTimer m_portTimer;  // the next try of a port in use
    QDeadlineTimer m_portDeadline;
    QMetaObject::Connection m_dataConnection;
    QMetaObject::Connection m_lostConnection;
};
