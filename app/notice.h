// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QMessageBox;
class QWidget;

// The message boxes of the contact windows: modal, titled "Notice". Each is shown and returns at
// once; what follows the answer runs when the box is closed.
namespace Notice {

// An information message with an OK button. The box is returned for those who wait for its
// finished() signal.
QMessageBox *inform(QWidget *parent, const QString &text);
// A question with Yes and No buttons and no icon; Yes is the default. answered(true) runs when
// Yes is chosen, answered(false) for No or the close box; nothing runs when the box goes with
// its parent.
void ask(QWidget *parent, const QString &text, std::function<void(bool yes)> answered);

}  // namespace Notice
