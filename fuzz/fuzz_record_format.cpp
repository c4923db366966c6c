// SPDX-License-Identifier: GPL-3.0-or-later
//
// libFuzzer target for the record format. Every input is used twice:
//
// - as the bytes of a data file: decoded and read record by record, which must end, never
//   invent a replacement character, and hand back exactly the number of fields asked for;
// - as records to write (the first byte chooses the fields per record and the way of writing,
//   the rest is values separated by NUL bytes, "\x01" standing for an absent value): whatever
//   the writer accepts, the reader must read back equal, and whatever it refuses must leave the
//   file as it was.
//
// scripts/test runs it in CI; by hand:
//   build-sanitize/fuzz/fuzz_record_format -max_total_time=30 fuzz/corpus/record_format
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "record_format.h"

namespace {

constexpr int kMaxFields = 6;

// A failed property is a crash, so that libFuzzer keeps the input that shows it.
#define CHECK(condition, ...)                                             \
    do {                                                                  \
        if (!(condition)) {                                               \
            std::fprintf(stderr, "fuzz_record_format: %s: ", #condition); \
            std::fprintf(stderr, __VA_ARGS__);                            \
            std::fputc('\n', stderr);                                     \
            std::abort();                                                 \
        }                                                                 \
    } while (false)

QString shown(const QList<QStringList> &records)
{
    QString text;
    for (const QStringList &r : records) {
        text += u'[';
        for (const QString &f : r)
            text += (f.isNull() ? QStringLiteral("<absent>") : u'<' + f + u'>') + u' ';
        text += u']';
    }
    return text;
}

// The folder for the files written: SUMMORA_FUZZ_SCRATCH, which scripts/sanitize makes on a
// tmpfs (every replace syncs its file to disk) and removes afterwards, as libFuzzer may end the
// process without running destructors; else a temporary folder of our own.
const QString &scratchDir()
{
    static const QString path = [] {
        QString dir = qEnvironmentVariable("SUMMORA_FUZZ_SCRATCH");
        if (dir.isEmpty()) {
            static QTemporaryDir own;
            dir = own.path();
        }
        CHECK(!dir.isEmpty() && QDir(dir).exists(), "no scratch folder (%s)", qPrintable(dir));
        return dir;
    }();
    return path;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write %s",
          qPrintable(path));
    CHECK(file.write(bytes) == bytes.size(), "short write to %s", qPrintable(path));
}

constexpr char kMark[] = "\xEF\xBB\xBF";

// The bytes with a UTF-8 byte-order mark put at the start of every line.
QByteArray withMarkedLines(const QByteArray &bytes)
{
    QByteArray marked(kMark);
    for (const char c : bytes) {
        marked += c;
        if (c == '\n' || c == '\r')
            marked += kMark;
    }
    return marked;
}

void readAnything(const QByteArray &bytes, int fieldCount)
{
    const QString text = RecordReader::decode(bytes);
    // A byte-order mark at the start of a line is never part of a value, in UTF-8 and mixed
    // files alike.
    CHECK(RecordReader::decode(withMarkedLines(bytes)) == text,
          "marks at the starts of lines changed what is read");
    for (const QStringView line : QStringView(text).split(u'\n')) {
        CHECK(!line.startsWith(QChar(0xFEFF)) && !line.contains(QStringLiteral("\r\uFEFF")),
              "a line begins with a byte-order mark");
    }
    CHECK(text.size() <= bytes.size(), "%lld characters from %lld bytes",
          static_cast<long long>(text.size()), static_cast<long long>(bytes.size()));
    // Bytes that are not UTF-8 are read as Windows-1252, never replaced.
    CHECK(!text.contains(QChar::ReplacementCharacter) || bytes.contains("\xEF\xBF\xBD"),
          "a replacement character appeared");

    RecordReader reader;
    reader.openText(text);
    QStringList fields;
    qsizetype records = 0;
    while (!reader.atEnd()) {
        const bool complete = reader.readRecord(fieldCount, fields);
        CHECK(fields.size() == fieldCount, "%lld fields for %d",
              static_cast<long long>(fields.size()), fieldCount);
        if (!complete) {
            CHECK(reader.atEnd(), "an incomplete record before the end");
            break;
        }
        // Every field read takes at least one character, so the reading must end.
        CHECK(++records <= text.size(), "more records than characters");
    }
}

// The values to write, grouped into records of fieldCount (the last one filled up with absent
// values).
QList<QStringList> recordsFrom(const QByteArray &bytes, int fieldCount)
{
    QList<QStringList> records;
    QStringList record;
    for (const QByteArray &piece : bytes.split('\0')) {
        record.append(piece == "\x01" ? QString() : QString::fromUtf8(piece));
        if (record.size() == fieldCount) {
            records.append(record);
            record.clear();
        }
    }
    if (!record.isEmpty()) {
        while (record.size() < fieldCount)
            record.append(QString());
        records.append(record);
    }
    return records;
}

bool allowed(const QStringList &record)
{
    for (const QString &value : record) {
        if (!RecordWriter::valueAllowed(value))
            return false;
    }
    return true;
}

QList<QStringList> readBack(const QString &path, int fieldCount)
{
    RecordReader reader;
    CHECK(reader.open(path), "cannot read back %s", qPrintable(path));
    QList<QStringList> records;
    QStringList fields;
    while (!reader.atEnd()) {
        const bool complete = reader.readRecord(fieldCount, fields);
        CHECK(complete, "an incomplete record read back from %s", qPrintable(fileBytes(path)));
        records.append(fields);
    }
    return records;
}

// How the records are written, as the programs write them.
enum class Way {
    EachRecord,               // a replace, one record a line (the configuration, the primary file)
    OneLine,                  // a replace, all records run together on one line (the contact file)
    Appends,                  // one append per record (a saved contact)
    AppendsAfterUnendedLine,  // the same onto a file whose last line has no line end
    AppendsAfterMarkedLine,   // the same onto a file that begins with a byte-order mark
};
constexpr int kWays = 5;

// The record the file holds before the writing: "old" and then "x" in every other field.
QStringList oldRecord(int fieldCount)
{
    QStringList record{QStringLiteral("old")};
    while (record.size() < fieldCount)
        record.append(QStringLiteral("x"));
    return record;
}

void roundTrip(const QByteArray &bytes, int fieldCount, Way way)
{
    const QString path = scratchDir() + QStringLiteral("/f.dzr");
    QByteArray old = RecordWriter::formatRecord(oldRecord(fieldCount)).value().toUtf8();
    if (way != Way::AppendsAfterUnendedLine)
        old += "\r\n";
    if (way == Way::AppendsAfterMarkedLine)
        old.prepend(kMark);
    writeFile(path, old);
    const QList<QStringList> records = recordsFrom(bytes, fieldCount);

    QList<QStringList> expected;
    if (way == Way::EachRecord || way == Way::OneLine) {
        bool accepted = true;
        for (const QStringList &r : records)
            accepted = accepted && allowed(r);
        RecordWriter writer(path, RecordWriter::Mode::Replace);
        bool ok = true;
        if (way == Way::EachRecord) {
            for (const QStringList &r : records)
                ok = writer.writeRecord(r) && ok;
            ok = writer.commit() && ok;
        } else {
            // As ContactStore rewrites the contact file: absent values are passed as empty
            // texts, so that no field can shift; the records are formatted first, and the file
            // is not committed when one of them cannot be.
            QString line;
            for (QStringList r : records) {
                for (QString &value : r)
                    value = value.isNull() ? QStringLiteral("") : value;
                const std::optional<QString> text = RecordWriter::formatRecord(r);
                ok = ok && text.has_value();
                line += text.value_or(QString());
            }
            ok = ok && writer.writeLine(line) && writer.commit();
        }
        CHECK(ok == accepted, "the writer %s records it %s", ok ? "took" : "refused",
              ok ? "cannot store" : "can store");
        if (!ok) {
            CHECK(fileBytes(path) == old, "a refused replace changed the file");
            return;
        }
        expected = records;
    } else {
        expected.append(oldRecord(fieldCount));
        for (const QStringList &r : records) {
            const QByteArray before = fileBytes(path);
            RecordWriter writer(path, RecordWriter::Mode::Append);
            const bool ok = writer.writeRecord(r) && writer.commit();
            CHECK(ok == allowed(r), "the writer %s a record it %s", ok ? "took" : "refused",
                  ok ? "cannot store" : "can store");
            if (ok)
                expected.append(r);
            else
                CHECK(fileBytes(path) == before, "a refused append changed the file");
        }
    }

    const QList<QStringList> got = readBack(path, fieldCount);
    CHECK(got == expected, "wrote %s, read back %s from %s", qPrintable(shown(expected)),
          qPrintable(shown(got)), fileBytes(path).toHex(' ').constData());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const int fieldCount = 1 + data[0] % kMaxFields;
    readAnything(input, fieldCount);
    const auto way = static_cast<Way>((data[0] / kMaxFields) % kWays);
    roundTrip(input.mid(1), fieldCount, way);
    return 0;
}
