// SPDX-License-Identifier: GPL-3.0-or-later
#include "notify_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "twips.h"
#include "window_parts.h"

// Shows what NotifyProgram asks for through NotifyUi and reports back through the handlers. The
// Cancel button and the window frame both lead to cancel(); both kinds of message box go through
// showMessage(), and their closing is reported as messageClosed.
DIALER::DIALER()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("DIALER"));
    const WindowParts::DialerControls controls = WindowParts::dialerControls(
        this, {.cancel = {1800, 840}, .dial = {3000, 1200}, .quit = {3120, 885}});
    Label1 = controls.line;
    CancelButton = controls.cancel;
    DialButton = controls.dial;
    QuitButton = controls.quit;
    resize(Twips::size(4275, 1545));
    move(Twips::point(2415, 3180));

    connect(CancelButton, &QPushButton::clicked, this, &DIALER::cancel);
}

void DIALER::showWindow()
{
    show();
}

void DIALER::hideWindow()
{
    hide();
}

void DIALER::setDiallingLine(const QString &line)
{
    WindowParts::setDiallingLine(Label1, line);
}

void DIALER::callStarted()
{
    WindowParts::showCallRunning(CancelButton, DialButton, QuitButton);
}

void DIALER::showPortFailure(const QString &message)
{
    showMessage(message, QMessageBox::NoIcon);
}

void DIALER::showFileProblem(const QString &message)
{
    showMessage(message, QMessageBox::Critical);
}

// The icon travels as an int because the header only forward-declares QMessageBox, whose nested
// enum cannot be named there.
void DIALER::showMessage(const QString &message, int icon)
{
    closeMessage();
    QMessageBox *box = WindowParts::messageBox(static_cast<QMessageBox::Icon>(icon),
                                               QStringLiteral("Summora"), message, QMessageBox::Ok,
                                               isVisible() ? this : nullptr, "PageMessageBox");
    m_box = box;
    connect(box, &QDialog::finished, this, [this] {
        if (m_handlers.messageClosed)
            m_handlers.messageClosed();
    });
    // With the box as context, the timer's call is dropped if the box is deleted first; the
    // visibility check keeps a box already closed from finishing twice.
    QTimer::singleShot(m_messageLimit, box, [box] {
        if (box->isVisible())
            box->done(QMessageBox::Ok);
    });
    box->show();
}

void DIALER::closeMessage()
{
    if (m_box && m_box->isVisible())
        m_box->done(QMessageBox::Ok);
}

void DIALER::beep()
{
    QApplication::beep();
}

void DIALER::cancel()
{
    // Disabled before the handler runs, so a second click sends nothing; the window frame can
    // still call this again.
    CancelButton->setEnabled(false);
    if (m_handlers.cancel)
        m_handlers.cancel();
}

void DIALER::closeEvent(QCloseEvent *event)
{
    // The window stays up until the program, done with any hang-up, calls hideWindow().
    event->ignore();
    cancel();
}
