#include "notify_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "twips.h"
#include "window_parts.h"

DIALER::DIALER()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("DIALER"));
    setWindowTitle(QStringLiteral("Summora"));
    setFont(WindowParts::sansSerif(8.25));

    Label1 = WindowParts::label(this, "Label1", "");
    CancelButton = WindowParts::boldButton(this, "CancelButton", "Cancel");
    CancelButton->setEnabled(false);
    QuitButton = WindowParts::boldButton(this, "QuitButton", "Quit");
    QuitButton->hide();
    DialButton = WindowParts::boldButton(this, "DialButton", "Dial");
    DialButton->hide();
    Twips::place(Label1, 720, 360, 3135, 255);
    Twips::place(CancelButton, 1800, 840, 852, 348);
    Twips::place(QuitButton, 3120, 885, 852, 348);
    Twips::place(DialButton, 3000, 1200, 852, 348);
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
    Label1->setText(line);
    Twips::place(Label1, 720, 360, 3135, 255);  // a long name widens the line
}

void DIALER::callStarted()
{
    DialButton->setEnabled(false);
    QuitButton->setEnabled(false);
    CancelButton->setEnabled(true);
}

void DIALER::showPortFailure(const QString &message)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Summora"), message, QMessageBox::Ok,
                    isVisible() ? this : nullptr);
    box.setObjectName(QStringLiteral("PageMessageBox"));
    box.exec();
}

void DIALER::beep()
{
    QApplication::beep();
}

void DIALER::cancel()
{
    CancelButton->setEnabled(false);
    if (onCancel)
        onCancel();
}

void DIALER::closeEvent(QCloseEvent *event)
{
    event->ignore();
    cancel();
}
