#include "page_call.h"

#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <optional>

#include "modem_port.h"
#include "port_failure_text.h"

namespace {

using std::chrono::milliseconds;

constexpr int kMaxDigits = 32;
constexpr int kMaxPagerDelaySeconds = 255;
// Enough of the modem's reply to find a result code split across reads, small enough that a
// modem flooding the line cannot use up memory.
constexpr qsizetype kReplyKeepBytes = 4096;

const QByteArray kOk = QByteArrayLiteral("OK");
const QByteArray kError = QByteArrayLiteral("ERROR");
const std::array<QByteArray, 6> kFailureCodes = {
    QByteArrayLiteral("ERROR"),       QByteArrayLiteral("NO CARRIER"),
    QByteArrayLiteral("NO DIALTONE"), QByteArrayLiteral("NO DIAL TONE"),
    QByteArrayLiteral("BUSY"),        QByteArrayLiteral("NO ANSWER"),
};

// A field to dial: digits, spaces around them, an optional sign. Decimal points are refused:
// a modem would not dial them.
const QRegularExpression kDigits(QStringLiteral(R"(^\s*([+-]?)([0-9]+)\s*$)"));
// The pager delay: seconds, a fraction allowed (and dropped).
const QRegularExpression kSeconds(QStringLiteral(R"(^\s*\+?([0-9]*)(\.[0-9]*)?\s*$)"));

enum class DigitsCheck { Usable, NotDigits, TooLong };

DigitsCheck checkDigits(const QString &value)
{
    const QRegularExpressionMatch match = kDigits.match(value);
    if (!match.hasMatch())
        return DigitsCheck::NotDigits;
    return match.capturedLength(2) > kMaxDigits ? DigitsCheck::TooLong : DigitsCheck::Usable;
}

std::optional<int> pagerDelaySeconds(const QString &value)
{
    const QRegularExpressionMatch match = kSeconds.match(value);
    if (!match.hasMatch() || (match.capturedLength(1) == 0 && match.capturedLength(2) <= 1))
        return std::nullopt;
    QString whole = match.captured(1);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        return 0;
    if (whole.size() > 3)
        return std::nullopt;
    const int seconds = whole.toInt();
    if (seconds > kMaxPagerDelaySeconds)
        return std::nullopt;
    return seconds;
}

// The first result code in the reply: OK, a failure code, or nothing yet.
std::optional<QByteArray> firstCode(const QByteArray &reply)
{
    qsizetype bestAt = reply.indexOf(kOk);
    std::optional<QByteArray> best;
    if (bestAt >= 0)
        best = kOk;
    for (const QByteArray &code : kFailureCodes) {
        const qsizetype at = reply.indexOf(code);
        if (at >= 0 && (!best || at < bestAt)) {
            bestAt = at;
            best = code;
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

// A value quoted in a refusal, with control characters made visible: a hand-edited file may
// hold anything, and the text goes to a terminal as well as to a message box.
QString visible(const QString &value)
{
    QString shown;
    for (const QChar c : value) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

QString secondsText(milliseconds length)
{
    if (length == std::chrono::seconds(1))
        return QStringLiteral("1 second");
    return QStringLiteral("%1 seconds").arg(static_cast<double>(length.count()) / 1000.0);
}

}  // namespace

PageCall::PageCall(PageCallHost &host, PageCallTimings timings, QObject *parent)
    : QObject(parent), m_host(host), m_timings(timings)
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
    disconnect(m_lostConnection);
}

QString PageCall::numericText(const QString &value)
{
    const QRegularExpressionMatch match = kDigits.match(value);
    const QChar sign = match.captured(1) == u"-" ? u'-' : u' ';
    return sign + match.captured(2);
}

bool PageCall::isUsableInitString(const QString &text)
{
    if (text.isEmpty() || text.size() > kInitStringMaxChars)
        return false;
    for (const QChar c : text) {
        if (c.unicode() < u' ' || c.unicode() > u'~' || c == u'"')
            return false;
    }
    return true;
}

void PageCall::start(const PageTarget &target, const ConfigRecord &config)
{
    if (isRunning())
        return;
    m_target = target;
    m_config = config;
    m_cancelRequested = false;
    m_cancelled = false;
    m_messageSent = false;
    m_reply.clear();
    enterState(State::Starting);
    QMetaObject::invokeMethod(this, &PageCall::begin, Qt::QueuedConnection);
}

void PageCall::cancel()
{
    m_cancelRequested = true;
    if (m_state == State::WaitingForModem || m_state == State::WaitingForPort)
        QMetaObject::invokeMethod(this, &PageCall::checkCancel, Qt::QueuedConnection);
}

std::optional<PageResult> PageCall::refusal() const
{
    const auto refuse = [](const char *field, const QString &message) {
        return PageResult{PageResult::Outcome::BadSetting, QString::fromLatin1(field), message};
    };
    const struct {
        const QString &value;
        const char *field;
        QString refusal;
    } digitFields[] = {
        {m_target.number, "number", tr("The pager number \"%1\" cannot be dialled: %2.")},
        {m_target.message, "message", tr("The pager message \"%1\" cannot be sent: %2.")},
    };
    for (const auto &f : digitFields) {
        const DigitsCheck check = checkDigits(f.value);
        if (check != DigitsCheck::Usable) {
            return refuse(f.field, f.refusal.arg(visible(f.value),
                                                 check == DigitsCheck::TooLong
                                                     ? tr("use at most %1 digits").arg(kMaxDigits)
                                                     : tr("use digits only")));
        }
    }
    if (!pagerDelaySeconds(m_config.pagerDelay)) {
        return refuse(
            "pagerDelay",
            tr("The pager delay \"%1\" is not a usable number of seconds: use a whole "
               "number from 0 to %2.")
                .arg(visible(m_config.pagerDelay), QString::number(kMaxPagerDelaySeconds)));
    }
    if (!isUsableInitString(m_config.initString)) {
        return refuse("initString",
                      tr("The initialization string \"%1\" cannot be used: use 1 to %2 printable "
                         "characters, such as ATDT, and no double quote.")
                          .arg(visible(m_config.initString), QString::number(kInitStringMaxChars)));
    }
    if (!ModemPort::deviceFor(m_config.modemPort)) {
        return refuse("modemPort", tr("The modem port \"%1\" is not a serial port: use a number "
                                      "such as 1, or a device such as /dev/ttyUSB0.")
                                       .arg(visible(m_config.modemPort)));
    }
    return std::nullopt;
}

void PageCall::begin()
{
    if (m_state != State::Starting)
        return;
    // The files may have been edited by hand: check every value before anything is dialled.
    if (const std::optional<PageResult> refused = refusal()) {
        end(*refused);
        return;
    }
    m_pagerDelaySeconds = *pagerDelaySeconds(m_config.pagerDelay);
    m_portDeadline = QDeadlineTimer(m_timings.portBusyLimit, Qt::PreciseTimer);
    openPort();
}

void PageCall::openPort()
{
    if (m_state != State::Starting && m_state != State::WaitingForPort)
        return;
    ModemPort &port = m_host.modemPort();
    if (!port.open(m_config.modemPort)) {
        const PortFailure failure = port.failure();
        // Another program's page (a second alert) ends soon: try again until the limit.
        if (failure.kind == PortFailure::Kind::InUse && !m_cancelRequested &&
            m_timings.portBusyLimit > milliseconds::zero() && !m_portDeadline.hasExpired()) {
            enterState(State::WaitingForPort);
            const auto left = std::chrono::ceil<milliseconds>(
                std::chrono::nanoseconds(m_portDeadline.remainingTimeNSecs()));
            m_portTimer.start(std::clamp(left, milliseconds(1), m_timings.portRetryInterval));
            return;
        }
        if (m_cancelRequested) {
            end({PageResult::Outcome::Cancelled, {}, {}});
            return;
        }
        PageResult result{PageResult::Outcome::PortUnavailable, port.deviceName(),
                          QStringLiteral("Comm Port ") + m_config.modemPort +
                              m_host.portFailureTail() + u'\n' + portFailureReason(failure)};
        result.portFailure = failure;
        end(result);
        return;
    }
    m_dataConnection = connect(&port, &ModemPort::dataArrived, this, &PageCall::dataArrived);
    m_lostConnection = connect(&port, &ModemPort::lost, this, &PageCall::lineLost);

    port.clearInput();
    enterState(State::WaitingForModem);
    if (m_timings.replyLimit > milliseconds::zero())
        armWait(m_replyTimer, m_replyDeadline, m_timings.replyLimit);
    port.write(
        (m_config.initString + numericText(m_target.number) + QStringLiteral(";\r")).toLatin1());
    if (m_cancelRequested)
        checkCancel();
}

void PageCall::dataArrived()
{
    const QByteArray bytes = m_host.modemPort().read();
    if (m_state == State::WaitingForModem || (m_state == State::FinalWait && m_messageSent)) {
        m_reply += bytes;
    } else {
        return;  // nothing else the modem says matters to the call
    }

    if (m_state == State::WaitingForModem) {
        const std::optional<QByteArray> code = firstCode(m_reply);
        if (code == kOk) {
            goOnAfterOk();
            return;
        }
        if (code) {
            modemFailed(*code);
            return;
        }
    } else if (m_reply.contains(kError)) {
        modemFailed(kError);  // the modem refused the message and keyed in no digit
        return;
    }
    if (m_reply.size() > kReplyKeepBytes)
        m_reply = m_reply.right(kReplyKeepBytes);
}

void PageCall::lineLost()
{
    if (m_state == State::Idle || m_state == State::Starting)
        return;
    m_host.modemPort().close();
    fail(PageResult::Outcome::LineLost, QString(),
         tr("Paging %1 failed: the connection to the modem was lost.").arg(m_target.name));
}

void PageCall::checkCancel()
{
    if (m_state == State::WaitingForPort && m_cancelRequested) {
        end({PageResult::Outcome::Cancelled, {}, {}});  // nothing was dialled
        return;
    }
    if (m_state != State::WaitingForModem || !m_cancelRequested)
        return;
    m_cancelRequested = false;
    m_cancelled = true;
    m_replyTimer.stop();
    beginFinalWait();
}

void PageCall::waitTimerFired()
{
    if (!waitIsOver(m_waitTimer, m_waitDeadline))
        return;
    if (m_state == State::PagerDelay) {
        sendMessage();
    } else if (m_state == State::FinalWait) {
        hangUp();
        end({m_cancelled ? PageResult::Outcome::Cancelled : PageResult::Outcome::Paged, {}, {}});
    }
}

void PageCall::replyTimerFired()
{
    if (m_state != State::WaitingForModem)
        return;
    if (!waitIsOver(m_replyTimer, m_replyDeadline))
        return;
    hangUp();
    fail(PageResult::Outcome::NoReply, QString(),
         tr("Paging %1 failed: the modem did not answer within %2.")
             .arg(m_target.name, secondsText(m_timings.replyLimit)));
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
    enterState(State::PagerDelay);
    m_host.beep();
    startWait(m_pagerDelaySeconds * m_timings.second);
}

void PageCall::sendMessage()
{
    ModemPort &port = m_host.modemPort();
    // Only what the modem says after the message command tells whether it took it.
    port.clearInput();
    m_reply.clear();
    m_messageSent = true;
    port.write(
        (m_config.initString + numericText(m_target.message) + QStringLiteral("#;\r")).toLatin1());
    enterState(State::FinalWait);
    startWait(m_timings.finalWait);
}

void PageCall::beginFinalWait()
{
    m_reply.clear();
    enterState(State::FinalWait);
    startWait(m_timings.finalWait);
}

void PageCall::hangUp()
{
    // Harmless when the window's Cancel button has closed the port already.
    m_host.modemPort().hangUp();
}

void PageCall::modemFailed(const QByteArray &code)
{
    hangUp();
    const QString text = QString::fromLatin1(code);
    fail(PageResult::Outcome::ModemFailed, text,
         tr("Paging %1 failed: the modem answered %2.").arg(m_target.name, text));
}

void PageCall::fail(PageResult::Outcome outcome, const QString &detail, const QString &message)
{
    end({outcome, detail, message});
}

void PageCall::end(const PageResult &result)
{
    m_waitTimer.stop();
    m_replyTimer.stop();
    m_portTimer.stop();
    disconnect(m_dataConnection);
    disconnect(m_lostConnection);
    enterState(State::Idle);
    // The host may delete this call from callEnded().
    const QPointer<PageCall> self(this);
    m_host.callEnded(result);
    if (self)
        emit finished(result);
}
