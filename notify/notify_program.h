#pragma once

#include <QObject>
#include <chrono>

#include "dialer_session.h"

class NotifyUi;

// summora-notify: pages the primary contact once and ends. It tells the program that started
// it what happened by its exit status, writes every failure as one line on standard error,
// and shows its window and the port-failure message only when it is given a user interface
// (there is a display).
class NotifyProgram : public QObject {
    Q_OBJECT

public:
    enum ExitStatus {
        kPaged = 0,
        kPageFailed = 1,       // port, modem error, no answer in time, lost port
        kNothingToPage = 2,    // no primary contact, or its number or message unusable
        kDataFileProblem = 3,  // a data file is missing or unreadable
        kCancelled = 4,        // cancelled by the user
    };

    static constexpr std::chrono::seconds kReplyLimit{60};

    // ui may be null (no display); it is not owned and must outlive the program.
    explicit NotifyProgram(NotifyUi *ui, PageCallTimings timings = defaultTimings());
    ~NotifyProgram() override;

    static PageCallTimings defaultTimings();

    // Reads the files and starts the page; finished() reports the exit status.
    void start();
    // Hangs up if a call holds the port and ends with kCancelled (Cancel, the frame, SIGTERM).
    void cancel();

signals:
    void finished(int exitStatus);

private:
    void callEnded(const PageResult &result);
    void end(int status, const QString &message = {});
    static int statusFor(const PageResult &result);

    DialerSession m_session;
    NotifyUi *m_ui = nullptr;
    bool m_ended = false;
};
