#include "notify_program.h"

#include <cstdio>

#include "data_directory.h"
#include "notify_ui.h"

NotifyProgram::NotifyProgram(NotifyUi *ui, PageCallTimings timings)
    : m_session(QStringLiteral(" not available. Change the CommPort property to another port in "
                               "the main program."),
                timings),
      m_ui(ui)
{
    if (m_ui) {
        m_ui->onCancel = [this] { cancel(); };
        connect(&m_session, &DialerSession::beepRequested, this, [this] { m_ui->beep(); });
    }
    connect(&m_session, &DialerSession::ended, this, &NotifyProgram::callEnded);
}

NotifyProgram::~NotifyProgram() = default;

PageCallTimings NotifyProgram::defaultTimings()
{
    PageCallTimings timings;
    timings.replyLimit = kReplyLimit;
    return timings;
}

void NotifyProgram::start()
{
    if (m_ui)
        m_ui->showWindow();
    std::optional<FileProblem> problem = DataDirectory::check();
    if (!problem)
        problem = m_session.load(DataDirectory::file(DataDirectory::kPrimaryFile));
    if (problem) {
        std::fprintf(stderr, "summora-notify: %s\n", qUtf8Printable(problem->message()));
        if (m_ui)
            m_ui->showFileProblem(problem->message());
        end(kDataFileProblem);
        return;
    }
    if (m_ui)
        m_ui->setDiallingLine(m_session.diallingLine());
    if (m_session.target().number.isEmpty()) {
        end(kNothingToPage, QStringLiteral("No contact is marked for Auto Notify."));
        return;
    }
    if (m_ui)
        m_ui->callStarted();
    m_session.dial();
}

void NotifyProgram::cancel()
{
    m_session.cancel();
    end(kCancelled, QStringLiteral("Cancelled."));
}

int NotifyProgram::statusFor(const PageResult &result)
{
    using Outcome = PageResult::Outcome;
    switch (result.outcome) {
        case Outcome::Paged:
            return kPaged;
        case Outcome::Cancelled:
            return kCancelled;
        case Outcome::BadSetting:
            // A contact that cannot be paged is nothing to page; a bad setting is a failed page.
            return result.detail == QLatin1String("number") ||
                           result.detail == QLatin1String("message")
                       ? kNothingToPage
                       : kPageFailed;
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
    if (result.outcome == PageResult::Outcome::PortUnavailable && m_ui) {
        std::fprintf(stderr, "summora-notify: %s\n", qUtf8Printable(result.message));
        m_ui->showPortFailure(result.message);
        end(status);
        return;
    }
    end(status, result.message);
}

void NotifyProgram::end(int status, const QString &message)
{
    if (m_ended)
        return;
    m_ended = true;
    if (!message.isEmpty())
        std::fprintf(stderr, "summora-notify: %s\n", qUtf8Printable(message));
    if (m_ui)
        m_ui->hideWindow();
    emit finished(status);
}
