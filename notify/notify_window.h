#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// summora-notify's window, shown when there is a display: whom it is dialling, and Cancel.
// The program behind it (NotifyProgram) does the paging; the window only shows and asks.
class DIALER : public QWidget {
    Q_OBJECT

public:
    DIALER();

    void setDiallingLine(const QString &line);
    // Dial: Dial and Quit disabled, Cancel enabled.
    void callStarted();

    QLabel *Label1 = nullptr;             // the dialling line
    QPushButton *CancelButton = nullptr;  // hangs up and ends the program
    QPushButton *QuitButton = nullptr;    // never shown
    QPushButton *DialButton = nullptr;    // never shown

signals:
    void cancelRequested();

protected:
    // Closing the window through its frame is Cancel.
    void closeEvent(QCloseEvent *event) override;
};
