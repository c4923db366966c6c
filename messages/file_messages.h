// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "page_log.h"
#include "records.h"
#include "wording.h"

// The data files and the data folder: what is wrong with one, then what to do about it, with
// the advice that works for the program that shows it; what summora was doing when a file let
// it down; and the page history's file.
namespace Messages {

// Which file, what is wrong with it, and what to do about it, as one or two sentences.
QString fileProblem(const FileProblem &problem, Program program);

// What summora was doing when a data file let it down.
enum class Operation {
    Start,            // reading the files at start, putting back what a crash left
    ListContacts,     // filling the pager list
    Edit,             // taking a contact out for editing
    Save,             // OK in the entry window
    PutBack,          // putting back a contact whose edit ended unsaved
    Delete,           // removing a contact
    ClearAutoNotify,  // emptying the primary file after a Delete
    Page,             // writing or reading the page request, reading the settings to page
    OpenSettings,     // reading the settings for the configuration window
    SaveSettings,     // OK in the configuration window
};
struct FileFailure {
    Operation operation = Operation::Start;
    ContactRecord contact;  // the contact concerned, where there is one (its name at least)
    FileProblem problem;
};
// A file that could not be read stops summora: the program decides so from the problem.
bool isFatal(const FileFailure &failure);
// What failed, then the file's problem and what to do.
QString fileFailure(const FileFailure &failure);

// A page whose record could not be added to the history; the page itself is not affected.
QString pageLogNotWritten(const FileProblem &problem, Program program);
// The one line for a record that was not written, or a history that was not cut; an empty
// text when neither.
QString pageLogProblem(const PageLog::Appended &appended, Program program);
// A page whose record was still being written when the program had to end.
QString pageLogLate();
// The Page History window's line when the history cannot be read.
QString pageLogUnreadable(const FileProblem &problem);
// The same when some lines of the file hold no whole record.
QString pageLogLinesPassedOver(int lines, const QString &path);

}  // namespace Messages
