// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_call.h"

#include <algorithm>
#include <optional>

#include "modem_port.h"

namespace {

using std::chrono::milliseconds;

// Enough of the modem's reply to find a result code split across reads, small enough that a
// modem flooding the line cannot use up memory.
constexpr qsizetype kReplyKeepBytes = 4096;

const QByteArray kOk = QByteArrayLiteral("OK");
// What the modem answers to the message command when it refuses it.
const ModemCode &kRefused = kModemFailureCodes[0];
static_assert(kModemFailureCodes[0].failure == ModemFailure::Error);

// The first result code in the reply: OK (nullptr with ok set), a failure code, or nothing yet.
struct FirstCode {
    bool ok = false;
    const ModemCode *failure = nullptr;
    bool found() const { return ok || failure; }
};

FirstCode firstCode(const QByteArray &reply)
{
    qsizetype bestAt = reply.indexOf(kOk);
    FirstCode best;
    best.ok = bestAt >= 0;
    for (const ModemCode &code : kModemFailureCodes) {
        const qsizetype at = reply.indexOf(code.text);
        if (at >= 0 && (!best.found() || at < bestAt)) {
            bestAt = at;
            best = {false, &code};
        }
    }
    return best;
}

// The kernel lets the event loop's poll() sleep run late by 0.1% of its length (10 ms on a 10 s
// wait). So a wait is timed in two steps: a timer that ends a little early, then one for what
// is left, too short for that slack to matter.
void armWait(QTimer &timer, QDeadlineTimer &deadline, milliseconds length)
{
    deadline = QDeadlineTimer(length, Qt::PreciseTimer);
    timer.start(length - length / 500);
}

// After the timer fired: true when the wait is over, otherwise it is armed for what is left.
bool waitIsOver(QTimer &timer, const QDeadlineTimer &deadline)
{
    if (deadline.hasExpired())
        return true;
    const auto left =
        std::chrono::ceil<milliseconds>(std::chrono::nanoseconds(deadline.remainingTimeNSecs()));
    timer.start(std::max(left, milliseconds(1)));
    return false;
}

}  // namespace

PageCall::PageCall(ModemPort &port, PageCallTimings timings, QObject *parent)
    : QObject(parent), m_port(port), m_timings(timings)
{
    // Coarse timers may fire up to 5% early; precise ones are checked against deadlines too.
    m_waitTimer.setSingleShot(true);
    m_waitTimer.setTimerType(Qt::PreciseTimer);
    m_replyTimer.setSingleShot(true);
    m_replyTimer.setTimerType(Qt::PreciseTimer);
    m_portTimer.setSingleShot(true);
    connect(&m_waitTimer, &QTimer::timeout, this, &PageCall::waitTimerFired);
    connect(&m_replyTimer, &QTimer::timeout, this, &PageCall::replyTimerFired);
    connect(&m_portTimer, &QTimer::timeout, this, &PageCall::openPort);
}

PageCall::~PageCall()
{
    disconnect(m_dataConnection);
    disconnect(m_writtenConnection);
    disconnect(m_lostConnection);
}

void PageCall::start(const PageTarget &target, const ConfigRecord &config)
{
    if (isRunning())
        return;
    m_target = target;
    m_config = config;
    m_cancelled = false;
    m_messageWriting = false;
    m_messageSent = false;
    m_reply.clear();
    enterState(State::Starting);
    QMetaObject::invokeMethod(this, &PageCall::begin, Qt::QueuedConnection);
}

void PageCall::cancel()
{
    switch (m_state) {
        case State::Idle:
            return;
        case State::Starting:
        case State::WaitingForPort:
            end({.outcome = PageResult::Outcome::Cancelled});  // nothing was dialled
            return;
        case State::WaitingForModem:
        case State::PagerDelay:
        case State::FinalWait:
            break;
    }
    if (!m_messageSent)
        m_cancelled = true;
    hangUp();
    if (m_state == State::WaitingForModem) {
        m_replyTimer.stop();
        beginFinalWait();
    }
}

void PageCall::stop()
{
    if (!isRunning())
        return;
    if (!m_messageSent)
        m_cancelled = true;
    hangUp();
    end({.outcome = regularOutcome()});
}

void PageCall::begin()
{
    if (m_state != State::Starting)
        return;
    // The files may have been edited by hand: check every value before anything is dialled.
    if (auto unusable = DiallingRules::firstUnusable(m_target, m_config)) {
        PageResult result{.outcome = PageResult::Outcome::UnusableValue};
        result.unusable = std::move(unusable);
        end(std::move(result));
        return;
    }
    m_pagerDelaySeconds = DiallingRules::pagerDelaySeconds(m_config.pagerDelay);
    m_portDeadline = QDeadlineTimer(m_timings.portBusyLimit, Qt::PreciseTimer);
    openPort();
}

void PageCall::openPort()
{
    if (m_state != State::Starting && m_state != State::WaitingForPort)
        return;
    ModemPort &port = m_port;
    if (!port.open(m_config.modemPort)) {
        const PortFailure failure = port.failure();
        // Another program's page (a second alert) ends soon: try again until the limit.
        if (failure.kind == PortFailure::Kind::InUse &&
            m_timings.portBusyLimit > milliseconds::zero() && !m_portDeadline.hasExpired()) {
            enterState(State::WaitingForPort);
            const auto left = std::chrono::ceil<milliseconds>(
                std::chrono::nanoseconds(m_portDeadline.remainingTimeNSecs()));
            m_portTimer.start(std::clamp(left, milliseconds(1), m_timings.portRetryInterval));
            return;
        }
        end({.outcome = PageResult::Outcome::PortUnavailable,
             .portText = m_config.modemPort,
             .device = port.deviceName(),
             .portFailure = failure});
        return;
    }
    m_dataConnection = connect(&port, &ModemPort::dataArrived, this, &PageCall::dataArrived);
    m_writtenConnection = connect(&port, &ModemPort::outputWritten, this, &PageCall::outputWritten);
    m_lostConnection = connect(&port, &ModemPort::lost, this, &PageCall::lineLost);

    port.clearInput();
    if (!port.write((m_config.initString + DiallingRules::numericText(m_target.number) +
                     QStringLiteral(";\r"))
                        .toLatin1())) {
        writeFailed();
        return;
    }
    if (m_timings.replyLimit > milliseconds::zero())
        armWait(m_replyTimer, m_replyDeadline, m_timings.replyLimit);
    enterState(State::WaitingForModem);
}

void PageCall::dataArrived()
{
    const QByteArray bytes = m_port.read();
    const bool afterMessage = m_state == State::FinalWait && m_messageWriting;
    if (m_state == State::WaitingForModem || afterMessage) {
        m_reply += bytes;
    } else {
        return;  // nothing else the modem says matters to the call
    }

    if (m_state == State::WaitingForModem) {
        const FirstCode code = firstCode(m_reply);
        if (code.ok) {
            goOnAfterOk();
            return;
        }
        if (code.failure) {
            modemFailed(*code.failure);
            return;
        }
    } else if (m_reply.contains(kRefused.text)) {
        modemFailed(kRefused);  // the modem refused the message and keyed in no digit
        return;
    }
    if (m_reply.size() > kReplyKeepBytes)
        m_reply = m_reply.right(kReplyKeepBytes);
}

void PageCall::outputWritten()
{
    if (m_messageWriting && !m_cancelled)
        m_messageSent = true;
}

void PageCall::lineLost()
{
    if (m_state == State::Idle || m_state == State::Starting)
        return;
    m_port.close();
    // Once the whole message is through to the modem the page has gone out, whatever becomes of
    // the line afterwards: reporting it failed would have a caller's retry page the person twice.
    if (m_messageSent) {
        end({.outcome = PageResult::Outcome::Paged, .lineLostAfterMessage = true});
        return;
    }
    end({.outcome = PageResult::Outcome::LineLost});
}

void PageCall::waitTimerFired()
{
    if (!waitIsOver(m_waitTimer, m_waitDeadline))
        return;
    if (m_state == State::PagerDelay) {
        sendMessage();
    } else if (m_state == State::FinalWait) {
        hangUp();
        end({.outcome = regularOutcome()});
    }
}

void PageCall::replyTimerFired()
{
    if (m_state != State::WaitingForModem)
        return;
    if (!waitIsOver(m_replyTimer, m_replyDeadline))
        return;
    hangUp();
    end({.outcome = PageResult::Outcome::NoReply, .replyLimit = m_timings.replyLimit});
}

void PageCall::enterState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void PageCall::startWait(milliseconds length)
{
    armWait(m_waitTimer, m_waitDeadline, length);
}

void PageCall::goOnAfterOk()
{
    m_replyTimer.stop();
    m_reply.clear();
    startWait(m_pagerDelaySeconds * m_timings.second);
    enterState(State::PagerDelay);
    emit beepRequested();
}

void PageCall::sendMessage()
{
    if (m_cancelled) {
        beginFinalWait();  // the line is hung up already: nothing is keyed in
        return;
    }
    ModemPort &port = m_port;
    // Only what the modem says after the message command tells whether it took it.
    port.clearInput();
    m_reply.clear();
    m_messageWriting = true;
    if (!port.write((m_config.initString + DiallingRules::numericText(m_target.message) +
                     QStringLiteral("#;\r"))
                        .toLatin1())) {
        writeFailed();
        return;
    }
    // A modem that takes bytes slowly has the rest handed over later: outputWritten().
    if (!port.outputPending())
        m_messageSent = true;
    // Armed before the state is told: a receiver may end the call right there.
    startWait(m_timings.finalWait);
    enterState(State::FinalWait);
}

void PageCall::beginFinalWait()
{
    m_reply.clear();
    // Armed before the state is told: a receiver may end the call right there.
    startWait(m_timings.finalWait);
    enterState(State::FinalWait);
}

void PageCall::hangUp()
{
    // Harmless when the port is closed already.
    m_port.hangUp();
}

void PageCall::modemFailed(const ModemCode &code)
{
    hangUp();
    end({.outcome = PageResult::Outcome::ModemFailed,
         .modemCode = QByteArray(code.text),
         .modemFailure = code.failure});
}

void PageCall::writeFailed()
{
    m_port.close();
    end({.outcome = PageResult::Outcome::LineLost});
}

PageResult::Outcome PageCall::regularOutcome() const
{
    if (m_cancelled)
        return PageResult::Outcome::Cancelled;
    // A message still not through to the line when the final wait is over: the modem took
    // nothing for seconds.
    return m_messageSent ? PageResult::Outcome::Paged : PageResult::Outcome::LineLost;
}

void PageCall::end(PageResult result)
{
    m_waitTimer.stop();
    m_replyTimer.stop();
    m_portTimer.stop();
    disconnect(m_dataConnection);
    disconnect(m_writtenConnection);
    disconnect(m_lostConnection);
    enterState(State::Idle);
    emit finished(result);  // last: the receiver may delete this call
}
