// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "data_directory.h"
#include "error_output.h"
#include "messages.h"
#include "termination_signals.h"
#include "twips.h"
#include "window_parts.h"

Form7::Form7(PageCallTimings timings) : QWidget(nullptr, Qt::Window), m_session(timings)
{
    setObjectName(QStringLiteral("Form7"));
    const WindowParts::DialerControls controls = WindowParts::dialerControls(
        this, {.cancel = {1920, 840}, .dial = {3000, 840}, .quit = {3120, 1200}});
    Label1 = controls.line;
    CancelButton = controls.cancel;
    DialButton = controls.dial;
    QuitButton = controls.quit;
    resize(Twips::size(4680, 1455));
    move(Twips::point(1695, 2430));

    connect(CancelButton, &QPushButton::clicked, this, &Form7::cancel);
    connect(DialButton, &QPushButton::clicked, this, &Form7::dial);
    connect(QuitButton, &QPushButton::clicked, this, &Form7::quit);
    connect(&m_session, &DialerSession::beepRequested, this, [] { QApplication::beep(); });
    connect(&m_session, &DialerSession::ended, this, &Form7::callEnded);
}

Form7::~Form7()
{
    // The box is not this window's child, so that the window can go first; it goes with it.
    delete m_box;
}

void Form7::start(const std::optional<PageTarget> &readOnlyTarget)
{
    show();
    m_keepsRecord = !readOnlyTarget;
    const auto problem = readOnlyTarget
                             ? m_session.loadTarget(*readOnlyTarget)
                             : m_session.load(DataDirectory::file(DataDirectory::kPageRequest));
    if (problem) {
        emit fileFailure({Messages::Operation::Page, {}, *problem});
        QMetaObject::invokeMethod(this, &Form7::finished, Qt::QueuedConnection);
        return;
    }
    WindowParts::setDiallingLine(Label1, Messages::diallingLine(m_session.target()));
    dial();
}

void Form7::dial()
{
    WindowParts::showCallRunning(CancelButton, DialButton, QuitButton);
    // Without a number (the contact was not found) nothing is dialled and the page is over.
    if (!m_session.dial())
        QMetaObject::invokeMethod(this, &Form7::finished, Qt::QueuedConnection);
}

void Form7::cancel()
{
    CancelButton->setEnabled(false);
    // The line is hung up now; the call runs out its waits and says how it ended.
    m_session.cancel();
    quit();
}

void Form7::quit()
{
    hide();
}

void Form7::closeEvent(QCloseEvent *event)
{
    // The window lives until its call has ended; the Page command then destroys it.
    event->ignore();
    if (CancelButton->isEnabled())
        cancel();
    else
        quit();
}

void Form7::hangUpNow()
{
    m_ending = true;
    m_session.stop();
}

void Form7::writeHeldRecord()
{
    if (const std::optional<PageLog::Record> record = std::exchange(m_heldRecord, std::nullopt))
        writeRecord(*record);
}

void Form7::writeRecord(const PageLog::Record &record)
{
    // Where nothing can be written, the start has said that no history is kept.
    if (!m_keepsRecord)
        return;
    // Ended by a signal while the record is written (a disk that takes seconds), the program
    // keeps its second: the record is what that costs, and a line says so.
    const PageLog::Appended appended = PageLog::appendBeforeEnd(
        record, TerminationSignals::kSignalStatus, ErrorOutput::line(Messages::pageLogLate()));
    if (!appended.ok())
        emit pageLogProblem(appended);
}

void Form7::callEnded(const PageResult &result)
{
    const QString message =
        Messages::pageResult(result, m_session.target().name, Messages::Program::Summora);
    // The line is hung up already; the record comes before the box, which waits for the user.
    PageLog::Record record =
        PageLog::record(PageLog::Source::Summora, m_session.target(), PageLog::outcomeOf(result),
                        Messages::pageRecordReason(result, message));
    record.detail = PageLog::Reason{.kind = PageLog::Reason::Kind::Call, .call = result};
    if (m_ending) {
        m_heldRecord = record;
        return;
    }
    writeRecord(record);
    // The port-failure action is none; every other end runs Quit.
    if (result.outcome != PageResult::Outcome::PortUnavailable)
        quit();
    if (message.isEmpty()) {
        emit finished();
        return;
    }
    const bool portFailure = result.outcome == PageResult::Outcome::PortUnavailable;
    // Not a child of this window: the Page command deletes the window when the box is closed.
    m_box = WindowParts::messageBox(portFailure ? QMessageBox::NoIcon : QMessageBox::Warning,
                                    QStringLiteral("Summora"), message, QMessageBox::Ok, nullptr,
                                    "PageMessageBox");
    connect(m_box, &QMessageBox::finished, this, &Form7::finished);
    m_box->show();
}
