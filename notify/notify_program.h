// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <chrono>
#include <optional>

#include "dialer_session.h"
#include "page_log.h"

class NotifyUi;

// summora-notify: pages the primary contact once and ends. It tells the program that started
// it what happened by its exit status, writes every failure as one line on standard error,
// and shows its window and message boxes only when it is given a user interface (there is a
// display). Nothing it does waits for a person: a message box closes by itself, and a port that
// another program holds is waited for only so long.
class NotifyProgram : public QObject {
    Q_OBJECT

public:
    enum ExitStatus {
        kPaged = 0,
        kPageFailed = 1,       // port, modem error, no answer in time, lost port
        kNothingToPage = 2,    // no primary contact, or its number, message or init string unusable
        kDataFileProblem = 3,  // a data file is missing or unreadable
        kCancelled = 4,        // cancelled before the message went out
    };

    static constexpr std::chrono::seconds kReplyLimit{60};
    // Another alert's page takes about pager delay + 10 seconds: long enough for a few of them.
    static constexpr std::chrono::seconds kPortBusyLimit{120};
    static constexpr std::chrono::seconds kPortRetryInterval{1};

    // ui may be null (no display); it is not owned and must outlive the program.
    explicit NotifyProgram(NotifyUi *ui, PageCallTimings timings = defaultTimings());
    ~NotifyProgram() override;

    static PageCallTimings defaultTimings();

    // Whom and what the caller asks to page (--contact, --message). An empty text asks for the
    // Auto Notify contact, or the contact's stored message.
    struct Request {
        QString contact;
        QString message;
    };
    // Before start(): pages the request instead of the Auto Notify contact as it stands.
    void setRequest(const Request &request) { m_request = request; }

    // Reads the files and starts the page; finished() reports the exit status.
    void start();
    // Cancel, the window's close box, SIGTERM, SIGINT and SIGHUP: ends at once, in any state.
    // A call holding the port is hung up first. Once the message command has been written the
    // page went out (kPaged); before that it is kCancelled. A message box on show is closed,
    // and the status is that of the failure it reports.
    void cancel();

signals:
    void finished(int exitStatus);

private:
    void callEnded(const PageResult &result);
    void showPortFailure(int status, const QString &message);
    void endAfterMessage();
    void end(int status, const QString &message = {});
    static int statusFor(const PageResult &result);
    // Adds this run's record to the page history, once, after the line that tells what happened
    // and after the hang-up. A record that cannot be written, or not in time, costs one line
    // more and changes nothing else: status is the exit status either way.
    void writeRecord(int status);

    DialerSession m_session;
    NotifyUi *m_ui = nullptr;
    Request m_request;
    bool m_started = false;
    bool m_ended = false;
    std::optional<int> m_statusAfterMessage;  // a message box is on show; the status once closed
    struct PendingRecord {
        PageLog::Outcome outcome;
        QString reason;
    };
    std::optional<PendingRecord> m_record;  // how this run ended, for the page history
    bool m_recorded = false;
};
