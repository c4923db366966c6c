#pragma once

#include <QObject>
#include <optional>

#include "modem_port.h"
#include "page_call.h"
#include "records.h"

// What the two dialer windows (summora's and summora-notify's) have in common: the window's
// modem port, its page target and configuration, Dial, Cancel and the hang-up when the program
// ends. The windows differ only in the tail of the port-failure message and in what they do
// when the call ends; they connect to the signals below.
class DialerSession : public QObject, private PageCallHost {
    Q_OBJECT

public:
    DialerSession(QString portFailureTail, PageCallTimings timings, QObject *parent = nullptr);
    ~DialerSession() override;

    // Reads the configuration, then the page target from targetFile (its last record).
    std::optional<FileProblem> load(const QString &targetFile);

    const PageTarget &target() const { return m_target; }
    const ConfigRecord &config() const { return m_config; }
    // "Dialing " + name + " at " + number + "."
    QString diallingLine() const;

    // Runs the page call when the target has a number; false (nothing happens) when it has none.
    bool dial();
    // Sets the cancel flag, then hangs up and closes the port when it is open.
    void cancel();
    // The program is ending: hangs up and closes the port if a call holds it.
    void hangUpNow();
    bool isCalling() const { return m_call.isRunning(); }
    // The message command has been written: the page went out, whatever happens next.
    bool messageSent() const { return m_call.messageSent(); }

signals:
    void beepRequested();
    // The call has ended: show its message, if any, and run the window's end action.
    void ended(const PageResult &result);

private:
    ModemPort &modemPort() override { return m_port; }
    QString portFailureTail() const override { return m_tail; }
    void beep() override { emit beepRequested(); }
    void callEnded(const PageResult &result) override;  // PageCallHost

    const QString m_tail;
    ModemPort m_port;
    PageCall m_call;
    PageTarget m_target;
    ConfigRecord m_config;
};
