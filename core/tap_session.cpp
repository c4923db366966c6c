// SPDX-License-Identifier: GPL-3.0-or-later
#include "tap_session.h"

#include <algorithm>

namespace {

using std::chrono::milliseconds;

constexpr char kStx = '\x02';
constexpr char kEtx = '\x03';
constexpr char kEot = '\x04';
constexpr char kAck = '\x06';
constexpr char kNak = '\x15';
constexpr char kRs = '\x1e';
constexpr char kEsc = '\x1b';
constexpr char kCr = '\r';
// What the service sends in place of a reply character to end the session.
constexpr char kServiceEnd = kEot;

const QByteArray kIdPrompt = QByteArrayLiteral("ID=");
const QByteArray kGoAhead = QByteArrayLiteral("\x1b[p");
const QByteArray kConnect = QByteArrayLiteral("CONNECT");
const QByteArray kEnd = QByteArrayLiteral("\x04\r");

constexpr int kLongestPagerId = 16;
// Enough of what the service sends to find a reply split across reads, small enough that a
// service flooding the line cannot use up memory.
constexpr qsizetype kInputKeepBytes = 4096;
// The service's message lines kept for a refusal's reason: the last few, each cut short.
constexpr qsizetype kServiceLinesKept = 8;
constexpr qsizetype kServiceLineLongest = 200;

bool isPrintableAscii(char32_t c)
{
    return c >= 0x20 && c < 0x7f;
}

// German's own letters are written as two, as German writes them without the letter.
const char *twoLetterForm(char32_t c)
{
    switch (c) {
        case U'ä':
            return "ae";
        case U'ö':
            return "oe";
        case U'ü':
            return "ue";
        case U'Ä':
            return "Ae";
        case U'Ö':
            return "Oe";
        case U'Ü':
            return "Ue";
        case U'ß':
            return "ss";
        case U'ẞ':
            return "SS";
        default:
            return nullptr;
    }
}

// A character's nearest ASCII by its compatibility decomposition, its accents left off (é is
// e, ﬁ is fi); empty when what is left is not all printable ASCII.
QByteArray decomposed(char32_t c)
{
    const QString parts = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    QByteArray ascii;
    for (const char32_t part : parts.toUcs4()) {
        if (QChar::category(part) == QChar::Mark_NonSpacing ||
            QChar::category(part) == QChar::Mark_SpacingCombining ||
            QChar::category(part) == QChar::Mark_Enclosing)
            continue;
        if (!isPrintableAscii(part))
            return {};
        ascii.append(static_cast<char>(part));
    }
    return ascii;
}

bool isDigits(const QString &text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A number the modem can dial as a data call: a digit at least, and nothing that would end the
// dial command or turn it into a voice call.
bool isDialable(const QString &number)
{
    bool digit = false;
    for (const QChar c : number) {
        if (!isPrintableAscii(c.unicode()) || c == u';')
            return false;
        digit = digit || (c >= u'0' && c <= u'9');
    }
    return digit;
}

bool isPrintableAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return isPrintableAscii(static_cast<unsigned char>(c)); });
}

}  // namespace

TapSession::TapSession(ModemPort &port, TapTimings timings, QObject *parent)
    : QObject(parent), m_port(port), m_timings(timings)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TapSession::timerFired);
}

TapSession::~TapSession()
{
    disconnect(m_dataConnection);
    disconnect(m_lostConnection);
}

QByteArray TapSession::lineText(const QString &text)
{
    QByteArray ascii;
    ascii.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (isPrintableAscii(c)) {
            ascii.append(static_cast<char>(c));
        } else if (QChar::isSpace(c)) {
            ascii.append(' ');
        } else if (const char *letters = twoLetterForm(c)) {
            ascii.append(letters);
        } else {
            ascii.append(decomposed(c));
        }
    }
    return ascii;
}

QByteArray TapSession::checksum(const QByteArray &bytes)
{
    unsigned sum = 0;
    for (const char c : bytes)
        sum += static_cast<unsigned char>(c) & 0x7fU;
    QByteArray digits(3, '0');
    for (int i = 0; i < 3; ++i)
        digits[2 - i] = static_cast<char>(0x30 + ((sum >> (4 * i)) & 0xfU));
    return digits;
}

QByteArray TapSession::block(const QByteArray &pagerId, const QByteArray &text)
{
    QByteArray bytes = kStx + pagerId + kCr + text + kCr + kEtx;
    return bytes + checksum(bytes) + kCr;
}

void TapSession::start(const TapService &service, const TapPage &page)
{
    if (isRunning())
        return;
    m_service = service;
    m_page = page;
    m_result = {};
    m_connected = false;
    m_paged = false;
    m_tries = 0;
    m_input.clear();
    m_serviceLines.clear();
    enterState(State::Starting, milliseconds::zero());
    QMetaObject::invokeMethod(this, &TapSession::begin, Qt::QueuedConnection);
}

void TapSession::stop()
{
    if (!isRunning())
        return;
    release();
    // Told once: in the end step the service has had its EOT already.
    if (m_connected && m_state != State::Ending)
        m_port.write(kEnd);
    hangUp();
    if (m_paged) {
        end(TapResult::Outcome::Paged);
    } else if (m_state == State::Ending) {
        end(m_result.outcome);  // the page's outcome was decided before the end began
    } else {
        m_result.step = step();
        end(TapResult::Outcome::Stopped);
    }
}

void TapSession::begin()
{
    if (m_state != State::Starting)
        return;
    const bool dialled = m_service.reach == TapService::Reach::Dialled;
    const QByteArray password = m_service.password;
    // The files may have been edited by hand: nothing goes on the line that the service cannot
    // take as it is meant.
    if (m_page.pagerId.size() > kLongestPagerId || !isDigits(m_page.pagerId) ||
        (dialled && !isDialable(m_service.number)) || !isPrintableAscii(password)) {
        end(TapResult::Outcome::UnusableValue);
        return;
    }
    const QByteArray text = lineText(m_page.text);
    const qsizetype longest = m_service.longestText;
    m_result.textCut = longest > 0 && text.size() > longest;
    const QByteArray sent = m_result.textCut ? text.left(longest) : text;
    m_result.sentText = QString::fromLatin1(sent);
    m_block = block(m_page.pagerId.toLatin1(), sent);

    if (!m_port.open(m_service.portText, m_service.line)) {
        m_result.portText = m_service.portText;
        m_result.device = m_port.deviceName();
        m_result.portFailure = m_port.failure();
        end(TapResult::Outcome::PortUnavailable);
        return;
    }
    m_dataConnection = connect(&m_port, &ModemPort::dataArrived, this, &TapSession::dataArrived);
    m_lostConnection = connect(&m_port, &ModemPort::lost, this, &TapSession::lineLost);
    m_port.clearInput();
    if (!dialled) {
        connected();
        return;
    }
    if (send((m_service.dialPrefix + m_service.number + u'\r').toLatin1()))
        enterState(State::Dialling, m_timings.connectLimit);
}

void TapSession::connected()
{
    m_connected = true;
    m_tries = 0;
    m_input.clear();
    askForId();
}

void TapSession::askForId()
{
    if (m_tries >= m_timings.n1) {
        fail(TapResult::Outcome::NoReply);
        return;
    }
    ++m_tries;
    if (send(QByteArray(1, kCr)))
        enterState(State::LoggingOn, m_timings.t1);
}

void TapSession::sendLogon()
{
    ++m_tries;
    m_serviceLines.clear();
    if (send(kEsc + QByteArrayLiteral("PG1") + m_service.password + kCr))
        enterState(State::WaitingLogon, m_timings.t3);
}

void TapSession::sendBlock()
{
    ++m_tries;
    m_serviceLines.clear();
    if (send(m_block))
        enterState(State::WaitingBlock, m_timings.t3);
}

void TapSession::sendEnd()
{
    if (send(kEnd))
        enterState(State::Ending, m_timings.t5);
}

void TapSession::dataArrived()
{
    if (m_state == State::Idle || m_state == State::Starting)
        return;
    m_input += m_port.read();
    // ID= ends no line: it is the prompt for the logon, typed on the same line.
    if (m_state == State::LoggingOn) {
        if (!m_input.contains(kIdPrompt)) {
            if (m_input.size() > kInputKeepBytes)
                m_input = m_input.right(kIdPrompt.size());
            return;
        }
        m_input.clear();
        m_tries = 0;
        sendLogon();
        return;
    }
    qsizetype at;
    while (isRunning() && (at = m_input.indexOf(kCr)) >= 0) {
        QByteArray line = m_input.left(at);
        m_input.remove(0, at + 1);
        line.replace('\n', QByteArray());
        if (!line.isEmpty())
            handleLine(line);
    }
    if (m_input.size() > kInputKeepBytes)
        m_input = m_input.right(kInputKeepBytes);
}

void TapSession::handleLine(const QByteArray &line)
{
    if (m_state == State::Dialling) {
        if (line.startsWith(kConnect)) {
            connected();
            return;
        }
        for (const ModemCode &code : kModemFailureCodes) {
            if (line == code.text) {
                m_result.modemCode = code.text;
                m_result.modemFailure = code.failure;
                fail(TapResult::Outcome::ModemFailed);
                return;
            }
        }
        return;  // the echo of the dial command, or what else the modem says on the way
    }
    const char first = line.front();
    if (line.startsWith(kGoAhead)) {
        if (m_state == State::WaitingGoAhead) {
            m_tries = 0;
            sendBlock();
        }
    } else if (first == kEsc && line.size() > 1 && line.at(1) == kServiceEnd) {
        handleReply(kServiceEnd);
    } else if (first == kAck || first == kNak || first == kRs) {
        handleReply(first);
    } else {
        // A response code or message line: it tells, but is no reply.
        m_serviceLines.append(QString::fromLatin1(line.left(kServiceLineLongest)).trimmed());
        if (m_serviceLines.size() > kServiceLinesKept)
            m_serviceLines.removeFirst();
    }
}

void TapSession::handleReply(char reply)
{
    if (reply == kServiceEnd) {
        m_connected = false;  // the service has ended the session: no EOT to it
        if (m_state == State::Ending) {
            hangUp();
            end(m_result.outcome);
        } else {
            fail(TapResult::Outcome::EndedByService);
        }
        return;
    }
    switch (m_state) {
        case State::WaitingLogon:
            if (reply == kAck) {
                enterState(State::WaitingGoAhead, m_timings.t3);
            } else if (reply == kNak) {
                if (m_tries <= m_timings.n3)
                    sendLogon();
                else
                    fail(TapResult::Outcome::LogonRefused);
            } else {
                m_result.reason = m_serviceLines.join(u'\n');
                fail(TapResult::Outcome::LogonRefused);
            }
            break;
        case State::WaitingBlock:
            if (reply == kAck) {
                m_paged = true;
                m_result.outcome = TapResult::Outcome::Paged;
                m_result.step = TapResult::Step::Block;
                sendEnd();
            } else if (reply == kNak) {
                if (m_tries <= m_timings.n2)
                    sendBlock();
                else
                    fail(TapResult::Outcome::BlockRejected);
            } else {
                m_result.reason = m_serviceLines.join(u'\n');
                fail(TapResult::Outcome::Refused);
            }
            break;
        default:
            break;  // a reply to nothing the session asked
    }
}

void TapSession::fail(TapResult::Outcome outcome)
{
    m_result.outcome = outcome;
    m_result.step = step();
    // A service that refused is told the session ends and has its time to end it; one that is
    // silent or gone is not waited for.
    const bool answered = outcome == TapResult::Outcome::Refused ||
                          outcome == TapResult::Outcome::BlockRejected ||
                          outcome == TapResult::Outcome::LogonRefused;
    if (m_connected && answered) {
        sendEnd();
        return;
    }
    release();
    if (m_connected)
        m_port.write(kEnd);
    hangUp();
    end(outcome);
}

void TapSession::lineLost()
{
    if (m_state == State::Idle || m_state == State::Starting)
        return;
    m_port.close();
    if (m_paged || m_state == State::Ending) {
        end(m_result.outcome);  // decided before the line went
        return;
    }
    m_result.step = step();
    end(TapResult::Outcome::LineLost);
}

void TapSession::timerFired()
{
    switch (m_state) {
        case State::LoggingOn:
            askForId();
            break;
        case State::Dialling:
        case State::WaitingLogon:
        case State::WaitingGoAhead:
        case State::WaitingBlock:
            fail(TapResult::Outcome::NoReply);
            break;
        case State::Ending:
            hangUp();
            end(m_result.outcome);
            break;
        case State::Idle:
        case State::Starting:
            break;
    }
}

void TapSession::enterState(State state, milliseconds wait)
{
    m_timer.stop();
    if (wait > milliseconds::zero())
        m_timer.start(wait);
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

bool TapSession::send(const QByteArray &bytes)
{
    // A line that goes away reports it while the bytes are written, and the session ends there.
    if (m_port.write(bytes))
        return isRunning();
    if (!isRunning())
        return false;
    m_port.close();
    m_result.step = step();
    end(TapResult::Outcome::LineLost);
    return false;
}

void TapSession::hangUp()
{
    // The session ends after this: what the port reports meanwhile is of no account.
    release();
    if (m_service.reach == TapService::Reach::Direct) {
        m_port.close();
    } else if (m_connected || m_state != State::Dialling) {
        // On a data call a command would reach the service as data: the line itself is dropped.
        m_port.dropLine();
    } else {
        m_port.hangUp();  // still dialling: any command ends the dial
    }
}

void TapSession::release()
{
    disconnect(m_dataConnection);
    disconnect(m_lostConnection);
}

void TapSession::end(TapResult::Outcome outcome)
{
    if (m_state == State::Idle)
        return;
    m_timer.stop();
    release();
    m_result.outcome = outcome;
    enterState(State::Idle, milliseconds::zero());
    emit finished(m_result);  // last: the receiver may delete this session
}

TapResult::Step TapSession::step() const
{
    switch (m_state) {
        case State::Idle:
        case State::Starting:
            return TapResult::Step::Starting;
        case State::Dialling:
            return TapResult::Step::Dialling;
        case State::LoggingOn:
        case State::WaitingLogon:
        case State::WaitingGoAhead:
            return TapResult::Step::Logon;
        case State::WaitingBlock:
            return TapResult::Step::Block;
        case State::Ending:
            return TapResult::Step::Ending;
    }
    return TapResult::Step::Starting;
}
