// The data files: the record format's reader and writer, the whole-file operations and the data
// directory.
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "data_directory.h"
#include "data_files.h"
#include "record_format.h"

namespace {

const QString kAbsent = QStringLiteral("<absent>");

// Records as the reader returns them, absent values shown as <absent>.
QList<QStringList> readAll(RecordReader &reader, int fieldCount, bool *complete = nullptr)
{
    QList<QStringList> records;
    QStringList fields;
    bool ok = true;
    while (ok && !reader.atEnd()) {
        ok = reader.readRecord(fieldCount, fields);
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

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

int unixMode(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

}  // namespace

class TestRecordFormat : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_home.emplace();
        qputenv("XDG_DATA_HOME", m_home->path().toUtf8());
    }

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
        QTest::newRow("two records back to back on one line")
            << "\"Bob\",\"3\",\"4\",\"1\"\"Cy\",\"5\",\"6\",\"0\"\r\n"
            << 4 << QList<QStringList>{{"Bob", "3", "4", "1"}, {"Cy", "5", "6", "0"}};
        QTest::newRow("record split across lines") << "\"Joe\",\"5\"\r\n\"6\"\r\n"
                                                   << 3 << QList<QStringList>{{"Joe", "5", "6"}};
        QTest::newRow("spaces before a quote skipped, spaces inside kept")
            << "  \"Joe  Smith \" , \t\" 5551212\",\"9\"\r\n"
            << 3 << QList<QStringList>{{"Joe  Smith ", " 5551212", "9"}};
        QTest::newRow("unquoted fields lose surrounding blanks")
            << "  10 ,2\t,ATDT  \r\n"
            << 3 << QList<QStringList>{{"10", "2", "ATDT"}};
        QTest::newRow("empty fields are absent, empty quotes are empty text")
            << ",,\"\"\r\n"
            << 3 << QList<QStringList>{{kAbsent, kAbsent, ""}};
        QTest::newRow("lone LF line ends") << "\"a\",\"b\"\n\"c\",\"d\"\n"
                                           << 2 << QList<QStringList>{{"a", "b"}, {"c", "d"}};
        QTest::newRow("no final line end") << "\"a\",\"b\"" << 2 << QList<QStringList>{{"a", "b"}};
        QTest::newRow("unterminated quote runs to the end")
            << "\"a\",\"b" << 2 << QList<QStringList>{{"a", "b"}};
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
        QVERIFY(complete);
        QVERIFY(reader.atEnd());
    }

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
        QCOMPARE(RecordWriter::formatRecord({QString(), QString(), QString()}).value(),
                 QStringLiteral("\"\",\"\",\"\""));
        QCOMPARE(RecordWriter::formatRecord({"", " "}).value(), QStringLiteral("\"\",\" \""));
    }

    void writerRefusesWhatItCannotStore_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("double quote") << "Joe \"JJ\" Smith";
        QTest::newRow("CR") << "a\rb";
        QTest::newRow("LF") << "a\nb";
    }

    void writerRefusesWhatItCannotStore()
    {
        QFETCH(QString, value);
        QVERIFY(!RecordWriter::formatRecord({"ok", value}));
        const QString path = m_home->filePath("f.dzr");
        writeBytes(path, "\"old\"\r\n");
        RecordWriter writer;
        QVERIFY(writer.open(path, RecordWriter::Mode::Replace));
        QVERIFY(!writer.writeRecord({"ok", value}));
        QVERIFY(!writer.commit());
        QCOMPARE(fileBytes(path), QByteArray("\"old\"\r\n"));
        QVERIFY(writer.problem().message().contains(path));

        RecordWriter appender;
        QVERIFY(appender.open(path, RecordWriter::Mode::Append));
        QVERIFY(!appender.writeRecord({value}));
        QVERIFY(!appender.commit());
        QCOMPARE(fileBytes(path), QByteArray("\"old\"\r\n"));
    }

    void appendsReadBackInOrder()
    {
        const QString path = m_home->filePath("pagerfile.dzr");
        const QList<QStringList> records{
            {"Ann", "1", "2", "0"}, {"Bob", "3", "4", "1"}, {"Cy é", "5", "6", "0"}};
        for (const QStringList &r : records) {
            RecordWriter writer;
            QVERIFY(writer.open(path, RecordWriter::Mode::Append));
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
        writeBytes(path, "\"Ann\",\"1\",\"2\",0");
        RecordWriter writer;
        QVERIFY(writer.open(path, RecordWriter::Mode::Append));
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
        RecordWriter empty;
        QVERIFY(empty.open(path, RecordWriter::Mode::Replace));
        QVERIFY(empty.commit());
        QCOMPARE(fileBytes(path), QByteArray());

        RecordWriter line;
        QVERIFY(line.open(path, RecordWriter::Mode::Replace));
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
        QTest::newRow("Windows-1252") << QByteArray("\"Ren\xe9 \x80\x81\"")
                                      << QString::fromUtf16(u"\"Ren\u00e9 \u20ac\u0081\"");
        QTest::newRow("Windows-1252 line, then a UTF-8 line")
            << QByteArray("\"M\xfcller\"\r\n\"Jos\xc3\xa9\"\r\n")
            << QString::fromUtf16(u"\"M\u00fcller\"\r\n\"Jos\u00e9\"\r\n");
        QTest::newRow("NUL and controls")
            << QByteArray("\"a\0b\x01\"", 6) << QString::fromUtf16(u"\"a\u0000b\u0001\"", 6);
    }

    void decodesAnyBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const QString decoded = RecordReader::decode(bytes);
        QCOMPARE(decoded, text);
        QCOMPARE(decoded.size(), text.size());
    }

    void readsJunkWithoutCrashing()
    {
        const QString path = m_home->filePath("junk.dzr");
        QByteArray junk;
        for (int i = 0; i < 100000; ++i)
            junk += char((i * 7919) % 256);
        writeBytes(path, junk);
        RecordReader reader;
        QVERIFY(reader.open(path));
        readAll(reader, 4);
        QVERIFY(reader.atEnd());

        // A 10 MB line is one long field, read whole.
        const QByteArray longValue(10 * 1024 * 1024, 'x');
        writeBytes(path, '"' + longValue + "\",\"1\",\"2\",\"0\"\r\n");
        QVERIFY(reader.open(path));
        const QList<QStringList> records = readAll(reader, 4);
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().first().size(), longValue.size());
    }

    void lastRecord()
    {
        const QString path = m_home->filePath("configure.dzr");
        writeBytes(path, "\"10\",\"2\",\"ATDT\"\r\n\"6\",\"ttyUSB0\",\"ATDP\"\r\n");
        DataFiles::LastRecord last = DataFiles::readLastRecord(path);
        QVERIFY(!last.problem);
        QCOMPARE(last.fields, (QStringList{"6", "ttyUSB0", "ATDP"}));

        writeBytes(path, "");
        last = DataFiles::readLastRecord(path);
        QVERIFY(!last.problem);
        QCOMPARE(last.fields.size(), 3);
        QVERIFY(last.fields.at(0).isNull() && last.fields.at(2).isNull());

        writeBytes(path, "\"10\",\"2\"\r\n");
        last = DataFiles::readLastRecord(path);
        QVERIFY(last.problem);
        QVERIFY(last.problem->message().contains(path));

        QFile::remove(path);
        last = DataFiles::readLastRecord(path);
        QVERIFY(last.problem);
        QVERIFY(last.problem->message().contains(path));
        QVERIFY(last.problem->message().contains("does not exist"));
    }

    void pageRequestOfNobody()
    {
        QVERIFY(DataDirectory::createIfMissing() == std::nullopt);
        QVERIFY(!DataFiles::writePageRequest({}));
        const QString path = DataDirectory::file(DataDirectory::kPageRequest);
        QCOMPARE(fileBytes(path), QByteArray("\"\",\"\",\"\"\r\n"));
        PageTarget target{"x", "y", "z"};
        QVERIFY(!DataFiles::readPageTarget(path, target));
        QVERIFY(target.name.isEmpty() && target.number.isEmpty() && target.message.isEmpty());
        DataFiles::deletePageRequest();
        QVERIFY(!QFile::exists(path));
    }

    void firstRunCreatesTheDirectory()
    {
        const QString dir = m_home->filePath("summdat");
        QCOMPARE(DataDirectory::path(), dir);
        QVERIFY(!DataDirectory::createIfMissing());
        QCOMPARE(unixMode(dir), 0700);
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
        QVERIFY(QDir().mkpath(DataDirectory::path()));
        const QString upper = DataDirectory::path() + "/Pagerfile.DZR";
        writeBytes(upper, "");
        QCOMPARE(DataDirectory::file("pagerfile.dzr"), upper);
        QCOMPARE(DataDirectory::file("page.tmp"), DataDirectory::path() + "/page.tmp");
    }

private:
    std::optional<QTemporaryDir> m_home;
};

QTEST_GUILESS_MAIN(TestRecordFormat)
#include "tst_record_format.moc"
