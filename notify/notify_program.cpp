// SPDX-License-Identifier: GPL-3.0-or-later
#include "notify_program.h"

#include "data_directory.h"
#include "error_output.h"
#include "messages.h"
#include "notify_ui.h"
#include "termination_signals.h"

NotifyProgram::NotifyProgram(NotifyUi *ui, PageCallTimings timings) : m_session(timings), m_ui(ui)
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
        m_record = {named ? PageLog::Outcome::Unusable : PageLog::Outcome::NothingToPage, message};
        end(kNothingToPage, message);
        return;
    }
    if (m_ui)
        m_ui->callStarted();
    m_session.dial();
}

void NotifyProgram::cancel()
{
    if (m_ended)
        return;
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
    m_record = {PageLog::outcomeOf(result),
                result.outcome == PageResult::Outcome::Cancelled
                    ? message
                    : Messages::pageRecordReason(result, m_session.target().name,
                                                 Messages::Program::Notify)};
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
    if (!message.isEmpty())
        ErrorOutput::writeLine(message);
    writeRecord(status);
    if (m_ui)
        m_ui->hideWindow();
    emit finished(status);
}

void NotifyProgram::writeRecord(int status)
{
    if (!m_record || m_recorded)
        return;
    m_recorded = true;
    const PageLog::Record record = PageLog::record(PageLog::Source::Notify, m_session.target(),
                                                   m_record->outcome, m_record->reason);
    // Ended by a signal while the record is written (a disk that takes seconds), the program
    // keeps its second and its exit status; the record is what it costs.
    const PageLog::Appended appended =
        PageLog::appendBeforeEnd(record, status, ErrorOutput::line(Messages::pageLogLate()));
    if (const QString line = Messages::pageLogProblem(appended, Messages::Program::Notify);
        !line.isEmpty())
        ErrorOutput::writeLine(line);
}
