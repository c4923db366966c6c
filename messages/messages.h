// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <chrono>

#include "dialling_rules.h"
#include "page_call.h"
#include "page_log.h"
#include "port_failure.h"
#include "program_arguments.h"
#include "records.h"
#include "serial_devices.h"

// Every text the two programs show or write about what happened (a data file or the data
// folder, a value that cannot be used, a page call that did not page), composed from typed
// problems and results, with the advice that works for the program that shows it, in the
// language Translations installed. It needs no window system: summora-notify writes the same
// texts to standard error when there is no display.
namespace Messages {

using Program = ProgramArguments::Program;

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

// --- summora's notices.

QString nothingSelectedToEdit();
QString nothingSelectedToPage();
QString beingEdited(const QString &name);
QString requiredFieldsQuestion();
QString primaryConflict(const QString &primaryName, const QString &name);
// A contact put back without its Auto Notify mark, as another contact is the primary one.
QString putBackWithoutMark(const QString &primaryName, const QString &name);
// At start: a contact that a crash left out of the contact file is back.
QString recoveredAtStart(const QString &name, const QString &primaryName);
// Another program has the data folder: a summora of this machine that does not answer, one on
// another machine (host empty when not known), or a program that is not summora.
QString otherDoesNotAnswer(const QString &folder, qint64 pid);
QString otherMachine(const QString &folder, const QString &host, qint64 pid);
QString otherProgramHoldsFolder(const QString &folder, const QString &program, qint64 pid);
// A program that took the name on which a second start of summora asks the first to come
// forward (pid 0 when not known).
struct NameTaker {
    qint64 pid = 0;
    uint uid = 0;
    QString program;
};
// A second start: another summora has the folder, but it cannot be asked to come forward.
QString otherUnreachable(const QString &folder, qint64 pid, const NameTaker &taker);
// The first: no second start can bring it forward.
QString nameTaken(const NameTaker &taker);
// At start, on a folder where nothing can be written (mountPoint: where its file system is
// mounted); unfinished: an edit or a delete was under way when summora last ended.
QString readOnlyFolder(const QString &folder, const QString &mountPoint, bool unfinished);
// Add, Edit, Delete or Config on that folder.
QString readOnlyRefusal(const QString &folder);
// The fatal message's box: the message, and that the program ends.
QString fatalBoxText(const QString &message);
QString needsDisplay();

// --- summora-notify's outcomes without a page call.

QString nothingToPage();
// The window module could not be loaded (the loader's words): the page goes on without a window.
QString withoutWindow(const QString &loaderError);
QString cancelled();
// summora-notify for an alert (--alert) that was paged within its window: whom and when (the
// page history's time).
QString alreadyPaged(const QString &name, const QString &when);
// summora-notify for an alert that another request tried meanwhile, and did not page: when,
// and what that one was told.
QString notPagedByAnother(const QString &name, const QString &when, const QString &reason);
// summora-notify waited in the line for the modem port behind a page that did not end.
QString lineStalled(const QString &name, std::chrono::seconds waited);

// --- Both programs.

// "1.1.0"
QString versionNumber();
// Answers --help, --version or a refused argument: writes to standard output or error and
// gives the exit status.
int answerArguments(const ProgramArguments &arguments, Program program);
// The same for a program's command line that asks for no run, in the user's language, before
// the program has an application of its own.
int answerCommandLine(int argc, char **argv, Program program);

// --- What is typed into the windows.

// A field as its window labels it: "Pager Number".
QString fieldName(DiallingRules::Field field);
// Why a typed value cannot be stored, or an empty text when it can: the data files have no way
// to hold a double quote.
// Why a typed value is refused (DiallingRules::firstRefused), naming the field as its window
// labels it.
QString refusal(const DiallingRules::Refused &refused);

// --- A page call.

// "Dialing Joe Smith at 5551212."
QString diallingLine(const PageTarget &target);
// Why the page call cannot use a value it read.
QString unusableValue(const DiallingRules::Unusable &unusable);
// The second line under a port failure: why the port could not be opened.
QString portFailureReason(const PortFailure &failure);
// The text for a call that ended without paging, or an empty text for a page or a cancel.
// A port failure is the program's own sentence ("Comm Port 2 not available. …"), then the reason
// on a line of its own.
QString pageResult(const PageResult &result, const QString &name, Program program);
// The page history's reason for how a call ended: what the user was told of a failure, or, for
// a page whose line was lost after the message had gone out, a note saying so.
QString pageRecordReason(const PageResult &result, const QString &name, Program program);
// A record's reason, from the reason kept as data, in this program's language: what the source
// (summora or summora-notify) told the user of the page to name.
QString recordedReason(const PageLog::Reason &reason, const QString &name, PageLog::Source source);

// --- The page history.

// How a page ended, as the Page History window lists it.
QString pageOutcome(PageLog::Outcome outcome);
// Which program paged: "Summora", or "Auto Notify" for summora-notify.
QString pageSource(PageLog::Source source);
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

// --- The modem port list.

// What a device of the Modem Port list is: its description and maker, and the device a stable
// link leads to now.
QString portEntryDescription(const SerialDevices::Entry &entry);

// --- Shared.

// A value read from a file, as it can be shown in a message: control characters as \xNN (the
// text may go to a terminal), and a value too long to read in a message cut, with its length.
QString shownValue(const QString &value);
// The same for bytes that need not be UTF-8: each byte that is not part of UTF-8 as \xNN.
QString shownBytes(const QByteArray &bytes);

// A path as a shell takes it, in single quotes, for the commands the advice gives.
QString shellQuoted(const QString &path);

}  // namespace Messages
