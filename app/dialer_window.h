// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

#include "dialer_session.h"
#include "messages.h"
#include "page_log.h"

class QLabel;
class QMessageBox;
class QPushButton;

// The dialer window: lives for one page. It reads the configuration and the page request,
// shows whom it is dialling, runs the page call and offers Cancel; finished() tells the Page
// command that the call has ended and the window can go.
class Form7 : public QWidget {
    Q_OBJECT

public:
    explicit Form7(PageCallTimings timings);
    ~Form7() override;

    // Creating the window: read the files, show the dialling line, Dial. Given a target, the
    // window pages it without a page request, and keeps no record in the page history: the
    // data folder cannot be written.
    void start(const std::optional<PageTarget> &readOnlyTarget = std::nullopt);
    // The program is ending: the call is hung up and ends now. Its record is kept back for
    // writeHeldRecord(), so that nothing else the ending program must do waits for the page
    // history.
    void hangUpNow();
    // Writes the record hangUpNow() kept back, if any.
    void writeHeldRecord();

    QLabel *Label1 = nullptr;             // the dialling line
    QPushButton *CancelButton = nullptr;  // hangs up
    QPushButton *DialButton = nullptr;    // runs the call; never shown
    QPushButton *QuitButton = nullptr;    // hides the window; never shown

signals:
    void finished();
    // The configuration or the page request cannot be read.
    void fileFailure(const Messages::FileFailure &failure);
    // The page's record could not be added to the page history, or the history not cut; the
    // page itself is not affected.
    void pageLogProblem(const PageLog::Appended &appended);

public slots:
    void dial();
    void cancel();
    void quit();

protected:
    // Closing the window through its frame is Cancel.
    void closeEvent(QCloseEvent *event) override;

private:
    // The call has ended, its line hung up: record it, then say how if it failed.
    void callEnded(const PageResult &result);
    void writeRecord(const PageLog::Record &record);

    DialerSession m_session;
    bool m_ending = false;
    bool m_keepsRecord = true;
    std::optional<PageLog::Record> m_heldRecord;  // kept back while the program ends
    QPointer<QMessageBox> m_box;                  // how the page failed, while on show
};
