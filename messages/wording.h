// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include "program_arguments.h"

// What the messages of every subject share: the program that shows them, how a value or a path
// is shown in a text, and, for the messages' own files, the translation context and the pieces
// of advice that several subjects give.
//
// Every text is a whole sentence (or several) with numbered arguments, so that a translation can
// put each part where its language wants it. Arguments go in with one arg() call: a name that
// holds "%2" stays as it is. A count is %n, written once for several: the English catalogue
// gives the form for one.
namespace Messages {

using Program = ProgramArguments::Program;

// A value read from a file, as it can be shown in a message: control characters as \xNN (the
// text may go to a terminal), and a value too long to read in a message cut, with its length.
QString shownValue(const QString &value);
// The same for bytes that need not be UTF-8: each byte that is not part of UTF-8 as \xNN.
QString shownBytes(const QByteArray &bytes);

// A path as a shell takes it, in single quotes, for the commands the advice gives.
QString shellQuoted(const QString &path);

// --- For the messages' own files.

// Gives the texts of every subject one translation context, "Messages".
class Text {
    Q_DECLARE_TR_FUNCTIONS(Messages)
};

// Two whole sentences of one message, the second after the first (what is wrong, then what to
// do); the first alone where the second is empty.
QString sentences(const QString &first, const QString &second);

// The system's words for an errno, in the language installed.
QString systemText(int error);

// The user this program runs as, or the one of that ID, by name (the ID where it has none).
QString userName();
QString userNamed(uint uid);

// A word of a command as a shell takes it: as it is where it needs no quotes.
QString shellWord(const QString &word);

// A command as the user runs it as root on Debian, where sudo need not be installed: su asks
// for root's password.
QString asRoot(const QString &command);

}  // namespace Messages
