// SPDX-License-Identifier: GPL-3.0-or-later
#include "notify_program.h"

#include <functional>
#include <utility>

#include "data_directory.h"
#include "dialling_rules.h"
#include "error_output.h"
#include "messages.h"
#include "notify_ui.h"
#include "termination_signals.h"

NotifyProgram::NotifyProgram(NotifyUi *ui, PageCallTimings timings)
    : m_timings(timings), m_session(timings), m_ui(ui)
{
    ErrorOutput::setProgramName("summora-notify");
    if (m_ui) {
        m_ui->setHandlers(
            {.cancel = [this] { cancel(); }, .messageClosed = [this] { endAfterMessage(); }});
        connect(&m_session, &DialerSession::beepRequested, this, [this] { m_ui->beep(); });
    }
    connect(&m_session, &DialerSession::ended, this, &NotifyProgram::callEnded);
}

NotifyProgram::~NotifyProgram()
{
    stopWaiting();
    if (m_ui)
        m_ui->setHandlers({});
}

PageCallTimings NotifyProgram::defaultTimings()
{
    PageCallTimings timings;
    timings.replyLimit = kReplyLimit;
    timings.portBusyLimit = kPortBusyLimit;
    timings.portRetryInterval = kPortRetryInterval;
    return timings;
}

void NotifyProgram::start()
{
    if (m_started || m_ended)
        return;
    m_started = true;
    if (m_ui)
        m_ui->showWindow();
    const bool named = !m_request.contact.isEmpty();
    std::optional<FileProblem> problem = DataDirectory::checkSetUp();
    if (!problem) {
        problem = named ? m_session.loadContact(m_request.contact)
                        : m_session.load(DataDirectory::file(DataDirectory::kPrimaryFile));
    }
    if (problem) {
        const QString message = Messages::fileProblem(*problem, Messages::Program::Notify);
        ErrorOutput::writeLine(message);
        if (m_ui) {
            m_statusAfterMessage = kDataFileProblem;
            m_ui->showFileProblem(message);
            return;
        }
        end(kDataFileProblem);
        return;
    }
    if (!m_request.message.isEmpty())
        m_session.setMessage(m_request.message);
    if (m_ui)
        m_ui->setDiallingLine(Messages::diallingLine(m_session.target()));
    if (m_session.target().number.isEmpty()) {
        // A contact named by the caller is there, but its number was emptied by hand.
        const QString message =
            named ? Messages::unusableValue({DiallingRules::Field::PagerNumber, {}})
                  : Messages::nothingToPage();
        m_record = {named ? PageLog::Outcome::Unusable : PageLog::Outcome::NothingToPage,
                    message,
                    {.kind = named ? PageLog::Reason::Kind::NoNumber
                                   : PageLog::Reason::Kind::NothingToPage}};
        end(kNothingToPage, message);
        return;
    }
    if (m_ui)
        m_ui->callStarted();
    if (endedByAnother())
        return;
    // An unattended page waits for the port in the order it came.
    if (m_timings.portBusyLimit > std::chrono::milliseconds::zero()) {
        waitInLine();
        return;
    }
    m_session.dial();
}

namespace {

bool sameRecord(const PageLog::Record &record, const std::optional<PageLog::Record> &other)
{
    return other && record.timeText == other->timeText && record.sourceText == other->sourceText &&
           record.outcomeText == other->outcomeText && record.reason == other->reason &&
           record.alert == other->alert;
}

}  // namespace

bool NotifyProgram::endedByAnother()
{
    if (m_request.alert.isEmpty())
        return false;
    // A history that cannot be read pages: a page twice is better than none.
    const PageLog::History history = PageLog::read();
    const PageLog::Record *latest = PageLog::latestFor(history.records, m_request.alert);
    const bool arriving = !std::exchange(m_lookedAtHistory, true);
    if (arriving && latest)
        m_latestAtArrival = *latest;
    if (!latest || !latest->outcome || !latest->time.isValid())
        return false;
    const QDateTime now = QDateTime::currentDateTime();
    if (*latest->outcome == PageLog::Outcome::Paged &&
        latest->time.secsTo(now) < m_request.alertWindow.count()) {
        end(kPaged, Messages::alreadyPaged(latest->name, latest->timeText));
        return true;
    }
    // Another request for the alert ended while this one waited: this one ends as it did. (A
    // cancelled page paged nobody, and is no outcome of the alert.) The history's times are to
    // the second: a record is new when it is not the newest one of the alert when this came.
    const bool sinceArrival = m_lookedAtHistory && !sameRecord(*latest, m_latestAtArrival);
    if (sinceArrival && *latest->outcome != PageLog::Outcome::Cancelled) {
        end(statusFor(*latest->outcome),
            Messages::notPagedByAnother(latest->name, latest->timeText, latest->reason));
        return true;
    }
    return false;
}

void NotifyProgram::waitInLine()
{
    m_waitingInLine = true;
    const QString alert = m_request.alert;
    const std::chrono::milliseconds limit = stallLimit();
    // First for a request of the same alert that is in the line already: its outcome is this
    // one's, and the two do not wait for the port one after the other.
    if (!alert.isEmpty()) {
        runWaiter(
            [this, alert, limit] {
                bool waited = false;
                const PageQueue::Wait wait =
                    PageQueue::waitForAlert(alert, limit, m_stopWaiting, waited);
                return waited ? static_cast<int>(wait) : -1;
            },
            &NotifyProgram::alertWaited);
        return;
    }
    joinLine();
}

void NotifyProgram::alertWaited(int wait)
{
    if (wait == static_cast<int>(PageQueue::Wait::Stopped) || m_ended)
        return;
    if (wait == static_cast<int>(PageQueue::Wait::Stalled)) {
        lineStalled();
        return;
    }
    if (wait >= 0 && endedByAnother())
        return;
    joinLine();
}

void NotifyProgram::joinLine()
{
    // A line that cannot be joined (a data folder that cannot be written) leaves the page to
    // wait for the port alone, trying it again and again.
    if (m_queue.join(m_request.alert)) {
        m_waitingInLine = false;
        m_session.dial();
        return;
    }
    const std::chrono::milliseconds limit = stallLimit();
    runWaiter([this, limit] { return static_cast<int>(m_queue.waitForTurn(limit, m_stopWaiting)); },
              &NotifyProgram::lineWaited);
}

void NotifyProgram::lineWaited(int wait)
{
    if (wait == static_cast<int>(PageQueue::Wait::Stopped) || m_ended)
        return;
    if (wait == static_cast<int>(PageQueue::Wait::Stalled)) {
        lineStalled();
        return;
    }
    if (endedByAnother())
        return;
    m_waitingInLine = false;
    m_session.dial();
}

void NotifyProgram::lineStalled()
{
    const QString message = Messages::lineStalled(
        m_session.target().name, std::chrono::duration_cast<std::chrono::seconds>(stallLimit()));
    m_record = {PageLog::Outcome::PortFailure,
                message,
                {.kind = PageLog::Reason::Kind::LineStalled,
                 .stalled = std::chrono::duration_cast<std::chrono::seconds>(stallLimit())}};
    end(kPageFailed, message);
}

std::chrono::milliseconds NotifyProgram::stallLimit() const
{
    // The longest a page can have the port: waiting for it while another program holds it, the
    // modem's answer, the pager delay and the final wait; and half a reply's wait more.
    return m_timings.portBusyLimit + m_timings.replyLimit + m_timings.replyLimit / 2 +
           DiallingRules::pagerDelaySeconds(m_session.config().pagerDelay) * m_timings.second +
           m_timings.finalWait;
}

void NotifyProgram::runWaiter(std::function<int()> wait, void (NotifyProgram::*done)(int))
{
    if (m_waiter.joinable())
        m_waiter.join();
    m_waiterDone = false;
    m_waiter = std::thread([this, wait = std::move(wait), done] {
        const int result = wait();
        m_waiterDone = true;
        QMetaObject::invokeMethod(
            this, [this, done, result] { (this->*done)(result); }, Qt::QueuedConnection);
    });
}

void NotifyProgram::stopWaiting()
{
    if (!m_waiter.joinable())
        return;
    m_stopWaiting = true;
    // Interrupted until it has seen the stop: a first signal may come before its wait begins.
    while (!m_waiterDone) {
        PageQueue::interrupt(m_waiter.native_handle());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    m_waiter.join();
}

void NotifyProgram::cancel()
{
    if (m_ended)
        return;
    if (m_waitingInLine) {
        // Waiting for its turn at the port: nothing was dialled, and the request ends as
        // cancelled, recorded once.
        stopWaiting();
        m_record = {PageLog::Outcome::Cancelled,
                    Messages::cancelled(),
                    {.kind = PageLog::Reason::Kind::Cancelled}};
        end(kCancelled, Messages::cancelled());
        return;
    }
    if (m_statusAfterMessage) {
        m_ui->closeMessage();
        endAfterMessage();
        return;
    }
    if (m_session.isCalling()) {
        // Hung up at once; the call says whether the page went out, and callEnded() ends.
        m_session.stop();
        return;
    }
    end(kCancelled, Messages::cancelled());
}

int NotifyProgram::statusFor(PageLog::Outcome outcome)
{
    using Outcome = PageLog::Outcome;
    switch (outcome) {
        case Outcome::Paged:
            return kPaged;
        case Outcome::Cancelled:
            return kCancelled;
        case Outcome::Unusable:
        case Outcome::NothingToPage:
            return kNothingToPage;
        case Outcome::Busy:
        case Outcome::NoDialtone:
        case Outcome::NoCarrier:
        case Outcome::NoAnswer:
        case Outcome::Error:
        case Outcome::NoReply:
        case Outcome::LostPort:
        case Outcome::PortFailure:
            break;
    }
    return kPageFailed;
}

int NotifyProgram::statusFor(const PageResult &result)
{
    using Outcome = PageResult::Outcome;
    switch (result.outcome) {
        case Outcome::Paged:
            return kPaged;
        case Outcome::Cancelled:
            return kCancelled;
        case Outcome::UnusableValue: {
            // A contact or an initialization string that cannot be sent is nothing to page; a
            // port or pager delay that cannot be used is a failed page.
            using Field = DiallingRules::Field;
            const Field field = result.unusable ? result.unusable->field : Field::ModemPort;
            return field == Field::PagerNumber || field == Field::NumericMessage ||
                           field == Field::InitString
                       ? kNothingToPage
                       : kPageFailed;
        }
        case Outcome::PortUnavailable:
        case Outcome::ModemFailed:
        case Outcome::LineLost:
        case Outcome::NoReply:
            break;
    }
    return kPageFailed;
}

void NotifyProgram::callEnded(const PageResult &result)
{
    const int status = statusFor(result);
    const QString message =
        result.outcome == PageResult::Outcome::Cancelled
            ? Messages::cancelled()
            : Messages::pageResult(result, m_session.target().name, Messages::Program::Notify);
    m_record = {
        PageLog::outcomeOf(result),
        result.outcome == PageResult::Outcome::Cancelled
            ? message
            : Messages::pageRecordReason(result, message),
        {.kind = result.outcome == PageResult::Outcome::Cancelled ? PageLog::Reason::Kind::Cancelled
                                                                  : PageLog::Reason::Kind::Call,
         .call = result}};
    if (result.outcome == PageResult::Outcome::PortUnavailable && m_ui) {
        showPortFailure(status, message);
        return;
    }
    end(status, message);
}

void NotifyProgram::showPortFailure(int status, const QString &message)
{
    ErrorOutput::writeLine(message);
    // Now, not when the box closes: the box may wait a minute, and the program be killed.
    writeRecord(status);
    m_queue.leave();
    m_statusAfterMessage = status;
    m_ui->showPortFailure(message);
}

void NotifyProgram::endAfterMessage()
{
    if (m_statusAfterMessage)
        end(*m_statusAfterMessage);
}

void NotifyProgram::end(int status, const QString &message)
{
    if (m_ended)
        return;
    m_ended = true;
    stopWaiting();
    if (!message.isEmpty())
        ErrorOutput::writeLine(message);
    writeRecord(status);
    // Its outcome is in the history: the next page in the line may have the port, and learn it.
    m_queue.leave();
    if (m_ui)
        m_ui->hideWindow();
    emit finished(status);
}

void NotifyProgram::writeRecord(int status)
{
    if (!m_record || m_recorded)
        return;
    m_recorded = true;
    PageLog::Record record = PageLog::record(PageLog::Source::Notify, m_session.target(),
                                             m_record->outcome, m_record->reason);
    record.alert = m_request.alert;
    record.detail = m_record->detail;
    // Ended by a signal while the record is written (a disk that takes seconds), the program
    // keeps its second and its exit status; the record is what it costs.
    const PageLog::Appended appended =
        PageLog::appendBeforeEnd(record, status, ErrorOutput::line(Messages::pageLogLate()));
    if (const QString line = Messages::pageLogProblem(appended, Messages::Program::Notify);
        !line.isEmpty())
        ErrorOutput::writeLine(line);
}
