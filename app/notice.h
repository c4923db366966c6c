// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// The message boxes of the contact windows: modal, titled "Notice".
namespace Notice {

// An information message with an OK button.
void inform(QWidget *parent, const QString &text);
// The same, shown without waiting for it to be closed.
void show(QWidget *parent, const QString &text);
// A question with Yes and No buttons and no icon; Yes is the default. True for Yes.
bool askYes(QWidget *parent, const QString &text);

}  // namespace Notice
