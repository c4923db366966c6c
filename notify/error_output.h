// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// summora-notify's standard error, where every failure is one line. When standard error is the
// systemd journal (JOURNAL_STREAM names its device and inode), every line starts with the
// journal's priority prefix "<3>", so the journal files it as an error.
namespace ErrorOutput {

// Writes "summora-notify: " and the text as one line; line breaks in the text become spaces.
void writeLine(const QString &text);
// Sends Qt's own messages the same way when standard error is the journal.
void routeQtMessages();

}  // namespace ErrorOutput
