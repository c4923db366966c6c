// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <chrono>

#include "modem_port.h"
#include "page_call.h"
#include "port_failure.h"

// A TAP service (the Telocator Alphanumeric Protocol, 1.8) that takes text pages: dialled
// through the modem as a data call, or a paging encoder on a serial line of its own.
struct TapService {
    enum class Reach {
        Dialled,  // portText is the modem port; dialPrefix + number dials the service
        Direct,   // portText is the encoder's own line; no call
    };
    Reach reach = Reach::Dialled;
    QString portText = {};
    QString dialPrefix = QStringLiteral("ATDT");
    QString number = {};
    QByteArray password = QByteArrayLiteral("000000");
    LineSettings line = {1200, QSerialPort::Data7, QSerialPort::EvenParity, QSerialPort::OneStop};
    int longestText = 240;  // the most characters of text the service takes in one page
};

// One text page: the pager's ID at the service and the words it shows.
struct TapPage {
    QString pagerId;
    QString text;
};

// How a TAP session ended. The session decides it: its callers only show and record it.
struct TapResult {
    enum class Outcome {
        Paged,            // the service acknowledged the block; then the session ended, hung up
        Stopped,          // stopped before the service acknowledged the block
        PortUnavailable,  // the port could not be opened (portText, device, portFailure)
        ModemFailed,      // the modem answered the dial with a failure code (modemCode)
        LineLost,         // the line went away, or would not take what was sent
        NoReply,          // the service (or the modem) did not answer in time (step)
        LogonRefused,     // the service refused the logon more often than the session retries
        Refused,          // the service refused the page (RS), for the reason it gave (reason)
        BlockRejected,    // the service asked for the block again more often than it is resent
        EndedByService,   // the service ended the session (ESC EOT) before the page (step)
        UnusableValue,    // the pager ID or the service's number cannot be used; nothing sent
    };
    // Where the session was when it ended.
    enum class Step { Starting, Dialling, Logon, Block, Ending };

    Outcome outcome = Outcome::Paged;
    Step step = Step::Starting;
    QString portText = {};
    QString device = {};
    PortFailure portFailure = {};
    QByteArray modemCode = {};
    ModemFailure modemFailure = ModemFailure::Error;
    QString reason = {};    // Refused: the lines the service sent with its refusal
    QString sentText = {};  // the text as it went on the line: printable ASCII, cut to the limit
    bool textCut = false;   // the text was longer than the service takes and was cut
};

// TAP's timers and counts, named as the protocol names them; tests shorten the timers.
struct TapTimings {
    std::chrono::milliseconds t1{2000};   // T1: between the CRs that ask for ID=
    std::chrono::milliseconds t3{10000};  // T3: the longest wait for a reply to a logon or block
    std::chrono::milliseconds t5{8000};   // T5: the longest wait for the end after EOT
    int n1 = 3;                           // N1: CRs sent before ID= is given up
    int n2 = 3;                           // N2: resends of a block the service asks for again
    int n3 = 3;                           // N3: logons again after the service asks for one
    std::chrono::milliseconds connectLimit{60000};  // the longest wait for the call's CONNECT
};

// One text page by TAP: the data call (or the encoder's line), the logon, one block, the end.
// It runs from the event loop, driven by the port's signals and its timers, and reports through
// finished(). The page counts as gone out only once the service has acknowledged its block;
// however the session ends, the line is hung up and the port closed before finished().
class TapSession : public QObject {
    Q_OBJECT

public:
    enum class State {
        Idle,            // not started, or ended
        Starting,        // start() returned; the port is opened next
        Dialling,        // the dial command sent, waiting for CONNECT
        LoggingOn,       // CRs sent, waiting for ID=
        WaitingLogon,    // the logon sent, waiting for the service's answer
        WaitingGoAhead,  // the logon accepted, waiting for the service's go-ahead
        WaitingBlock,    // the block sent, waiting for the service's answer
        Ending,          // EOT sent, waiting for the service to end
    };
    Q_ENUM(State)

    explicit TapSession(ModemPort &port, TapTimings timings = {}, QObject *parent = nullptr);
    ~TapSession() override;

    // Begins a session; it returns at once and runs from the event loop. Ignored while one runs.
    void start(const TapService &service, const TapPage &page);
    // Ends the session now: EOT to a service that is connected, the line hung up and the port
    // closed; paged when the service had acknowledged the block, else stopped. finished() is
    // emitted before this returns. Nothing happens when no session runs.
    void stop();
    bool isRunning() const { return m_state != State::Idle; }
    State state() const { return m_state; }

    // The text as it goes on the line: every character printable ASCII, others written as their
    // nearest ASCII (German umlauts as two letters, accented letters as their base letter),
    // white space as a space, and dropped when they have none.
    static QByteArray lineText(const QString &text);
    // The block that carries a page: STX, pager ID, CR, text, CR, ETX, checksum, CR.
    static QByteArray block(const QByteArray &pagerId, const QByteArray &text);
    // TAP's checksum of a block's bytes from STX through ETX: the low 12 bits of their sum, as
    // three characters each 0x30 plus four of the bits, the highest first.
    static QByteArray checksum(const QByteArray &bytes);

signals:
    // The session is over; the receiver may delete it.
    void finished(const TapResult &result);
    void stateChanged(TapSession::State state);

private:
    void begin();
    void dataArrived();
    void lineLost();
    void timerFired();

    void enterState(State state, std::chrono::milliseconds wait);
    void connected();
    void askForId();
    void sendLogon();
    void sendBlock();
    void sendEnd();
    void handleLine(const QByteArray &line);
    void handleReply(char reply);
    bool send(const QByteArray &bytes);
    void hangUp();
    // Stops listening to the port: the session ends now, whatever it reports.
    void release();
    void fail(TapResult::Outcome outcome);
    void end(TapResult::Outcome outcome);
    TapResult::Step step() const;

    ModemPort &m_port;
    const TapTimings m_timings;
    TapService m_service;
    TapPage m_page;
    QByteArray m_block;
    State m_state = State::Idle;
    TapResult m_result;
    bool m_connected = false;    // the service is on the line: it is told EOT at the end
    bool m_paged = false;        // the service acknowledged the block
    int m_tries = 0;             // CRs, logons or sends of the block in the current step
    QByteArray m_input;          // what the service sent and no line break ended yet
    QStringList m_serviceLines;  // the message lines the service sent in the current step
    QTimer m_timer;
    QMetaObject::Connection m_dataConnection;
    QMetaObject::Connection m_lostConnection;
};
