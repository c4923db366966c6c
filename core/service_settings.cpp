// SPDX-License-Identifier: GPL-3.0-or-later
#include "service_settings.h"

#include <sys/stat.h>

#include <QFile>
#include <QList>
#include <algorithm>
#include <array>
#include <cerrno>

#include "data_directory.h"
#include "data_files.h"
#include "dialling_rules.h"
#include "record_format.h"

namespace ServiceSettings {

namespace {

// Turns the services file into checked settings and back. read() loads the file's records, picks a
// parser by the first field, and that parser checks the fields in turn and stops at the first bad
// one, so a kind ends up with a service or with the setting that spoils it. write() reads the file
// again, carries over the records of other kinds, adds the given services after them and commits
// the result. Nothing is kept between calls: the file is the only state the two share.
const QString kText = QStringLiteral("text");
const QString kSms = QStringLiteral("sms");
const QString kDial = QStringLiteral("dial");
const QString kLine = QStringLiteral("line");

// The speeds a record may name. Zero must stay out of this list: textServiceFrom() uses it to mark
// text that is no number.
constexpr std::array<qint32, 10> kSpeeds{300,  600,   1200,  2400,  4800,
                                         9600, 19200, 38400, 57600, 115200};

QString path()
{
    return DataDirectory::file(DataDirectory::kServicesFile);
}

// ASCII digits only, where QChar::isDigit() would let other scripts' digits through. Empty text is
// not a number.
bool isDigits(QStringView text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

struct Records {
    QList<QStringList> records;
    std::optional<FileProblem> problem;  // a missing file is none: it holds no record
};

// Each line of the file is one record, however many fields it has: a record of one kind has
// fewer fields than one of another, and a short record takes the defaults of those it lacks.
Records readRecords()
{
    DataFiles::LineRecords read = DataFiles::readLineRecords(path());
    Records result{{}, read.problem};
    result.records.reserve(read.records.size());
    // The loop variable is a non-const reference so that each field list can be moved out;
    // read.records is not used again.
    for (DataFiles::LineRecord &record : read.records)
        result.records.append(std::move(record.fields));
    return result;
}

// The field at index, empty when the record is shorter.
QString fieldAt(const QStringList &record, qsizetype index)
{
    return index < record.size() ? record.at(index) : QString();
}

// Takes exactly three characters, data bits, parity and stop bits: "7E1" gives Data7, EvenParity
// and OneStop, while "7E" or "9N1" gives nothing. The speed is passed through unchecked, so the
// caller must have checked it.
std::optional<LineSettings> framingFrom(const QString &text, qint32 speed)
{
    // Keeps at(0) to at(2) below within the text.
    if (text.size() != 3)
        return std::nullopt;
    LineSettings line;
    line.baudRate = speed;
    switch (text.at(0).unicode()) {
        case u'7':
            line.dataBits = QSerialPort::Data7;
            break;
        case u'8':
            line.dataBits = QSerialPort::Data8;
            break;
        default:
            return std::nullopt;
    }
    // A hand-typed "7e1" is taken too; framingText() writes the capital.
    switch (text.at(1).toUpper().unicode()) {
        case u'N':
            line.parity = QSerialPort::NoParity;
            break;
        case u'E':
            line.parity = QSerialPort::EvenParity;
            break;
        case u'O':
            line.parity = QSerialPort::OddParity;
            break;
        default:
            return std::nullopt;
    }
    switch (text.at(2).unicode()) {
        case u'1':
            line.stopBits = QSerialPort::OneStop;
            break;
        case u'2':
            line.stopBits = QSerialPort::TwoStop;
            break;
        default:
            return std::nullopt;
    }
    return line;
}

// A password the logon can send: printable ASCII, no double quote.
bool isUsablePassword(const QString &text)
{
    // Empty text passes, as all_of() holds for no characters; textServiceFrom() relies on that to
    // let the default password stand.
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= u' ' && c <= u'~' && c != u'"'; });
}

BadSetting missing(Setting setting)
{
    return {setting, BadSetting::Why::Missing, QString()};
}

// For the two secrets the value is left out, so a caller can show any BadSetting as it is.
BadSetting unusable(Setting setting, const QString &value)
{
    const bool secret = setting == Setting::Password || setting == Setting::Pin;
    return {setting, BadSetting::Why::Unusable, secret ? QString() : value};
}

// Fields count from 1, after the kind: reach, number or port, password, speed, framing, longest
// text. result.service is set only at the very end, so each early return leaves a result with bad
// alone.
Read<TapService> textServiceFrom(const QStringList &record)
{
    Read<TapService> result;
    TapService service;
    const QString reach = fieldAt(record, 1);
    const QString address = fieldAt(record, 2).trimmed();
    if (reach.isEmpty()) {
        result.bad = missing(Setting::Reach);
        return result;
    }
    if (reach == kDial) {
        service.reach = TapService::Reach::Dialled;
        if (address.isEmpty()) {
            result.bad = missing(Setting::Number);
            return result;
        }
        if (!DiallingRules::isTypedDigits(address)) {
            // The field is reported as the file has it, not trimmed, so that a person can find it
            // there.
            result.bad = unusable(Setting::Number, fieldAt(record, 2));
            return result;
        }
        service.number = address;
    } else if (reach == kLine) {
        service.reach = TapService::Reach::Direct;
        if (address.isEmpty()) {
            result.bad = missing(Setting::Port);
            return result;
        }
        if (!DiallingRules::isUsablePort(address)) {
            result.bad = unusable(Setting::Port, fieldAt(record, 2));
            return result;
        }
        service.portText = address;
    } else {
        result.bad = unusable(Setting::Reach, reach);
        return result;
    }

    // Not trimmed, unlike the fields around it: a space is a character the logon can send and may
    // belong to the password.
    const QString password = fieldAt(record, 3);
    if (!isUsablePassword(password)) {
        result.bad = unusable(Setting::Password, password);
        return result;
    }
    // An empty field leaves TapService's own default password in place. toLatin1() loses nothing,
    // as only ASCII got this far.
    if (!password.isEmpty())
        service.password = password.toLatin1();

    const QString speedText = fieldAt(record, 4).trimmed();
    qint32 speed = kDefaultSpeed;
    if (!speedText.isEmpty()) {
        // Six digits are enough for 115200 and keep toInt() from overflowing. Anything else
        // becomes 0, which the search below does not find: "fast" and "1000000" are both refused.
        speed = isDigits(speedText) && speedText.size() <= 6 ? speedText.toInt() : 0;
        if (std::find(kSpeeds.begin(), kSpeeds.end(), speed) == kSpeeds.end()) {
            result.bad = unusable(Setting::Speed, fieldAt(record, 4));
            return result;
        }
    }
    const QString framing = fieldAt(record, 5).trimmed();
    // An empty framing keeps the data bits, parity and stop bits TapService starts with and
    // changes the speed alone: "19200" with no framing gives 19200 at 7E1, with "8N1" 19200 at
    // 8N1.
    const std::optional<LineSettings> line =
        framing.isEmpty() ? std::optional(LineSettings{speed, service.line.dataBits,
                                                       service.line.parity, service.line.stopBits})
                          : framingFrom(framing, speed);
    if (!line) {
        result.bad = unusable(Setting::Framing, fieldAt(record, 5));
        return result;
    }
    service.line = *line;

    const QString longest = fieldAt(record, 6).trimmed();
    service.longestText = kDefaultLongestText;
    if (!longest.isEmpty()) {
        // Four digits are enough for the limit of 1000. Zero stands for text that is no number,
        // and a written "0" is refused with it: TapSession::begin() would take zero as no limit
        // and never cut the text.
        const int value = isDigits(longest) && longest.size() <= 4 ? longest.toInt() : 0;
        if (value < 1 || value > kMostLongestText) {
            result.bad = unusable(Setting::LongestText, fieldAt(record, 6));
            return result;
        }
        service.longestText = value;
    }
    result.service = service;
    return result;
}

Read<SmsService> smsServiceFrom(const QStringList &record)
{
    Read<SmsService> result;
    const QString port = fieldAt(record, 1).trimmed();
    if (port.isEmpty()) {
        result.bad = missing(Setting::Port);
        return result;
    }
    if (!DiallingRules::isUsablePort(port)) {
        result.bad = unusable(Setting::Port, fieldAt(record, 1));
        return result;
    }
    const QString pin = fieldAt(record, 2);
    // An empty PIN is allowed and stays empty; any other must be 4 to 8 digits. It is not trimmed,
    // so "1234" followed by a space is refused.
    if (!pin.isEmpty() && (pin.size() < 4 || pin.size() > 8 || !isDigits(pin))) {
        result.bad = unusable(Setting::Pin, pin);
        return result;
    }
    result.service = SmsService{port, pin};
    return result;
}

QString speedText(qint32 speed)
{
    return QString::number(speed);
}

}  // namespace

QString framingText(const LineSettings &line)
{
    const QChar parity = line.parity == QSerialPort::EvenParity  ? u'E'
                         : line.parity == QSerialPort::OddParity ? u'O'
                                                                 : u'N';
    // The enumerators of the data bits equal their count, so Data7 prints as 7. For what
    // framingFrom() accepts, this gives the same framing back in capitals.
    return QString::number(int(line.dataBits)) + parity +
           (line.stopBits == QSerialPort::TwoStop ? u'2' : u'1');
}

Services read()
{
    Services services;
    Records records = readRecords();
    // Both services stay without a record here, just as for an empty file; only problem tells the
    // two cases apart.
    if (records.problem) {
        services.problem = records.problem;
        return services;
    }
    // The last record of a kind counts, as in the configuration: each replaces the one before.
    for (const QStringList &record : std::as_const(records.records)) {
        const QString &kind = record.at(0);
        // The whole Read is replaced, so a later record with a bad setting also displaces an
        // earlier usable one.
        if (kind == kText)
            services.text = textServiceFrom(record);
        else if (kind == kSms)
            services.sms = smsServiceFrom(record);
    }
    return services;
}

std::optional<FileProblem> write(const std::optional<TapService> &text,
                                 const std::optional<SmsService> &sms)
{
    // The old records are needed to carry over the other kinds. A file that cannot be read is
    // therefore not replaced, while a missing one just gives no records.
    Records old = readRecords();
    if (old.problem)
        return old.problem;
    RecordWriter writer(path(), RecordWriter::Mode::Replace);
    // Once a record fails, the && below skips the remaining writes, the chmod and the commit, and
    // the writer's problem is returned.
    bool written = true;
    for (const QStringList &record : std::as_const(old.records)) {
        // Old records of both known kinds are dropped, repeats included, so at most one of each is
        // left. Passing no service thus removes its record.
        if (record.at(0) != kText && record.at(0) != kSms)
            written = written && writer.writeRecord(record);
    }
    if (text) {
        const bool dialled = text->reach == TapService::Reach::Dialled;
        // The fields must stand in the order textServiceFrom() reads them, for example
        // "text","dial","5551","000000","1200","7E1","240". The dial prefix is not stored.
        written =
            written && writer.writeRecord(
                           {kText, dialled ? kDial : kLine, dialled ? text->number : text->portText,
                            QString::fromLatin1(text->password), speedText(text->line.baudRate),
                            framingText(text->line), QString::number(text->longestText)});
    }
    if (sms)
        written = written && writer.writeRecord({kSms, sms->portText, sms->pin});
    // The file holds secrets: one a person left readable by others is made the owner's alone
    // before the new one takes its permissions.
    const QString file = path();
    // ENOENT means there is no old file to restrict, as on a first write. Any other failure
    // returns before the commit.
    if (written && ::chmod(QFile::encodeName(file).constData(), 0600) != 0 && errno != ENOENT) {
        // Saved at once, as later calls may change errno.
        const int error = errno;
        return FileProblem{file, FileProblem::NotWritten{error}};
    }
    if (written && writer.commit())
        return std::nullopt;
    return writer.problem();
}

}  // namespace ServiceSettings
