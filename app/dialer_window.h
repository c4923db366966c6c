// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "dialer_session.h"
#include "messages.h"
#include "page_log.h"

class QLabel;
class QPushButton;

// The dialer window: lives for one page. It reads the configuration and the page request,
// shows whom it is dialling, runs the page call and offers Cancel; finished() tells the Page
// command that the call has ended and the window can go.
class Form7 : public QWidget {
    Q_OBJECT

public:
    explicit Form7(PageCallTimings timings);

    // Creating the window: read the files, show the dialling line, Dial.
    void start();
    // The program is ending: hang up first. A call cut short so is recorded in the page history.
    void hangUpNow();

    QLabel *Label1 = nullptr;             // the dialling line
    QPushButton *CancelButton = nullptr;  // hangs up
    QPushButton *DialButton = nullptr;    // runs the call; never shown
    QPushButton *QuitButton = nullptr;    // hides the window; never shown

signals:
    void finished();
    // The configuration or the page request cannot be read.
    void fileFailure(const Messages::FileFailure &failure);
    // The page's record could not be added to the page history; nothing else is affected.
    void pageLogProblem(const FileProblem &problem);

public slots:
    void dial();
    void cancel();
    void quit();

protected:
    // Closing the window through its frame is Cancel.
    void closeEvent(QCloseEvent *event) override;

private:
    void callEnded(const PageResult &result);
    // Adds the page's record to the page history, once.
    void writeRecord(PageLog::Outcome outcome, const QString &reason);

    DialerSession m_session;
    bool m_cancelledBeforeMessage = false;  // Cancel closed the port before the message went out
    bool m_recorded = false;
};
