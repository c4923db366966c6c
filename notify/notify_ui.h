#pragma once

#include <QString>
#include <functional>

// What summora-notify shows when there is a display: its window, the port-failure message and
// the alert sound. The program itself needs no window system; the window lives in a module
// that is loaded only when a display is named.
class NotifyUi {
public:
    virtual ~NotifyUi() = default;

    virtual void showWindow() = 0;
    virtual void hideWindow() = 0;
    virtual void setDiallingLine(const QString &line) = 0;
    // Dial: Cancel enabled.
    virtual void callStarted() = 0;
    // The port-failure message; returns when the user has closed it.
    virtual void showPortFailure(const QString &message) = 0;
    // A data file that is missing or unreadable; returns when the user has closed it.
    virtual void showFileProblem(const QString &message) = 0;
    virtual void beep() = 0;

    // Called when the user presses Cancel or closes the window.
    std::function<void()> onCancel;
};
