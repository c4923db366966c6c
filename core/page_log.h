// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <chrono>
#include <optional>

#include "page_call.h"
#include "records.h"

// The page history, pagelog.dzr: one record for every page call either program starts, and for
// every summora-notify run that read the data files and then had nothing to page, so that "did
// the alert at 3 a.m. reach Joe?" has an answer. A record is one line of the data files' format:
// time, source, name, number, message, outcome, reason (the words the user was told, in the
// language the program spoke); the way it went (numeric), the identity of the alert it was for
// (empty when none), and the reason as data. The file keeps the newest kKeptRecords.
//
// Nothing here may change a page: the record is written after the call has ended, and a record
// that cannot be written is the caller's to mention, and nothing more.
namespace PageLog {

// Which program paged.
enum class Source { Summora, Notify };

// How the page ended, one word each in the file.
enum class Outcome {
    Paged,          // the message was keyed in
    Cancelled,      // by the user or a signal, before the message went out
    Busy,           // the modem answered BUSY
    NoDialtone,     // NO DIALTONE or NO DIAL TONE
    NoCarrier,      // NO CARRIER
    NoAnswer,       // NO ANSWER
    Error,          // ERROR, to the dial or to the message
    NoReply,        // the modem said nothing in time
    LostPort,       // the port went away during the call
    PortFailure,    // the port could not be opened
    Unusable,       // a number, message, delay, port or initialization string that cannot be sent
    NothingToPage,  // no contact is marked for Auto Notify
};

// A file holding more than kCutAbove records is cut to its newest kKeptRecords: the cut is a
// rewrite of the whole file, so it is done once in a while, not at every page.
constexpr int kKeptRecords = 1000;
constexpr int kCutAbove = 1200;
constexpr int kFields = 7;
// How long a write waits for another program's write to the history to end. Another write takes
// milliseconds; one held longer than this (a stopped program) is not waited for, so that a
// program being ended is gone within its second whatever another program does.
constexpr std::chrono::milliseconds kLockWait{400};

// Why a page ended as it did, as data: the history keeps it beside the words the user was told,
// so that a reader is told it in the reader's own language, whatever language wrote it.
struct Reason {
    enum class Kind {
        Call,           // the page call ended so (call)
        NothingToPage,  // no contact is marked for Auto Notify
        NoNumber,       // the contact named has no pager number
        Cancelled,      // summora-notify was ended before its call began
        LineStalled,    // the page before it in the line for the port did not end (stalled)
    };
    Kind kind = Kind::Call;
    PageResult call = {};
    std::chrono::seconds stalled{0};
};
// The reason as one field of the history's record, and back; none when the text is not one.
QString encoded(const Reason &reason);
std::optional<Reason> decodedReason(const QString &text);

struct Record {
    QDateTime time;  // invalid when the file holds something else there (timeText says what)
    QString timeText;
    std::optional<Source> source;  // empty when the file names no source this program knows
    QString sourceText;
    QString name;
    QString number;
    QString message;
    std::optional<Outcome> outcome;  // empty when the file holds a word this program does not know
    QString outcomeText;
    QString reason;  // the one line the user was told; empty when paged
    // The identity of the alert the page was for (AlertIdentity), written as the ninth field
    // after the way it went, numeric; empty for a page for no alert.
    QString alert;
    // Why, as data (the tenth field); none in the records of earlier versions, which have seven
    // fields and only the words.
    std::optional<Reason> detail;
};

// The record of a page that has just ended: the time is now.
Record record(Source source, const PageTarget &target, Outcome outcome, const QString &reason);

// The outcome of a page call.
Outcome outcomeOf(const PageResult &result);

QString word(Outcome outcome);
QString word(Source source);
// ISO 8601 with seconds and the offset from UTC: 2026-03-01T03:04:05+01:00.
QString timeText(const QDateTime &time);

// The line a record is written as, without its line end. A double quote in a value (a reason
// quotes what it refuses) becomes a typographic one and a line break a space: the format can
// hold neither.
QString line(const Record &record);

// What became of a record: written, or not and why; and, written, whether the file could be cut.
struct Appended {
    std::optional<FileProblem> notWritten = {};  // the record is not in the file
    std::optional<FileProblem> notCut = {};  // the record is in; the file is longer than it keeps
    // Written, and the file cut if it was due.
    bool ok() const { return !notWritten && !notCut; }
};

// Appends the record to pagelog.dzr in the data folder, in one write, with the file's lock held,
// then cuts the file when it holds more than kCutAbove records. Two programs doing this at once
// both leave their record whole, and a cut never drops a record: without the lock (another
// program held it for lockWait, or the file system cannot lock) nothing is written, and the
// record is said not written.
Appended append(const Record &record, std::chrono::milliseconds lockWait = kLockWait);
// The same for a program that may be ended by a signal meanwhile: should the end limit run out
// while the record is written (a disk that takes seconds), the program ends with endStatus
// after writing lateLine, as TerminationSignals::setEndLimitExit() says. After it, endStatus
// stays set, without the line.
Appended appendBeforeEnd(const Record &record, int endStatus, const QByteArray &lateLine);

// The newest record of a page made for this alert (by its identity) among the records, newest
// first, or none.
const Record *latestFor(const QList<Record> &records, const QString &alert);

// The records of pagelog.dzr, newest first. A missing file is an empty history; a line that
// holds no whole record (a hand edit) is passed over and counted.
struct History {
    QList<Record> records;
    int unreadableLines = 0;
    std::optional<FileProblem> problem;  // the file cannot be read: records is empty
};
History read();
// The same, from a file's bytes.
History parse(const QByteArray &bytes);

}  // namespace PageLog
