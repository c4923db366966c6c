// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "data_directory.h"
#include "messages.h"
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
    // Queued: the end may be reported from inside the serial port's own signal, and the message
    // box's loop must not run there (the program may end, and the port go, while it shows).
    connect(&m_session, &DialerSession::ended, this, &Form7::callEnded, Qt::QueuedConnection);
}

void Form7::start()
{
    show();
    if (const auto problem = m_session.load(DataDirectory::file(DataDirectory::kPageRequest))) {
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
    // The call goes on to its end with the port closed: whatever it reports then, no message
    // was keyed in unless it was before now.
    if (m_session.isCalling() && !m_session.messageSent())
        m_cancelledBeforeMessage = true;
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
    if (m_session.isCalling()) {
        writeRecord(m_session.messageSent() && !m_cancelledBeforeMessage
                        ? PageLog::Outcome::Paged
                        : PageLog::Outcome::Cancelled,
                    {});
    }
    m_session.hangUpNow();
}

void Form7::writeRecord(PageLog::Outcome outcome, const QString &reason)
{
    if (m_recorded)
        return;
    m_recorded = true;
    const PageLog::Record record =
        PageLog::record(PageLog::Source::Summora, m_session.target(), outcome, reason);
    if (const auto problem = PageLog::append(record))
        emit pageLogProblem(*problem);
}

void Form7::callEnded(const PageResult &result)
{
    const QString message =
        Messages::pageResult(result, m_session.target().name, Messages::Program::Summora);
    PageLog::Outcome outcome = PageLog::outcomeOf(result);
    if (m_cancelledBeforeMessage && outcome == PageLog::Outcome::Paged)
        outcome = PageLog::Outcome::Cancelled;
    // Before the box: it waits for the user, and the program may end meanwhile.
    writeRecord(outcome, Messages::oneLine(message));
    if (!message.isEmpty()) {
        const bool portFailure = result.outcome == PageResult::Outcome::PortUnavailable;
        // Not a child of this window: the program may end, and this window go, while it shows.
        QMessageBox box(portFailure ? QMessageBox::NoIcon : QMessageBox::Warning,
                        QStringLiteral("Summora"), message, QMessageBox::Ok);
        box.setObjectName(QStringLiteral("PageMessageBox"));
        const QPointer<Form7> self(this);
        box.exec();
        if (!self)
            return;
    }
    // The port-failure action is none; every other end runs Quit.
    if (result.outcome != PageResult::Outcome::PortUnavailable)
        quit();
    emit finished();
}
