// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_log.h"

#include <QHash>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "data_directory.h"
#include "record_format.h"
#include "safe_file.h"
#include "termination_signals.h"

namespace PageLog {

namespace {

// Writes the outcome of pages to a shared log file, one line per page, and reads that file back.
// append() takes a record, has line() turn it into text, and writes and trims the file under one
// lock. read() hands the bytes to parse(), which rebuilds the records newest first. The word
// tables serve both directions, so changing a word leaves lines already written unrecognised. The
// later half packs the details of a failure into a single field with encoded() and unpacks them
// with decodedReason(). No state is kept between calls except in the file.
constexpr std::array<std::pair<Outcome, const char *>, 12> kOutcomeWords{{
    {Outcome::Paged, "paged"},
    {Outcome::Cancelled, "cancelled"},
    {Outcome::Busy, "busy"},
    {Outcome::NoDialtone, "no-dialtone"},
    {Outcome::NoCarrier, "no-carrier"},
    {Outcome::NoAnswer, "no-answer"},
    {Outcome::Error, "error"},
    {Outcome::NoReply, "no-reply"},
    {Outcome::LostPort, "lost-port"},
    {Outcome::PortFailure, "port-failure"},
    {Outcome::Unusable, "unusable"},
    {Outcome::NothingToPage, "nothing-to-page"},
}};

// These words are the second field of a line. A word not listed here still reads back as text,
// with no source value beside it.
constexpr std::array<std::pair<Source, const char *>, 2> kSourceWords{{
    {Source::Summora, "summora"},
    {Source::Notify, "summora-notify"},
}};

// A linear search by value. A value without a row gives a null string, which storable() turns into
// an empty field and Fields::add() leaves out, so a new enumerator needs its row in the table.
template <typename Enum, std::size_t N>
QString wordOf(const std::array<std::pair<Enum, const char *>, N> &words, Enum value)
{
    for (const auto &[known, word] : words) {
        if (known == value)
            return QLatin1String(word);
    }
    return {};
}

// The reverse of wordOf(), by exact, case-sensitive comparison. An unknown word gives nullopt
// instead of a default, so the caller decides whether to keep the raw text, fall back or give up.
template <typename Enum, std::size_t N>
std::optional<Enum> fromWord(const std::array<std::pair<Enum, const char *>, N> &words,
                             const QString &text)
{
    for (const auto &[value, word] : words) {
        if (text == QLatin1String(word))
            return value;
    }
    return std::nullopt;
}

// The way a page went: the numeric pager, the only one this program knows.
const QString kNumericWay = QStringLiteral("numeric");

// A value as the format can hold it, never absent: every field of a record is quoted, so that a
// record read back has all its fields wherever the lines break.
QString storable(const QString &value)
{
    if (value.isNull())
        return QStringLiteral("");
    // The common case: a value without line breaks or double quotes is returned unchanged.
    if (std::none_of(value.cbegin(), value.cend(),
                     [](QChar c) { return c == u'\r' || c == u'\n' || c == u'"'; }))
        return value;
    QString text = RecordWriter::oneLine(value);
    // Straight quotes become curly ones, opening and closing in turn: say "hi" is stored as say
    // “hi”. A third quote opens again. The change is one-way: reading the record gives the curly
    // quotes.
    bool open = true;
    for (QChar &c : text) {
        if (c == u'"') {
            c = open ? QChar(0x201C) : QChar(0x201D);
            open = !open;
        }
    }
    return text.isNull() ? QStringLiteral("") : text;
}

// Where the lines that hold anything start and end, in a file's bytes or its decoded text. A
// line ends at CR LF, LF or a lone CR, as the record reader takes them.
struct Span {
    // The index of the line's first character; end is one past its last, before the line end. The
    // unit is a byte or a UTF-16 unit, depending on the text that was scanned.
    qsizetype start;
    qsizetype end;
};
// Serves both byte and string views, so that cutting and parsing agree on what counts as a line.
// Lines that are empty or hold only spaces and tabs are left out, so an index in the result is not
// a line number in the file.
template <typename View>
QList<Span> filledLines(View text)
{
    QList<Span> lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    while (start < size) {
        qsizetype end = start;
        bool blank = true;
        while (end < size && text[end] != '\n' && text[end] != '\r') {
            blank = blank && (text[end] == ' ' || text[end] == '\t');
            ++end;
        }
        if (!blank)
            lines.append({start, end});
        // CR and then LF are skipped as one line end, and either alone also counts. In "a", CR LF,
        // CR LF, "b" the spans are 0 to 1 and 5 to 6; the blank line at 3 is dropped. Each round
        // moves past a line end or reaches the end of the text, so the loop terminates.
        start = end;
        if (start < size && text[start] == '\r')
            ++start;
        if (start < size && text[start] == '\n')
            ++start;
    }
    return lines;
}

// Keeps the newest kKeptRecords when the file holds more than kCutAbove. Called with the file
// locked, so that no other program's record can arrive between the read and the replace.
std::optional<FileProblem> cutIfLong(const QString &path)
{
    SafeFile::Contents contents = SafeFile::read(path);
    if (contents.problem)
        return contents.problem;
    // Fewer line ends than that: no need to look closer.
    if (contents.bytes.count('\n') + contents.bytes.count('\r') < kCutAbove)
        return std::nullopt;
    // The quick count above takes CR LF as two, so it can only overestimate. A file with more than
    // kCutAbove filled lines has at least kCutAbove line ends, even without one after the last
    // line, so the early return cannot miss it.
    const QList<Span> lines = filledLines(QByteArrayView(contents.bytes));
    if (lines.size() <= kCutAbove)
        return std::nullopt;
    const qsizetype from = lines.at(lines.size() - kKeptRecords).start;
    // The tail is copied as raw bytes, not parsed and rewritten, so lines this program cannot read
    // are carried over unchanged.
    return SafeFile::replace(path, contents.bytes.mid(from));
}

}  // namespace

QString word(Outcome outcome)
{
    return wordOf(kOutcomeWords, outcome);
}

QString word(Source source)
{
    return wordOf(kSourceWords, source);
}

// Gives the time with its UTC offset, to the second, in the form parse() reads back as
// Qt::ISODate. With a four-digit year that is 25 characters, which fit the buffer with the
// terminator.
QString timeText(const QDateTime &time)
{
    // Written out by hand: a format string is parsed anew on every call, and this runs on each
    // record of every page.
    const QDate date = time.date();
    const QTime clock = time.time();
    const int offset = time.offsetFromUtc();
    // The sign is printed apart from the size, since an offset of less than an hour would lose it
    // in the hours. An offset of -12600 seconds is 210 minutes, printed as -03:30.
    const int minutes = std::abs(offset) / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", date.year(),
                  date.month(), date.day(), clock.hour(), clock.minute(), clock.second(),
                  offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return QString::fromLatin1(text);
}

// Fills both the values and their texts, because line() writes only the texts. The alert and the
// detail are not set here; a caller that has them adds them before appending.
Record record(Source source, const PageTarget &target, Outcome outcome, const QString &reason)
{
    Record made;
    made.time = QDateTime::currentDateTime();
    made.timeText = timeText(made.time);
    made.source = source;
    made.sourceText = word(source);
    made.name = target.name;
    made.number = target.number;
    made.message = target.message;
    made.outcome = outcome;
    made.outcomeText = word(outcome);
    made.reason = reason;
    return made;
}

// Flattens two levels into one: a modem failure is recorded by what the modem answered, other
// endings by how the call ended. modemFailure is looked at only for ModemFailed, as elsewhere it
// just holds its default. Neither switch has a default case, so a compiler can warn about an
// enumerator left out.
Outcome outcomeOf(const PageResult &result)
{
    using Kind = PageResult::Outcome;
    switch (result.outcome) {
        case Kind::Paged:
            return Outcome::Paged;
        case Kind::Cancelled:
            return Outcome::Cancelled;
        case Kind::PortUnavailable:
            return Outcome::PortFailure;
        case Kind::LineLost:
            return Outcome::LostPort;
        case Kind::NoReply:
            return Outcome::NoReply;
        case Kind::UnusableValue:
            return Outcome::Unusable;
        case Kind::ModemFailed:
            break;
    }
    switch (result.modemFailure) {
        case ModemFailure::Busy:
            return Outcome::Busy;
        case ModemFailure::NoDialtone:
            return Outcome::NoDialtone;
        case ModemFailure::NoCarrier:
            return Outcome::NoCarrier;
        case ModemFailure::NoAnswer:
            return Outcome::NoAnswer;
        case ModemFailure::Error:
            break;
    }
    return Outcome::Error;
}

// The order of the fields is the file format: parse() picks them by position. The line end is not
// included; append() adds it.
QString line(const Record &record)
{
    QStringList fields{storable(record.timeText), storable(record.sourceText),
                       storable(record.name),     storable(record.number),
                       storable(record.message),  storable(record.outcomeText),
                       storable(record.reason)};
    // The three extra fields go together or not at all. A detail without an alert still writes an
    // empty alert, which keeps the detail in its place.
    if (!record.alert.isEmpty() || record.detail) {
        fields << kNumericWay << storable(record.alert)
               << storable(record.detail ? encoded(*record.detail) : QString());
    }
    // Every value is storable now: the writer cannot refuse one.
    return RecordWriter::formatRecord(fields).value_or(QString());
}

Appended append(const Record &record, std::chrono::milliseconds lockWait)
{
    const QString path = DataDirectory::file(DataDirectory::kPageLog);
    const QByteArray bytes = (line(record) + QStringLiteral("\r\n")).toUtf8();
    // Held until the function returns, so it covers both the append and the cut. The line is
    // encoded beforehand to keep the locked time short.
    const SafeFile::FileLock lock(path, lockWait);
    if (!lock.held())
        return {.notWritten = lock.problem()};
    if (auto problem = SafeFile::append(path, bytes))
        return {.notWritten = problem};
    // The record is already in the file here, so a failed cut is reported apart from a failed
    // write: a caller must not append the record again because of it.
    return {.notCut = cutIfLong(path)};
}

Appended appendBeforeEnd(const Record &record, int endStatus, const QByteArray &lateLine)
{
    // The status and late line are set before the write, which may wait for the lock. Afterwards
    // the line is cleared and the status stays.
    TerminationSignals::setEndLimitExit(endStatus, lateLine);
    const Appended appended = append(record);
    TerminationSignals::setEndLimitExit(endStatus, {});
    return appended;
}

History parse(const QByteArray &bytes)
{
    History history;
    // Decoded as a whole before it is split, so the spans count characters of the text, not bytes
    // of the file.
    const QString text = RecordReader::decode(bytes);
    const QList<Span> lines = filledLines(QStringView(text));
    history.records.reserve(lines.size());
    RecordReader reader;
    QStringList fields;
    for (const Span &span : lines) {
        // Each line is opened by itself, so damage such as an unclosed quote costs that line only;
        // it is counted and skipped.
        reader.openText(text.mid(span.start, span.end - span.start));
        // More fields than this program knows are a later version's: the first ones still hold.
        if (!reader.readRecord(kFields, fields)) {
            ++history.unreadableLines;
            continue;
        }
        Record record;
        // Positions 0 to 6 follow the order in line(), so kFields must be at least 7. Unknown
        // words leave source or outcome empty while their texts are kept for display.
        record.timeText = fields.at(0);
        record.time = QDateTime::fromString(record.timeText, Qt::ISODate);
        record.sourceText = fields.at(1);
        record.source = fromWord(kSourceWords, record.sourceText);
        record.name = fields.at(2);
        record.number = fields.at(3);
        record.message = fields.at(4);
        record.outcomeText = fields.at(5);
        record.outcome = fromWord(kOutcomeWords, record.outcomeText);
        record.reason = fields.at(6);
        // The way the page went and the alert it was for, where the record has them.
        QStringList more;
        // Continues on the same line after the first kFields. The result is ignored because older
        // or shorter records lack these fields; the reads below need the list to hold three
        // entries even then. The first, the way, is not kept.
        reader.readRecord(3, more);
        record.alert = more.at(1);
        if (!more.at(2).isEmpty())
            record.detail = decodedReason(more.at(2));
        history.records.append(std::move(record));
    }
    // The file runs from oldest to newest; latestFor() relies on the reversed order.
    std::reverse(history.records.begin(), history.records.end());
    return history;
}

namespace {

// The words of the reason's field: what each value is called there.
constexpr std::array<std::pair<Reason::Kind, const char *>, 5> kReasonWords{{
    {Reason::Kind::Call, "call"},
    {Reason::Kind::NothingToPage, "nothing-to-page"},
    {Reason::Kind::NoNumber, "no-number"},
    {Reason::Kind::Cancelled, "cancelled"},
    {Reason::Kind::LineStalled, "line-stalled"},
}};

constexpr std::array<std::pair<PageResult::Outcome, const char *>, 7> kCallWords{{
    {PageResult::Outcome::Paged, "paged"},
    {PageResult::Outcome::Cancelled, "cancelled"},
    {PageResult::Outcome::PortUnavailable, "port-unavailable"},
    {PageResult::Outcome::ModemFailed, "modem-failed"},
    {PageResult::Outcome::LineLost, "line-lost"},
    {PageResult::Outcome::NoReply, "no-reply"},
    {PageResult::Outcome::UnusableValue, "unusable"},
}};

// A word not listed here is read back as Other.
constexpr std::array<std::pair<PortFailure::Kind, const char *>, 7> kPortWords{{
    {PortFailure::Kind::InUse, "in-use"},
    {PortFailure::Kind::PermissionDenied, "permission-denied"},
    {PortFailure::Kind::NoSuchDevice, "no-such-device"},
    {PortFailure::Kind::NothingAtPath, "nothing-at-path"},
    {PortFailure::Kind::NotATerminal, "not-a-terminal"},
    {PortFailure::Kind::StaleLock, "stale-lock"},
    {PortFailure::Kind::Other, "other"},
}};

constexpr std::array<std::pair<DiallingRules::Field, const char *>, 6> kFieldWords{{
    {DiallingRules::Field::PagerName, "name"},
    {DiallingRules::Field::PagerNumber, "number"},
    {DiallingRules::Field::NumericMessage, "message"},
    {DiallingRules::Field::PagerDelay, "delay"},
    {DiallingRules::Field::ModemPort, "port"},
    {DiallingRules::Field::InitString, "init"},
}};

// The field is a list of key=value, each value percent-encoded, so that a value may hold any
// character and the field none that the format cannot hold.
class Fields {
public:
    // Empty values are left out, and a missing key reads back as empty, so nothing is lost.
    // Encoding turns a space into %20 and = into %3D, so neither can be mistaken for a separator.
    // Keys are written as they are and must contain neither.
    void add(const char *key, const QString &value)
    {
        if (value.isEmpty())
            return;
        if (!m_text.isEmpty())
            m_text += ' ';
        m_text += key;
        m_text += '=';
        m_text += QUrl::toPercentEncoding(value);
    }
    QString text() const { return QString::fromLatin1(m_text); }

    static QHash<QString, QString> read(const QString &text)
    {
        QHash<QString, QString> values;
        for (const QString &pair : text.split(u' ', Qt::SkipEmptyParts)) {
            // Splits at the first equals sign. A piece without one, or with nothing before it, is
            // skipped; of a repeated key the last value wins.
            const qsizetype at = pair.indexOf(u'=');
            if (at > 0)
                values.insert(pair.left(at),
                              QUrl::fromPercentEncoding(pair.mid(at + 1).toLatin1()));
        }
        return values;
    }

private:
    QByteArray m_text;  // ASCII: the values are percent-encoded
};

}  // namespace

// A call the modem answered with BUSY gives "r=call call=modem-failed code=BUSY". Reasons other
// than a call stop after the kind, plus the stalled time where there is one. The keys must match
// those in decodedReason().
QString encoded(const Reason &reason)
{
    Fields fields;
    fields.add("r", wordOf(kReasonWords, reason.kind));
    if (reason.kind == Reason::Kind::LineStalled)
        fields.add("stalled", QString::number(reason.stalled.count()));
    if (reason.kind != Reason::Kind::Call)
        return fields.text();
    const PageResult &call = reason.call;
    fields.add("call", wordOf(kCallWords, call.outcome));
    if (call.unusable) {
        fields.add("field", wordOf(kFieldWords, call.unusable->field));
        fields.add("value", call.unusable->value);
    }
    if (call.outcome == PageResult::Outcome::PortUnavailable) {
        const PortFailure &failure = call.portFailure;
        fields.add("port", call.portText);
        fields.add("device", call.device);
        fields.add("failure", wordOf(kPortWords, failure.kind));
        if (failure.pid != 0)
            fields.add("pid", QString::number(failure.pid));
        fields.add("system", failure.systemText);
        // The device named by the port failure has its own key, apart from "device", the one the
        // call tried.
        fields.add("of", failure.device);
        fields.add("owner", failure.owner);
        fields.add("group", failure.group);
        fields.add("lock", failure.lockFile);
    }
    fields.add("code", QString::fromLatin1(call.modemCode));
    if (call.replyLimit.count() != 0)
        fields.add("limit", QString::number(call.replyLimit.count()));
    if (call.lineLostAfterMessage)
        fields.add("lost-after", QStringLiteral("1"));
    return fields.text();
}

// Only an unknown kind or call outcome rejects the whole reason. Other missing or malformed values
// fall back to empty, zero or a default, and unknown keys are ignored.
std::optional<Reason> decodedReason(const QString &text)
{
    const QHash<QString, QString> values = Fields::read(text);
    const std::optional<Reason::Kind> kind = fromWord(kReasonWords, values.value("r"));
    if (!kind)
        return std::nullopt;
    Reason reason;
    reason.kind = *kind;
    reason.stalled = std::chrono::seconds(values.value("stalled").toLongLong());
    if (reason.kind != Reason::Kind::Call)
        return reason;
    const std::optional<PageResult::Outcome> outcome = fromWord(kCallWords, values.value("call"));
    if (!outcome)
        return std::nullopt;
    PageResult &call = reason.call;
    call.outcome = *outcome;
    if (const auto field = fromWord(kFieldWords, values.value("field")))
        call.unusable = DiallingRules::Unusable{*field, values.value("value")};
    call.portText = values.value("port");
    call.device = values.value("device");
    call.portFailure.kind =
        fromWord(kPortWords, values.value("failure")).value_or(PortFailure::Kind::Other);
    call.portFailure.pid = values.value("pid").toLongLong();
    call.portFailure.systemText = values.value("system");
    call.portFailure.device = values.value("of");
    call.portFailure.owner = values.value("owner");
    call.portFailure.group = values.value("group");
    call.portFailure.lockFile = values.value("lock");
    call.modemCode = values.value("code").toLatin1();
    // The meaning is not stored but derived again from the code: "NO DIALTONE" and "NO DIAL TONE"
    // both give NoDialtone. A missing or unlisted code leaves the default, Error.
    for (const ModemCode &code : kModemFailureCodes) {
        if (call.modemCode == code.text)
            call.modemFailure = code.failure;
    }
    call.replyLimit = std::chrono::milliseconds(values.value("limit").toLongLong());
    call.lineLostAfterMessage = values.value("lost-after") == QLatin1String("1");
    return reason;
}

// The first match is the latest only when the list is newest first, as parse() returns it. The
// pointer leads into the caller's list and holds only while that list lives unchanged. An empty
// alert is turned away first, since it would match records that have none.
const Record *latestFor(const QList<Record> &records, const QString &alert)
{
    if (alert.isEmpty())
        return nullptr;
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&alert](const Record &r) { return r.alert == alert; });
    return found == records.end() ? nullptr : &*found;
}

History read()
{
    SafeFile::Contents contents = SafeFile::read(DataDirectory::file(DataDirectory::kPageLog));
    if (contents.problem) {
        // A missing file is an empty history without a problem; other read failures come back with
        // the problem set and no records.
        if (contents.problem->is<FileProblem::Missing>())
            return {};  // nothing paged yet
        History history;
        history.problem = contents.problem;
        return history;
    }
    return parse(contents.bytes);
}

}  // namespace PageLog
