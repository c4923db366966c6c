// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <optional>

#include "modem_port.h"
#include "page_call.h"
#include "records.h"

// What the two dialer windows (summora's and summora-notify's) have in common: the window's
// modem port, its page target and configuration, Dial, Cancel and the hang-up when the program
// ends. What a window shows and does when the call ends is its own; it connects to the signals
// below.
class DialerSession : public QObject {
    Q_OBJECT

public:
    explicit DialerSession(PageCallTimings timings, QObject *parent = nullptr);
    // Hangs up a call that still holds the port, without reporting its end.
    ~DialerSession() override;

    // Reads the configuration, then the page target from targetFile (its last record).
    std::optional<FileProblem> load(const QString &targetFile);
    // Reads the configuration, then the contact of that name as the page target.
    std::optional<FileProblem> loadContact(const QString &name);
    // Reads the configuration; the page target is the one given.
    std::optional<FileProblem> loadTarget(const PageTarget &target);
    // Keys in message instead of the target's own.
    void setMessage(const QString &message) { m_target.message = message; }

    const PageTarget &target() const { return m_target; }
    const ConfigRecord &config() const { return m_config; }

    // Runs the page call when the target has a number; false (nothing happens) when it has none.
    bool dial();
    // The user's Cancel (see PageCall::cancel): the line is hung up at once.
    void cancel();
    // The program is ending: the call is hung up and ends now; ended() is emitted before this
    // returns. Nothing happens when no call runs.
    void stop();
    // A call has started and not yet ended.
    bool isCalling() const { return m_call.isRunning(); }

signals:
    void beepRequested();
    // The call has ended, its line hung up: the window records it, says how if it failed, and
    // runs its end action.
    void ended(const PageResult &result);

private:
    ModemPort m_port;
    PageCall m_call;
    PageTarget m_target;
    ConfigRecord m_config;
};
