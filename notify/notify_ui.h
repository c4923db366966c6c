// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <chrono>
#include <functional>

// What summora-notify shows when there is a display: its window, its message boxes and the
// alert sound. The program itself needs no window system; the window lives in a module that is
// loaded only when a display is named.
class NotifyUi {
public:
    // Nobody may be there to close a message box: it closes by itself after this long.
    static constexpr std::chrono::seconds kMessageLimit{60};

    // What the window reports back to the program.
    struct Handlers {
        std::function<void()> cancel;         // Cancel pressed, or the window closed
        std::function<void()> messageClosed;  // a message box closed, by the user or by itself
    };

    virtual ~NotifyUi() = default;

    // Replaces the handlers; empty ones report nothing.
    virtual void setHandlers(Handlers handlers) = 0;

    virtual void showWindow() = 0;
    virtual void hideWindow() = 0;
    virtual void setDiallingLine(const QString &line) = 0;
    // Dial: Cancel enabled.
    virtual void callStarted() = 0;
    // The port-failure message, and a data file that is missing or unreadable. Both return at
    // once; the messageClosed handler runs when the box has closed.
    virtual void showPortFailure(const QString &message) = 0;
    virtual void showFileProblem(const QString &message) = 0;
    // Closes the message box now, if one is shown (messageClosed follows).
    virtual void closeMessage() = 0;
    virtual void beep() = 0;
};
