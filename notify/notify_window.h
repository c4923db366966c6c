// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>
#include <chrono>

#include "notify_ui.h"

class QLabel;
class QMessageBox;
class QPushButton;

// summora-notify's window: whom it is dialling, and Cancel.
class DIALER : public QWidget, public NotifyUi {
    Q_OBJECT

public:
    DIALER();

    void setHandlers(Handlers handlers) override { m_handlers = std::move(handlers); }
    void showWindow() override;
    void hideWindow() override;
    void setDiallingLine(const QString &line) override;
    void callStarted() override;
    void showPortFailure(const QString &message) override;
    void showFileProblem(const QString &message) override;
    void closeMessage() override;
    void beep() override;

    // How long a message box stays before it closes by itself; tests shorten it.
    void setMessageLimit(std::chrono::milliseconds limit) { m_messageLimit = limit; }

    QLabel *Label1 = nullptr;             // the dialling line
    QPushButton *CancelButton = nullptr;  // hangs up and ends the program
    QPushButton *QuitButton = nullptr;    // never shown
    QPushButton *DialButton = nullptr;    // never shown

protected:
    // Closing the window through its frame is Cancel.
    void closeEvent(QCloseEvent *event) override;

private:
    void cancel();
    void showMessage(const QString &message, int icon);

    Handlers m_handlers;
    std::chrono::milliseconds m_messageLimit = kMessageLimit;
    QPointer<QMessageBox> m_box;
};
