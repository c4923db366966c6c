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
    ~DialerSession() override;

    // Reads the configuration, then the page target from targetFile (its last record).
    std::optional<FileProblem> load(const QString &targetFile);
    // Reads the configuration, then the contact of that name as the page target.
    std::optional<FileProblem> loadContact(const QString &name);
    // Keys in message instead of the target's own.
    void setMessage(const QString &message) { m_target.message = message; }

    const PageTarget &target() const { return m_target; }
    const ConfigRecord &config() const { return m_config; }

    // Runs the page call when the target has a number; false (nothing happens) when it has none.
    bool dial();
    // Sets the cancel flag, then hangs up and closes the port when it is open.
    void cancel();
    // The program is ending: hangs up and closes the port if a call holds it.
    void hangUpNow();
    // The message command has been written: the page went out, whatever happens next.
    bool messageSent() const { return m_call.messageSent(); }
    // A call has started and not yet ended.
    bool isCalling() const { return m_call.isRunning(); }

signals:
    void beepRequested();
    // The call has ended: the window says how, if it failed, and runs its end action.
    void ended(const PageResult &result);

private:
    ModemPort m_port;
    PageCall m_call;
    PageTarget m_target;
    ConfigRecord m_config;
};
