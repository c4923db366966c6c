// SPDX-License-Identifier: GPL-3.0-or-later
// ways.dzr read: each contact's ways in order, the records that cannot be used named with their
// line, and the records of names no contact has kept.

#include <QDir>
#include <QFile>
#include <QtTest>

#include "contact_ways.h"
#include "data_directory.h"
#include "record_format.h"
#include "test_support.h"

using namespace ContactWays;

namespace {

// Renders the ways in list order, so one string comparison checks kind, address and order
// together: a text way followed by a numeric one gives "text 123456|numeric".
QString shown(const QList<Way> &ways)
{
    QStringList parts;
    for (const Way &way : ways) {
        switch (way.kind) {
            case Kind::Numeric:
                // A numeric way has to come without an address. One that carries an address shows
                // as "numeric?", which no expected string contains, so the comparison fails.
                parts << QStringLiteral("numeric") + (way.address.isEmpty() ? "" : "?");
                break;
            case Kind::Text:
                parts << QStringLiteral("text ") + way.address;
                break;
            case Kind::Sms:
                parts << QStringLiteral("sms ") + way.address;
                break;
        }
    }
    return parts.join(u'|');
}

QString shown(const QList<SkippedRecord> &skipped)
{
    QStringList parts;
    for (const SkippedRecord &record : skipped) {
        // Stays empty for a reason without a case below; the text then ends after the name and
        // matches no expected entry.
        const char *why = "";
        switch (record.why) {
            case Unusable::ShortRecord:
                why = "short";
                break;
            case Unusable::UnknownKind:
                why = "kind";
                break;
            case Unusable::BadAddress:
                why = "address";
                break;
            case Unusable::SecondNumeric:
                why = "second numeric";
                break;
        }
        // The two strings go in with one call, so a percent sequence inside a contact's name is
        // not taken for a place marker.
        parts << QStringLiteral("%1 [%2] %3").arg(record.line).arg(record.name, why);
    }
    return parts.join(u'|');
}

// Line numbers in list order with a space between them, as in "1 3 4".
QString shown(const QList<int> &lines)
{
    QStringList parts;
    for (int line : lines)
        parts << QString::number(line);
    return parts.join(u' ');
}

}  // namespace

// Each test makes its own DataHome, so the tests share no state. Qt Test pairs the _data slot with
// the slot of the same name and runs that one once per row.
class TestContactWays : public QObject {
    Q_OBJECT

private slots:
    void readsEachContactsWays_data();
    void readsEachContactsWays();
    void unreadableFileLeavesTheNumericPager();
    void leftoverOfAReplaceIsRemoved();
};

void TestContactWays::readsEachContactsWays_data()
{
    QTest::addColumn<QByteArray>("file");  // <missing>: no file at all
    QTest::addColumn<QString>("ann");
    QTest::addColumn<QString>("bob");
    QTest::addColumn<QString>("skipped");
    QTest::addColumn<QString>("unclaimed");

    // An absent file and an empty one are separate rows with the same result: each contact still
    // has the numeric way, and no problem is reported.
    QTest::newRow("no file") << QByteArray("<missing>") << "numeric"
                             << "numeric"
                             << ""
                             << "";
    QTest::newRow("empty file") << QByteArray() << "numeric"
                                << "numeric"
                                << ""
                                << "";
    // The numeric record keeps its place in the file's order; it is not moved to the front.
    QTest::newRow("text then numeric, Bob without records")
        << QByteArray("\"Ann\",\"text\",\"123456\"\r\n\"Ann\",\"numeric\",\"\"\r\n")
        << "text 123456|numeric"
        << "numeric"
        << ""
        << "";
    // Without a numeric record of her own, Ann gets the numeric way ahead of those in the file.
    QTest::newRow("sms first without numeric")
        << QByteArray("\"Ann\",\"sms\",\"+4915112345678\"\r\n\"Ann\",\"text\",\"7\"\r\n")
        << "numeric|sms +4915112345678|text 7"
        << "numeric"
        << ""
        << "";
    // Interleaving does not disturb either contact's order. Bob's numeric address is a single
    // space, which counts as empty.
    QTest::newRow("numeric placed last, records of two contacts interleaved")
        << QByteArray(
               "\"Ann\",\"text\",\"1\"\r\n\"Bob\",\"sms\",\"0171234567\"\r\n"
               "\"Ann\",\"sms\",\"112\"\r\n\"Ann\",\"numeric\",\"\"\r\n"
               "\"Bob\",\"numeric\",\" \"\r\n")
        << "text 1|sms 112|numeric"
        << "sms 0171234567|numeric"
        << ""
        << "";
    // The longest text address has 16 digits. An sms number with a plus has 7 to 15 digits, one
    // without has at most 15. Spaces around an address are dropped before it is kept.
    QTest::newRow("addresses at their bounds, spaces around them")
        << QByteArray(
               "\"Ann\",\"text\",\"1234567890123456\"\r\n\"Ann\",\"sms\",\"+1234567\"\r\n"
               "\"Ann\",\"sms\",\"+123456789012345\"\r\n\"Ann\",\"sms\",\" 123456789012345 \"\r\n"
               "\"Ann\",\"text\",\" 42\"\r\n")
        << "numeric|text 1234567890123456|sms +1234567|sms +123456789012345|sms "
           "123456789012345|text 42"
        << "numeric"
        << ""
        << "";
    QTest::newRow("unusable records skipped with line and reason")
        << QByteArray(
               "\"Ann\",\"fax\",\"123\"\r\n"                 // 1
               "\"Ann\",\"Text\",\"123\"\r\n"                // 2
               "\"Ann\",\"\",\"123\"\r\n"                    // 3
               "\"Ann\",\"text\",\"\"\r\n"                   // 4
               "\"Ann\",\"text\",\"12345678901234567\"\r\n"  // 5
               "\"Ann\",\"text\",\"12a4\"\r\n"               // 6
               "\"Ann\",\"text\",\"+123\"\r\n"               // 7
               "\"Ann\",\"sms\",\"+123456\"\r\n"             // 8
               "\"Ann\",\"sms\",\"+1234567890123456\"\r\n"   // 9
               "\"Ann\",\"sms\",\"12\"\r\n"                  // 10
               "\"Ann\",\"sms\",\"1234567890123456\"\r\n"    // 11
               "\"Ann\",\"sms\",\"+49 151 1234567\"\r\n"     // 12
               "\"Ann\",\"numeric\",\"5551212\"\r\n"         // 13
               "\"Ann\",\"numeric\",\"\"\r\n"                // 14
               "\"Ann\",\"text\",\"99\"\r\n"                 // 15
               "\"Ann\",\"numeric\",\"\"\r\n"                // 16
               "\"Zed\",\"fax\",\"1\"\r\n")                  // 17
        << "numeric|text 99"
        << "numeric"
        << "1 [Ann] kind|2 [Ann] kind|3 [Ann] kind|4 [Ann] address|5 [Ann] address|"
           "6 [Ann] address|7 [Ann] address|8 [Ann] address|9 [Ann] address|10 [Ann] address|"
           "11 [Ann] address|12 [Ann] address|13 [Ann] address|16 [Ann] second numeric|"
           "17 [Zed] kind"
        << "";
    QTest::newRow("a name no contact has is kept, never used")
        << QByteArray(
               "\"Zed\",\"text\",\"5\"\r\n\"Ann\",\"text\",\"6\"\r\n"
               "\"Zed\",\"numeric\",\"\"\r\n\"Zed\",\"numeric\",\"\"\r\n")
        << "numeric|text 6"
        << "numeric"
        << ""
        << "1 3 4";
    QTest::newRow("names match exactly, case and spaces included")
        << QByteArray(
               "\"ann\",\"text\",\"1\"\r\n\" Ann\",\"text\",\"2\"\r\n"
               "\"Ann \",\"text\",\"3\"\r\n\"ANN\",\"text\",\"4\"\r\n"
               " \"Ann\" ,\"text\",\"5\"\r\n")
        << "numeric|text 5"
        << "numeric"
        << ""
        << "1 2 3 4";
    QTest::newRow("byte-order mark, Windows and Unix line ends, blank lines")
        << QByteArray(
               "\xEF\xBB\xBF\"Ann\",\"text\",\"1\"\r\n\r\n\"Ann\",\"text\",\"x\"\r\n"
               "\n\"Bob\",\"sms\",\"+4912345678\"\n\"Bob\",\"fax\",\"1\"")
        << "numeric|text 1"
        << "numeric|sms +4912345678"
        << "3 [Ann] address|6 [Bob] kind"
        << "";
    // A record of a line is that line's alone: a short one takes nothing from the next.
    QTest::newRow("short records")
        << QByteArray("\"Ann\",\"text\"\r\n\"Ann\",\"text\",\"8\"\r\n\"Bob\"\r\n")
        << "numeric|text 8"
        << "numeric"
        << "1 [Ann] short|3 [Bob] short"
        << "";
}

void TestContactWays::readsEachContactsWays()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, ann);
    QFETCH(QString, bob);
    QFETCH(QString, skipped);
    QFETCH(QString, unclaimed);
    DataHome home;
    if (file != "<missing>")
        home.write(DataDirectory::kWaysFile, file);

    const Ways all = read({QStringLiteral("Ann"), QStringLiteral("Bob")});
    // Unusable records are no problem of the file: this holds for the rows that expect skipped
    // entries too.
    QVERIFY2(!all.problem, qPrintable(describe(all.problem)));
    QCOMPARE(shown(all.of(QStringLiteral("Ann"))), ann);
    QCOMPARE(shown(all.of(QStringLiteral("Bob"))), bob);
    QCOMPARE(shown(all.skipped), skipped);
    QCOMPARE(shown(all.unclaimed), unclaimed);

    // Every record is kept as it was read, used or not, for a write to carry over.
    const QStringList lines = RecordReader::decode(file == "<missing>" ? QByteArray() : file)
                                  .split(QRegularExpression(QStringLiteral("\r\n|\n")));
    // Blank lines hold no record, nor does the empty piece after a final line end. The row with
    // mixed line ends splits into six pieces, two of them blank, and so expects four records.
    qsizetype recordLines = 0;
    for (const QString &line : lines)
        recordLines += line.trimmed().isEmpty() ? 0 : 1;
    QCOMPARE(all.records.size(), recordLines);

    // Read for one contact, its ways are the same; the other's records are then unclaimed.
    const Ways one = read({QStringLiteral("Ann")});
    QCOMPARE(shown(one.of(QStringLiteral("Ann"))), ann);
    // Bob was not asked for, so he has just the numeric way, even in rows where the file holds an
    // sms record for him.
    QCOMPARE(shown(one.of(QStringLiteral("Bob"))), QStringLiteral("numeric"));
}

void TestContactWays::unreadableFileLeavesTheNumericPager()
{
    DataHome home;
    // A directory under the file's name makes the read fail without depending on file permissions.
    QVERIFY(QDir().mkdir(home.file(DataDirectory::kWaysFile)));
    const Ways ways = read({QStringLiteral("Ann")});
    QVERIFY(ways.problem);
    QCOMPARE(ways.problem->path, home.file(DataDirectory::kWaysFile));
    QVERIFY(ways.problem->is<FileProblem::NotRegular>());
    // A failed read still leaves a contact one way to be paged.
    QCOMPARE(shown(ways.of(QStringLiteral("Ann"))), QStringLiteral("numeric"));
    QVERIFY(ways.records.isEmpty());

    // A folder without ways.dzr is set up all the same.
    QVERIFY(QDir().rmdir(home.file(DataDirectory::kWaysFile)));
    QVERIFY(!DataDirectory::checkSetUp());
}

void TestContactWays::leftoverOfAReplaceIsRemoved()
{
    DataHome home;
    home.write(DataDirectory::kWaysFile, "\"Ann\",\"text\",\"1\"\r\n");
    // What a program that died while replacing ways.dzr leaves beside it.
    const QString left = leaveReplaceLeftover(home.file(DataDirectory::kWaysFile));
    QVERIFY(!left.isEmpty());
    // Shows that the leftover was there; otherwise the check after the removal would pass with
    // nothing removed.
    QVERIFY(QFile::exists(left));
    DataDirectory::removeStrayTemporaries();
    QVERIFY(!QFile::exists(left));
    // The removal must take the leftover alone and leave the real file's bytes as they were.
    QCOMPARE(home.read(DataDirectory::kWaysFile), QByteArray("\"Ann\",\"text\",\"1\"\r\n"));
}

QTEST_GUILESS_MAIN(TestContactWays)
#include "tst_contact_ways.moc"
