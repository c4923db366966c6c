// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The programs' standard error, where every failure is one line, "<program>: <text>". When
// standard error is the systemd journal (JOURNAL_STREAM names its device and inode), every line
// starts with the journal's priority prefix "<3>", so the journal files it as an error.
namespace ErrorOutput {

// "summora" or "summora-notify", set by the program before anything is written; "summora"
// until then.
void setProgramName(const QByteArray &name);
// Writes the program's name and the text as one line; line breaks in the text become spaces.
void writeLine(const QString &text);
// Writes the program's name and the text as it stands: a message of several lines, such as one
// whose command stands on a line of its own to be copied, stays so.
void writeMessage(const QString &text);
// The bytes writeLine() writes for the text, without the line end.
QByteArray line(const QString &text);
// Sends Qt's own messages the same way when standard error is the journal.
void routeQtMessages();
// A reader of standard error or output that went away (a closed pipe) makes a write fail, not
// end the program with SIGPIPE: what it still has to do, the page's record and its exit status,
// is worth more than the line. First thing in main(), before anything is written. A SIGPIPE
// that the program's caller ignored stays ignored.
void outliveClosedReader();

}  // namespace ErrorOutput
