// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "dialer_session.h"
#include "page_log.h"
#include "page_queue.h"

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
        QString contact = {};
        QString message = {};
        // The identity of the Alertmanager notification to page for (--alert), and how long a
        // page of it keeps another request for it from paging (--alert-window).
        QString alert = {};
        std::chrono::seconds alertWindow{3600};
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
    // The request's alert was paged within its window, or paged for meanwhile by another
    // request that ended after this one came: ends with what that one did, pages nobody and
    // records nothing. False when this request is the one to page.
    bool endedByAnother();
    // Waits, in a thread of its own, for a request of the same alert that is in the line, then
    // for this one's turn at the modem port; dials when it comes.
    void waitInLine();
    void alertWaited(int wait);
    void joinLine();
    void lineWaited(int wait);
    // The page that has the port has had it for longer than a page can: this one gives up.
    void lineStalled();
    std::chrono::milliseconds stallLimit() const;
    // Runs wait in the waiting thread, then done with its result in this object's thread.
    void runWaiter(std::function<int()> wait, void (NotifyProgram::*done)(int));
    // Ends a wait under way at once, and the thread with it.
    void stopWaiting();
    void callEnded(const PageResult &result);
    void showPortFailure(int status, const QString &message);
    void endAfterMessage();
    void end(int status, const QString &message = {});
    static int statusFor(const PageResult &result);
    static int statusFor(PageLog::Outcome outcome);
    // Adds this run's record to the page history, once, after the line that tells what happened
    // and after the hang-up. A record that cannot be written, or not in time, costs one line
    // more and changes nothing else: status is the exit status either way.
    void writeRecord(int status);

    const PageCallTimings m_timings;
    DialerSession m_session;
    NotifyUi *m_ui = nullptr;
    // The line for the modem port, and the thread that waits in it.
    PageQueue m_queue;
    std::thread m_waiter;
    std::atomic<bool> m_stopWaiting{false};
    std::atomic<bool> m_waiterDone{true};
    bool m_waitingInLine = false;    // in the line, or waiting for a request of the same alert
    bool m_lookedAtHistory = false;  // the request has looked at the history as it came
    // The newest record of its alert when it came, to tell a record written since.
    std::optional<PageLog::Record> m_latestAtArrival;
    Request m_request;
    bool m_started = false;
    bool m_ended = false;
    std::optional<int> m_statusAfterMessage;  // a message box is on show; the status once closed
    struct PendingRecord {
        PageLog::Outcome outcome;
        QString reason;
        PageLog::Reason detail;
    };
    std::optional<PendingRecord> m_record;  // how this run ended, for the page history
    bool m_recorded = false;
};
