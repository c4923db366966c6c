// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

// The splash window: greets the user at start and serves as the About box. It stays until it is
// dismissed by Continue, a click on its frame or a key that types a character, and is then
// destroyed. It never blocks the list window.
class frmSplash : public QWidget {
    Q_OBJECT

public:
    frmSplash();

    QFrame *Frame1 = nullptr;
    QLabel *imgLogo = nullptr;         // the program icon
    QLabel *lblProductName = nullptr;  // "Summora"
    QLabel *lblPlatform = nullptr;     // the platform it runs on
    QLabel *lblVersion = nullptr;      // "Version " and the version
    QLabel *lblDescription = nullptr;  // one line on what the program does
    QPushButton *Command1 = nullptr;   // Continue

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    static bool typesACharacter(const QKeyEvent *event);
};
