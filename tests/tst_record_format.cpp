// SPDX-License-Identifier: GPL-3.0-or-later
// The data files: the record format's reader and writer, the whole-file operations and the data
// directory.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "data_directory.h"
#include "data_files.h"
#include "record_format.h"
#include "safe_file.h"
#include "test_support.h"

namespace {

// Qt Test cases drive the record reader and writer, the whole-file reads and writes and the data
// directory against real files in a temporary home. Before a test runs, init() makes a new home
// and points XDG_DATA_HOME at it, so one test's files don't reach the next. Table tests take their
// rows from the slot of the same name ending in _data. The helpers below plant raw bytes and look
// at bytes and modes directly, so results are checked apart from the code under test. Qt holds a
// null QString equal to "", so null fields are swapped for this marker before a comparison.
const QString kAbsent = QStringLiteral("<absent>");

// Records as the reader returns them, absent values shown as <absent>.
QList<QStringList> readAll(RecordReader &reader, int fieldCount, bool *complete = nullptr)
{
    // The list also receives the record on which reading failed: the loop ends after a failed
    // read, but its partly filled fields are appended first. Callers that care whether the last
    // record was whole pass `complete`.
    QList<QStringList> records;
    QStringList fields;
    bool ok = true;
    while (ok && !reader.atEnd()) {
        ok = reader.readRecord(fieldCount, fields);
        // Without this swap a comparison would pass when the reader gave empty text for an absent
        // value, or the reverse.
        for (QString &f : fields) {
            if (f.isNull())
                f = kAbsent;
        }
        records.append(fields);
    }
    if (complete)
        *complete = ok;
    return records;
}

// QVERIFY returns only from this helper. A failed open marks the test as failed, but the calling
// test goes on. The bytes are flushed when `file` is destroyed on return, so callers may read the
// path straight away.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // The marker keeps a file that can't be opened apart from an empty one, which gives an empty
    // array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The mask drops the file type bits and keeps the permission, set-id and sticky bits, so results
// compare directly with octal values such as 0600. stat follows links, and -1 matches no mode.
int unixMode(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

}  // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared. The
// tests share only m_home, which is renewed for each run, and the process environment.
class TestRecordFormat : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each row of a table, so every
    // row begins with an empty home.
    void init()
    {
        // emplace destroys the previous QTemporaryDir first, which deletes its directory and
        // whatever the last test left there.
        m_home.emplace();
        // The data directory is looked up under this variable, so it has to be set before a test
        // touches DataDirectory. Otherwise the tests would work on the user's own data.
        qputenv("XDG_DATA_HOME", m_home->path().toUtf8());
    }

    // The rows fix the rule that the field count, not the line end, closes a record. A line end
    // merely separates fields, much as a comma does, and blank lines count for nothing.
    void reader_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fieldCount");
        QTest::addColumn<QList<QStringList>>("records");

        QTest::newRow("three appended records")
            << "\"Ann\",\"1\",\"2\",\"0\"\r\n\"Bob\",\"3\",\"4\",\"1\"\r\n\"Cy\",\"5\",\"6\","
               "\"0\"\r\n"
            << 4
            << QList<QStringList>{
                   {"Ann", "1", "2", "0"}, {"Bob", "3", "4", "1"}, {"Cy", "5", "6", "0"}};
        // With four fields to a record, the "1" completes the first one. The quote right after it
        // opens the next record, with neither a comma nor a line end between them.
        QTest::newRow("two records back to back on one line")
            << "\"Bob\",\"3\",\"4\",\"1\"\"Cy\",\"5\",\"6\",\"0\"\r\n"
            << 4 << QList<QStringList>{{"Bob", "3", "4", "1"}, {"Cy", "5", "6", "0"}};
        QTest::newRow("record split across lines") << "\"Joe\",\"5\"\r\n\"6\"\r\n"
                                                   << 3 << QList<QStringList>{{"Joe", "5", "6"}};
        // Blanks outside the quotes go, including the tab after the comma. Those inside stay: the
        // double space, the space before the first closing quote and the one that leads the second
        // value.
        QTest::newRow("spaces before a quote skipped, spaces inside kept")
            << "  \"Joe  Smith \" , \t\" 5551212\",\"9\"\r\n"
            << 3 << QList<QStringList>{{"Joe  Smith ", " 5551212", "9"}};
        QTest::newRow("unquoted fields lose surrounding blanks")
            << "  10 ,2\t,ATDT  \r\n"
            << 3 << QList<QStringList>{{"10", "2", "ATDT"}};
        // Nothing before a comma gives a null string, while a pair of quotes gives a string that
        // is empty but not null. The writer keeps the same distinction.
        QTest::newRow("empty fields are absent, empty quotes are empty text")
            << ",,\"\"\r\n"
            << 3 << QList<QStringList>{{kAbsent, kAbsent, ""}};
        // The blanks after the last record matter as much as those between: if atEnd() did not
        // look past them, readAll would ask for a third record and report an incomplete read.
        QTest::newRow("blank lines between and after records")
            << "\"a\",\"b\"\r\n\r\n \t\r\n\"c\",\"d\"\n\n\r\n  " << 2
            << QList<QStringList>{{"a", "b"}, {"c", "d"}};
        // No records are expected, so atEnd() must already be true before the first read.
        QTest::newRow("nothing but blank lines") << "\r\n  \r\n\t\n" << 2 << QList<QStringList>{};
        QTest::newRow("blank line inside a record") << "\"Joe\",\"5\"\r\n\r\n\"6\"\r\n"
                                                    << 3 << QList<QStringList>{{"Joe", "5", "6"}};
        // Two commas make three fields, the last one closed by the line end. If that line end were
        // skipped as blank, the record would be one field short and the read would fail.
        QTest::newRow("empty field at a line end is not a blank line")
            << ",,\r\n\r\n"
            << 3 << QList<QStringList>{{kAbsent, kAbsent, kAbsent}};
        QTest::newRow("lone LF line ends") << "\"a\",\"b\"\n\"c\",\"d\"\n"
                                           << 2 << QList<QStringList>{{"a", "b"}, {"c", "d"}};
        QTest::newRow("no final line end") << "\"a\",\"b\"" << 2 << QList<QStringList>{{"a", "b"}};
        // The end of the text closes the value just as a quote would, and the record still counts
        // as complete because both fields were found.
        QTest::newRow("unterminated quote runs to the end")
            << "\"a\",\"b" << 2 << QList<QStringList>{{"a", "b"}};
        // A quote has meaning only where a field begins. Here the field has already begun with a
        // letter, so the quote is an ordinary character of the value.
        QTest::newRow("quote inside an unquoted field") << "ab\"c,d\r\n"
                                                        << 2 << QList<QStringList>{{"ab\"c", "d"}};
    }

    void reader()
    {
        QFETCH(QString, text);
        QFETCH(int, fieldCount);
        QFETCH(QList<QStringList>, records);
        RecordReader reader;
        reader.openText(text);
        bool complete = false;
        QCOMPARE(readAll(reader, fieldCount, &complete), records);
        // Comparing the records is not enough, since a failed last read also adds a list. This
        // shows that the last read found all its fields.
        QVERIFY(complete);
        QVERIFY(reader.atEnd());
    }

    // In both rows the text runs out before three fields are found.
    void pastEnd_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("empty file") << "" << QStringList{kAbsent, kAbsent, kAbsent};
        QTest::newRow("two of three fields") << "\"10\",\"2\"\r\n"
                                             << QStringList{"10", "2", kAbsent};
    }

    void pastEnd()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, fields);
        RecordReader reader;
        reader.openText(text);
        QStringList got;
        // A short read returns false but still fills the list to the requested length, with null
        // for what was not found. Callers can index the fields after a failure.
        QVERIFY(!reader.readRecord(3, got));
        for (QString &f : got) {
            if (f.isNull())
                f = kAbsent;
        }
        QCOMPARE(got, fields);
    }

    void writerFormat()
    {
        QCOMPARE(RecordWriter::formatRecord({"Joe Smith", "5551212", "9115569", "1"}).value(),
                 QStringLiteral("\"Joe Smith\",\"5551212\",\"9115569\",\"1\""));
        // Three absent values leave only the two commas between them. Read back with a count of
        // three, they are absent again.
        QCOMPARE(RecordWriter::formatRecord({QString(), QString(), QString()}).value(),
                 QStringLiteral(",,"));
        QCOMPARE(RecordWriter::formatRecord({"", " "}).value(), QStringLiteral("\"\",\" \""));
        // One absent value alone would be a blank line, which reads as nothing.
        QCOMPARE(RecordWriter::formatRecord({QString()}).value(), QStringLiteral("\"\""));
    }

    // A quote would close the value early, as the format has no escape for it: two quotes in a row
    // end one field and begin the next. CR and LF are refused as well.
    void writerRefusesWhatItCannotStore_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("double quote") << "Joe \"JJ\" Smith";
        QTest::newRow("CR") << "a\rb";
        QTest::newRow("LF") << "a\nb";
    }

    // One refused value spoils the whole writer: the later commit() fails too and the old file
    // stays byte for byte. This is checked for both modes, on the same path.
    void writerRefusesWhatItCannotStore()
    {
        QFETCH(QString, value);
        QVERIFY(!RecordWriter::formatRecord({"ok", value}));
        const QString path = m_home->filePath("f.dzr");
        writeBytes(path, "\"old\"\r\n");
        RecordWriter writer(path, RecordWriter::Mode::Replace);
        QVERIFY(!writer.writeRecord({"ok", value}));
        QVERIFY(!writer.commit());
        QCOMPARE(fileBytes(path), QByteArray("\"old\"\r\n"));
        // The problem must name the file, so that a message built from it tells the user which one
        // was not saved.
        QVERIFY(describe(writer.problem()).contains(path));

        RecordWriter appender(path, RecordWriter::Mode::Append);
        QVERIFY(!appender.writeRecord({value}));
        QVERIFY(!appender.commit());
        QCOMPARE(fileBytes(path), QByteArray("\"old\"\r\n"));
    }

    // A new writer is opened and committed for each record, so this covers creating the file on
    // the first append and extending it on the next two. The accented letter shows that text is
    // stored as UTF-8.
    void appendsReadBackInOrder()
    {
        const QString path = m_home->filePath("pagerfile.dzr");
        const QList<QStringList> records{
            {"Ann", "1", "2", "0"}, {"Bob", "3", "4", "1"}, {"Cy é", "5", "6", "0"}};
        for (const QStringList &r : records) {
            RecordWriter writer(path, RecordWriter::Mode::Append);
            QVERIFY(writer.writeRecord(r));
            QVERIFY(writer.commit());
        }
        QCOMPARE(fileBytes(path),
                 QByteArray("\"Ann\",\"1\",\"2\",\"0\"\r\n\"Bob\",\"3\",\"4\",\"1\"\r\n"
                            "\"Cy \xc3\xa9\",\"5\",\"6\",\"0\"\r\n"));
        QCOMPARE(unixMode(path), 0600);
        RecordReader reader;
        QVERIFY(reader.open(path));
        QCOMPARE(readAll(reader, 4), records);
        QVERIFY(reader.atEnd());
    }

    void appendStartsOnALineOfItsOwn()
    {
        const QString path = m_home->filePath("pagerfile.dzr");
        // The planted file has no final line end and its last field is unquoted. If the new record
        // were simply added, the text would run on as 0"Bob" and be read as a single field, since
        // a quote inside an unquoted field is plain text.
        writeBytes(path, "\"Ann\",\"1\",\"2\",0");
        RecordWriter writer(path, RecordWriter::Mode::Append);
        QVERIFY(writer.writeRecord({"Bob", "3", "4", "1"}));
        QVERIFY(writer.commit());
        RecordReader reader;
        QVERIFY(reader.open(path));
        QCOMPARE(readAll(reader, 4),
                 (QList<QStringList>{{"Ann", "1", "2", "0"}, {"Bob", "3", "4", "1"}}));
    }

    void replaceWritesWholeFile()
    {
        const QString path = m_home->filePath("primary.dzr");
        writeBytes(path, "\"Joe\",\"1\",\"2\"\r\n");
        // Committing a replacing writer that was given nothing is a valid way to empty a file. The
        // old record must be gone, not kept.
        RecordWriter empty(path, RecordWriter::Mode::Replace);
        QVERIFY(empty.commit());
        QCOMPARE(fileBytes(path), QByteArray());

        RecordWriter line(path, RecordWriter::Mode::Replace);
        // writeLine takes text that is already formatted and adds only the line end. That lets
        // several records share a line, here two of two fields each.
        QVERIFY(line.writeLine("\"a\",\"b\"\"c\",\"d\""));
        QVERIFY(line.commit());
        QCOMPARE(fileBytes(path), QByteArray("\"a\",\"b\"\"c\",\"d\"\r\n"));
        // Nothing but the file itself is left behind in the directory.
        QCOMPARE(QDir(m_home->path()).entryList(QDir::Files), QStringList{"primary.dzr"});
    }

    void decodesAnyBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8") << QByteArray("\"Ren\xc3\xa9\"") << QString::fromUtf8("\"René\"");
        // The byte 0xE9 would begin a three-byte UTF-8 sequence, but a space follows, so the text
        // can't be UTF-8. Read as Windows-1252, 0x80 becomes the euro sign and 0x81, which has no
        // character there, keeps its own value.
        QTest::newRow("Windows-1252") << QByteArray("\"Ren\xe9 \x80\x81\"")
                                      << QString::fromUtf16(u"\"Ren\u00e9 \u20ac\u0081\"");
        // One bad line must not spoil the others: 0xFC alone is read as Windows-1252, while the
        // pair 0xC3 0xA9 on the next line still becomes one letter and not two.
        QTest::newRow("Windows-1252 line, then a UTF-8 line")
            << QByteArray("\"M\xfcller\"\r\n\"Jos\xc3\xa9\"\r\n")
            << QString::fromUtf16(u"\"M\u00fcller\"\r\n\"Jos\u00e9\"\r\n");
        // The length is given because the literal holds a NUL, at which a constructor that
        // measures the string itself would stop. The six characters include both quotes.
        QTest::newRow("NUL and controls")
            << QByteArray("\"a\0b\x01\"", 6) << QString::fromUtf16(u"\"a\u0000b\u0001\"", 6);
        // A byte-order mark begins no value, wherever a line begins and whatever its encoding;
        // inside a line it is a character like any other.
        QTest::newRow("mark at the start, UTF-8") << QByteArray("\xEF\xBB\xBF\"Ann\"\r\n\"Bob\"")
                                                  << QString::fromUtf8("\"Ann\"\r\n\"Bob\"");
        QTest::newRow("mark on a later line, UTF-8")
            << QByteArray("\"Ann\"\r\n\xEF\xBB\xBF\"Bob\"\r\n")
            << QString::fromUtf8("\"Ann\"\r\n\"Bob\"\r\n");
        QTest::newRow("mark on a later line, mixed file")
            << QByteArray("\"M\xfcller\"\r\n\xEF\xBB\xBF\"Bob\"\r\n")
            << QString::fromUtf16(u"\"M\u00fcller\"\r\n\"Bob\"\r\n");
        QTest::newRow("mark before a Windows-1252 line")
            << QByteArray("\xEF\xBB\xBF\"M\xfcller\"\n")
            << QString::fromUtf16(u"\"M\u00fcller\"\n");
        // A lone CR also ends a line, so what follows it is a line start, and a run of marks there
        // is dropped whole.
        QTest::newRow("two marks, after a lone CR")
            << QByteArray("\"Ann\"\r\xEF\xBB\xBF\xEF\xBB\xBF\"Bob\"")
            << QString::fromUtf8("\"Ann\"\r\"Bob\"");
        QTest::newRow("mark inside a line") << QByteArray("\"A\xEF\xBB\xBF\xEF\xBB\xBFn\"")
                                            << QString::fromUtf16(u"\"A\uFEFF\uFEFFn\"");
        // Its first bytes without the rest are no mark: they are Windows-1252 like any byte.
        QTest::newRow("a mark's first bytes, then a mark")
            << QByteArray("\xEF\xBB\"A\"\n\xEF\xBB\xBF\"B\"\n\xEF\xBB")
            << QString::fromUtf16(u"\u00EF\u00BB\"A\"\n\"B\"\n\u00EF\u00BB");
    }

    void decodesAnyBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const QString decoded = RecordReader::decode(bytes);
        QCOMPARE(decoded, text);
        QCOMPARE(decoded.size(), text.size());
    }

    // A file that is not UTF-8 is read as Windows-1252, every byte its own character: the
    // table of that code page's upper half, the five bytes it leaves undefined kept as C1
    // controls (0x81, 0x8D, 0x8F, 0x90, 0x9D), and Latin-1 from 0xA0.
    void decodesEveryWindows1252Byte()
    {
        // Indexed by byte minus 0x80: 0x80 takes entry 0, U+20AC, and 0x9F takes entry 31, U+0178.
        constexpr char16_t kHigh[32] = {
            0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
            0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
        };
        QByteArray bytes;
        QString expected;
        // The run starts with 0x80, which can't begin a UTF-8 character, and holds no line end.
        // All 128 bytes therefore form one line that has to be read as Windows-1252.
        for (int b = 0x80; b <= 0xFF; ++b) {
            bytes += char(b);
            expected += b < 0xA0 ? QChar(kHigh[b - 0x80]) : QChar(b);
        }
        QCOMPARE(RecordReader::decode(bytes), expected);
    }

    void readsJunkWithoutCrashing()
    {
        const QString path = m_home->filePath("junk.dzr");
        QByteArray junk;
        // 7919 is odd, so multiplying by it modulo 256 passes through all 256 byte values before
        // repeating. The junk therefore includes quotes, commas, line ends and NULs. The largest
        // product is below 800 million and fits an int.
        for (int i = 0; i < 100000; ++i)
            junk += char((i * 7919) % 256);
        writeBytes(path, junk);
        RecordReader reader;
        QVERIFY(reader.open(path));
        // The records are ignored, as the junk need not end on a full one. What counts is that
        // reading finishes and consumes all of it.
        readAll(reader, 4);
        QVERIFY(reader.atEnd());

        // A 10 MB line is one long field, read whole.
        const QByteArray longValue(10 * 1024 * 1024, 'x');
        writeBytes(path, '"' + longValue + "\",\"1\",\"2\",\"0\"\r\n");
        // The same reader is opened again, so the new file must fully replace the earlier text and
        // position.
        QVERIFY(reader.open(path));
        const QList<QStringList> records = readAll(reader, 4);
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().first().size(), longValue.size());
    }

    // The last complete record wins, so a file that has been appended to yields its newest
    // settings.
    void lastRecord()
    {
        const QString path = m_home->filePath("configure.dzr");
        writeBytes(path, "\"10\",\"2\",\"ATDT\"\r\n\"6\",\"ttyUSB0\",\"ATDP\"\r\n");
        DataFiles::LastRecord last = DataFiles::readLastRecord(path);
        QVERIFY(!last.problem);
        QCOMPARE(last.fields, (QStringList{"6", "ttyUSB0", "ATDP"}));

        // An empty file is not an error. It yields three null fields, which the caller can treat
        // as values not set.
        writeBytes(path, "");
        last = DataFiles::readLastRecord(path);
        QVERIFY(!last.problem);
        QCOMPARE(last.fields.size(), 3);
        QVERIFY(last.fields.at(0).isNull() && last.fields.at(2).isNull());

        // A record that has begun but stops short is a problem, unlike the empty file above. Two
        // fields out of three must not pass for settings.
        writeBytes(path, "\"10\",\"2\"\r\n");
        last = DataFiles::readLastRecord(path);
        QVERIFY(last.problem);
        QVERIFY(describe(last.problem).contains(path));

        QFile::remove(path);
        last = DataFiles::readLastRecord(path);
        QVERIFY(last.problem);
        QVERIFY(describe(last.problem).contains(path));
        QVERIFY(describe(last.problem).contains("does not exist"));
    }

    void pageRequestOfNobody()
    {
        // The directory has to exist before the request is written into it. These calls return a
        // problem or nothing, so an empty result means success, here and in the negated checks
        // that follow.
        QVERIFY(DataDirectory::createIfMissing() == std::nullopt);
        QVERIFY(!DataFiles::writePageRequest({}));
        const QString path = DataDirectory::file(DataDirectory::kPageRequest);
        QCOMPARE(fileBytes(path), QByteArray(",,\r\n"));
        // The target starts with text in each member, so the null checks below prove that reading
        // overwrites old values with absent ones instead of leaving them.
        PageTarget target{"x", "y", "z"};
        QVERIFY(!DataFiles::readPageTarget(path, target));
        QVERIFY(target.name.isNull() && target.number.isNull() && target.message.isNull());
        DataFiles::deletePageRequest();
        QVERIFY(!QFile::exists(path));
    }

    void firstRunCreatesTheDirectory()
    {
        const QString dir = m_home->filePath("summdat");
        QCOMPARE(DataDirectory::path(), dir);
        QVERIFY(!DataDirectory::createIfMissing());
        QCOMPARE(unixMode(dir), 0700);
        // Two files start empty, while the configuration starts with one full record, so reading
        // its last record on a first run finds all three fields.
        QCOMPARE(fileBytes(dir + "/pagerfile.dzr"), QByteArray());
        QCOMPARE(fileBytes(dir + "/primary.dzr"), QByteArray());
        QCOMPARE(fileBytes(dir + "/configure.dzr"), QByteArray("\"10\",\"2\",\"ATDT\"\r\n"));
        for (const char *name : {"pagerfile.dzr", "primary.dzr", "configure.dzr"})
            QCOMPARE(unixMode(dir + '/' + name), 0600);

        // An existing directory is left as it is, a missing file included.
        QFile::remove(dir + "/primary.dzr");
        QVERIFY(!DataDirectory::createIfMissing());
        QVERIFY(!QFile::exists(dir + "/primary.dzr"));
    }

    void filesAreFoundWithoutRegardToCase()
    {
        // Only the folder is made here. createIfMissing() would also add the lower-case files, and
        // the exact name would then always be found.
        QVERIFY(QDir().mkpath(DataDirectory::path()));
        const QString upper = DataDirectory::path() + "/Pagerfile.DZR";
        writeBytes(upper, "");
        QCOMPARE(DataDirectory::file("pagerfile.dzr"), upper);
        // When nothing matches, the result is the asked name inside the data folder, which is the
        // path to create.
        QCOMPARE(DataDirectory::file("page.tmp"), DataDirectory::path() + "/page.tmp");

        // A folder of the name is not a data file; of two case variants the choice is the same
        // in every folder; the exact name always wins.
        const QString dir = DataDirectory::path();
        // The folder differs only in case, yet the lookup passes over it and gives the asked
        // spelling, so a new file can still be made beside it.
        QVERIFY(QDir().mkdir(dir + "/PRIMARY.DZR"));
        QCOMPARE(DataDirectory::file("primary.dzr"), dir + "/primary.dzr");
        writeBytes(dir + "/Primary.dzr", "");
        writeBytes(dir + "/primary.DZR", "");
        // Both files match without regard to case. The expected one comes first in byte order, as
        // a capital P (0x50) sorts before a small p (0x70), so the choice doesn't hang on the
        // order in which the folder lists them.
        QCOMPARE(DataDirectory::file("primary.dzr"), dir + "/Primary.dzr");
        writeBytes(dir + "/primary.dzr", "");
        QCOMPARE(DataDirectory::file("primary.dzr"), dir + "/primary.dzr");
    }

    // What a person, another program or a crash may leave in a data file's place: each is read
    // as it is meant, or refused with the path and what it is, without blocking.
    void hostileDataFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("fields");  // the last record, when it is readable
        QTest::addColumn<QString>("problem");     // else what the problem says
        QTest::newRow("blank line at the end")
            << "blank" << QStringList{"Joe", "5551212", "9115569"} << QString();
        QTest::newRow("FIFO") << "fifo" << QStringList{} << "is a named pipe (FIFO)";
        QTest::newRow("folder") << "folder" << QStringList{} << "is a folder";
        QTest::newRow("link to /dev/zero") << "zero" << QStringList{} << "is a character device";
        // The file is 17,000,000 bytes and the limit 16,777,216, so it is over by a small margin.
        QTest::newRow("17 MB file") << "large" << QStringList{} << "is larger than 16 MiB";
        // A file of exactly the limit is accepted. It holds only line ends, so it reads like an
        // empty file, with three absent fields and no problem.
        QTest::newRow("16 MiB of blank lines, at the limit")
            << "limit" << QStringList{kAbsent, kAbsent, kAbsent} << QString();
        QTest::newRow("no read permission") << "unreadable" << QStringList{} << "cannot be read";
    }

    void hostileDataFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, fields);
        QFETCH(QString, problem);
        const QString path = m_home->filePath("primary.dzr");
        const QByteArray name = QFile::encodeName(path);
        if (kind == "blank") {
            writeBytes(path, "\"Joe\",\"5551212\",\"9115569\"\r\n\r\n");
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == "zero") {
            // The link itself is harmless to open, but its target never ends, so the check has to
            // look at what the path leads to.
            QVERIFY(QFile::link("/dev/zero", path));
        } else if (kind == "large" || kind == "limit") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (kind == "limit")
                file.write(QByteArray(16 * 1024 * 1024, '\n'));
            else
                QVERIFY(file.resize(17 * 1000 * 1000));  // sparse: nothing needs reading
        } else if (kind == "unreadable") {
            // Permission bits don't stop root from reading, so as root the expected refusal could
            // not occur.
            if (::geteuid() == 0)
                QSKIP("root reads every file");
            writeBytes(path, "");
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        }

        // Started after the file is in place, so that writing 16 MiB in the setup doesn't count
        // against the time allowed for reading.
        QElapsedTimer clock;
        clock.start();
        DataFiles::LastRecord last = DataFiles::readLastRecord(path);
        if (problem.isEmpty()) {
            QVERIFY2(!last.problem, qPrintable(describe(last.problem)));
            for (QString &f : last.fields) {
                if (f.isNull())
                    f = kAbsent;
            }
            QCOMPARE(last.fields, fields);
        } else {
            QVERIFY(last.problem);
            // The full path comes before the reason, so the check covers both the file named and
            // the kind of thing found there.
            QVERIFY2(describe(last.problem).startsWith("The data file " + path + ' ' + problem),
                     qPrintable(describe(last.problem)));
        }
        // Neither a FIFO nor an endless device may hold the program up (a blocked open would
        // never return at all; the bound only keeps the test from waiting for ever).
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    }

    // No write makes a file larger than a read takes: the writer refuses it, as a full disk.
    void writesStopAtTheSizeLimit()
    {
        const qint64 limit = SafeFile::kMaxBytes;
        const QString path = m_home->filePath("pagerfile.dzr");
        writeBytes(path, "\"Ann\"\r\n");
        const std::optional<FileProblem> tooMuch =
            SafeFile::replace(path, QByteArray(limit + 1, 'x'));
        QVERIFY(tooMuch);
        QVERIFY(tooMuch->is<FileProblem::LimitReached>());
        QCOMPARE(fileBytes(path), QByteArray("\"Ann\"\r\n"));
        QVERIFY(!SafeFile::replace(path, QByteArray(limit - 9, '\n')));
        // An append is taken up to the last byte, and not one beyond.
        QVERIFY(!SafeFile::append(path, QByteArray(9, '\n')));
        const std::optional<FileProblem> oneMore = SafeFile::append(path, "\n");
        QVERIFY(oneMore);
        QVERIFY(oneMore->is<FileProblem::LimitReached>());
        QCOMPARE(QFileInfo(path).size(), limit);
        // The largest file that can be written is still readable, so the two limits agree and the
        // program can't lock itself out of its own data.
        QVERIFY(!SafeFile::read(path).problem);
    }

    void aRewriteKeepsEveryFieldInPlace()
    {
        // Hand-edited records with an empty unquoted name, rewritten and read back.
        const QString path = m_home->filePath("pagerfile.dzr");
        writeBytes(path, ",\"501\",\"2\",\"0\"\r\n, \"502\" ,\"3\",1\r\n");
        RecordReader reader;
        QVERIFY(reader.open(path));
        QString line;
        QStringList fields;
        while (!reader.atEnd()) {
            QVERIFY(reader.readRecord(4, fields));
            // Absent names become empty text, which is written as a pair of quotes. Left null, the
            // second record would begin with a bare comma right after the first record's last
            // field, and that comma could be taken for the separator, shifting the fields by one.
            for (QString &f : fields)
                f = f.isNull() ? QStringLiteral("") : f;  // as the contact store writes them
            // The records are joined with nothing between them, which the reader accepts because
            // it counts four fields to each. writeLine then adds the single line end.
            line += RecordWriter::formatRecord(fields).value();
        }
        RecordWriter writer(path, RecordWriter::Mode::Replace);
        QVERIFY(writer.writeLine(line));
        QVERIFY(writer.commit());
        QCOMPARE(fileBytes(path),
                 QByteArray("\"\",\"501\",\"2\",\"0\"\"\",\"502\",\"3\",\"1\"\r\n"));
        QVERIFY(reader.open(path));
        QCOMPARE(readAll(reader, 4),
                 (QList<QStringList>{{"", "501", "2", "0"}, {"", "502", "3", "1"}}));
    }

    void newFilesAreTheOwnersAlone()
    {
        // A mask of 0 takes nothing away from the mode a file is created with. The 0600 below must
        // therefore come from the writer, not from the mask of whoever runs the tests.
        const mode_t previous = ::umask(0);
        const QString replaced = m_home->filePath("configure.dzr");
        const QString appended = m_home->filePath("pagerfile.dzr");
        RecordWriter replace(replaced, RecordWriter::Mode::Replace);
        QVERIFY(replace.writeRecord({"10", "2", "ATDT"}) && replace.commit());
        RecordWriter append(appended, RecordWriter::Mode::Append);
        QVERIFY(append.writeRecord({"Ann", "1", "2", "0"}) && append.commit());
        ::umask(previous);
        QCOMPARE(unixMode(replaced), 0600);
        QCOMPARE(unixMode(appended), 0600);

        // An existing file keeps the permissions its owner gave it.
        QVERIFY(::chmod(QFile::encodeName(replaced).constData(), 0640) == 0);
        RecordWriter again(replaced, RecordWriter::Mode::Replace);
        QVERIFY(again.writeRecord({"6", "2", "ATDT"}) && again.commit());
        QCOMPARE(unixMode(replaced), 0640);
    }

    // Write access for others decides, not read access: 0755 lets others look and passes, while
    // 0770 is refused because the group may write. Ownership is tested apart from that, with a
    // mode that would pass.
    void theDataFolderMustBeTheUsersAlone_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("problem");
        QTest::newRow("0700") << 0700 << QString();
        QTest::newRow("0755") << 0755 << QString();
        QTest::newRow("0777") << 0777 << "can be changed by other users (its mode is 0777)";
        QTest::newRow("0770") << 0770 << "can be changed by other users (its mode is 0770)";
        QTest::newRow("another user's") << 0700 << "belongs to another user";
    }

    void theDataFolderMustBeTheUsersAlone()
    {
        QFETCH(int, mode);
        QFETCH(QString, problem);
        QVERIFY(!DataDirectory::createIfMissing());
        const QByteArray dir = QFile::encodeName(DataDirectory::path());
        // The folder has just been created with 0700, so each row sets its own mode before the
        // check. chmod is not subject to the process mask, so the mode is exactly that of the row.
        QCOMPARE(::chmod(dir.constData(), mode_t(mode)), 0);
        // The mode column can't express a different owner, so this row is picked out by its name.
        // At the chown the process runs as user 0, so any other id makes the folder somebody
        // else's.
        if (QByteArray(QTest::currentDataTag()) == "another user's") {
            if (::geteuid() != 0)
                SUMMORA_SKIP_UNLESS_CI("only root can give a folder away");
            QCOMPARE(::chown(dir.constData(), 4321, 4321), 0);
        }
        const std::optional<FileProblem> found = DataDirectory::check();
        if (problem.isEmpty()) {
            QVERIFY2(!found, qPrintable(describe(found)));
        } else {
            QVERIFY(found);
            QVERIFY2(describe(found).startsWith("The data folder " + DataDirectory::path() + ' ' +
                                                problem),
                     qPrintable(describe(found)));
        }
    }

    // A leftover is a dot, a data file's name in any case, a dot, exactly six letters or digits,
    // and ".tmp" in small letters. The second list breaks this one part at a time: no leading dot,
    // five or seven characters, a hyphen, capitals at the end, an unknown base name.
    void onlyLeftoverTemporariesAreRemoved_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removed");
        // What a replace that a crash cut short leaves beside a data file.
        for (const char *leftover :
             {".pagerfile.dzr.Ab12Cd.tmp", ".primary.dzr.zz99ZZ.tmp", ".configure.dzr.000000.tmp",
              ".page.tmp.aBcDeF.tmp", ".edit.tmp.QWERTY.tmp", ".Pagerfile.dzr.a1b2c3.tmp"})
            QTest::newRow(leftover) << QString::fromLatin1(leftover) << true;
        // What a person puts in the folder, however close to those.
        for (const char *own :
             {"notes.txt", "pagerfile.dzr.backup", "primary.dzr.orig01", "pagerfile.dzr.Ab12Cd",
              "CONFIGURE.DZR.XYZ789", "pagerfile.dzr.Ab12Cd.tmp", ".pagerfile.dzr.Ab12Cd",
              ".pagerfile.dzr.Ab12C.tmp", ".pagerfile.dzr.Ab12Cde.tmp", ".pagerfile.dzr.Ab-2Cd.tmp",
              ".pagerfile.dzr.Ab12Cd.TMP", ".pagerfile.dzr.Ab12Cd.tmp~", ".notes.txt.Ab12Cd.tmp",
              ".pagerfile.dzrx.Ab12Cd.tmp"})
            QTest::newRow(own) << QString::fromLatin1(own) << false;
    }

    void onlyLeftoverTemporariesAreRemoved()
    {
        QFETCH(QString, name);
        QFETCH(bool, removed);
        QVERIFY(!DataDirectory::createIfMissing());
        const QDir dir(DataDirectory::path());
        writeBytes(dir.filePath(name), "\"Ann\"");
        // A replace running in another program holds its temporary file locked.
        writeBytes(dir.filePath(".configure.dzr.XyZ789.tmp"), "\"10\"");
        // A flock lock belongs to the open file and not to the process. The clean-up runs in this
        // same process, yet when it opens the file for itself it still finds the lock held by this
        // descriptor.
        const int busy =
            ::open(QFile::encodeName(dir.filePath(".configure.dzr.XyZ789.tmp")).constData(),
                   O_RDONLY | O_CLOEXEC);
        QVERIFY(busy >= 0);
        QCOMPARE(::flock(busy, LOCK_EX), 0);
        // This has to run while the lock is held, as closing the descriptor releases it and the
        // file would then look like any other leftover.
        DataDirectory::removeStrayTemporaries();
        ::close(busy);
        QCOMPARE(QFile::exists(dir.filePath(name)), !removed);
        QVERIFY(QFile::exists(dir.filePath(".configure.dzr.XyZ789.tmp")));
        // The data files share the start of their names with the leftovers, so a pattern that
        // matched too much would show up here as lost data.
        for (const char *data : {"configure.dzr", "pagerfile.dzr", "primary.dzr"})
            QVERIFY(QFile::exists(dir.filePath(QLatin1String(data))));
    }

private:
    // Held in an optional so that init() can destroy the old directory and build a new one in
    // place. The last directory goes when the test object is destroyed.
    std::optional<QTemporaryDir> m_home;
};

// This main creates a QCoreApplication, so the tests run without a display. The moc output is
// included below because the Q_OBJECT class is defined in this source file and its generated code
// needs the full definition above it.
QTEST_GUILESS_MAIN(TestRecordFormat)
#include "tst_record_format.moc"
