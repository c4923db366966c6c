// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "dialling_rules.h"
#include "page_call.h"
#include "page_log.h"
#include "port_failure.h"
#include "records.h"
#include "serial_devices.h"

// Every text the two programs show or write about what happened (a data file or the data
// folder, a value that cannot be used, a page call that did not page), composed from typed
// problems and results, with the advice that works for the program that shows it. It needs no
// window system: summora-notify writes the same texts to standard error when there is no
// display.
namespace Messages {

enum class Program { Summora, Notify };

// Which file, what is wrong with it, and what to do about it, as one or two sentences.
QString fileProblem(const FileProblem &problem, Program program);

// --- What is typed into the windows.

// Why a typed value cannot be stored, or an empty text when it can: the data files have no way
// to hold a double quote. fieldName is the field as its window labels it.
QString quoteRefusal(const QString &value, const QString &fieldName);
// Why a typed value is refused, naming the field as its window labels it.
QString typedRefusal(DiallingRules::Field field, const QString &text);

// --- A page call.

// "Dialing " + name + " at " + number + "."
QString diallingLine(const PageTarget &target);
// Why the page call cannot use a value it read.
QString unusableValue(const DiallingRules::Unusable &unusable);
// The second line under a port failure: why the port could not be opened.
QString portFailureReason(const PortFailure &failure);
// The text for a call that ended without paging, or an empty text for a page or a cancel.
// A port failure reads "Comm Port " + the port + the program's own advice, then the reason on a
// line of its own.
QString pageResult(const PageResult &result, const QString &name, Program program);

// --- The page history.

// How a page ended, as the Page History window lists it.
QString pageOutcome(PageLog::Outcome outcome);
// Which program paged: "Summora", or "Auto Notify" for summora-notify.
QString pageSource(PageLog::Source source);
// What the user was told about a page, on one line, as the history keeps it.
QString oneLine(const QString &text);
// A page whose record could not be added to the history; the page itself is not affected.
QString pageLogNotWritten(const FileProblem &problem, Program program);
// The Page History window's line when the history cannot be read.
QString pageLogUnreadable(const FileProblem &problem);
// The same when some lines of the file hold no whole record.
QString pageLogLinesPassedOver(int lines, const QString &path);

// --- The modem port list.

// What a device of the Modem Port list is: its description and maker, and the device a stable
// link leads to now.
QString portEntryDescription(const SerialDevices::Entry &entry);

// --- Shared.

// A value read from a file, as it can be shown in a message: control characters as \xNN (the
// text may go to a terminal), and a value too long to read in a message cut, with its length.
QString shownValue(const QString &value);

// A path as a shell takes it, in single quotes, for the commands the advice gives.
QString shellQuoted(const QString &path);

}  // namespace Messages
