// SPDX-License-Identifier: GPL-3.0-or-later
// The page history's file: what a record holds and how it is written, what is read back from a
// file people and other versions may have touched, and the cut to the newest records.
#include <sys/stat.h>

#include <QTimeZone>
#include <QtTest>
#include <cerrno>

#include "data_directory.h"
#include "messages.h"
#include "page_log.h"
#include "record_format.h"
#include "safe_file.h"
#include "test_support.h"

// QtTest's addColumn and QFETCH carry values by their meta-type, so a struct used as a column has
// to be declared as one. The macro must stand outside any namespace.
Q_DECLARE_METATYPE(PageLog::Reason)

namespace {

// The fields are name, number to dial and message, in that order.
const PageTarget kJoe{QStringLiteral("Joe"), QStringLiteral("5551212"), QStringLiteral("9115569")};

// The path is asked for at each call and not kept in a constant, as each test has a DataHome of
// its own.
QString historyPath()
{
    return DataDirectory::file(DataDirectory::kPageLog);
}

// Gives the permission bits alone, without the file type. A file that cannot be examined gives 0,
// which matches neither 0600 nor 0640, so a missing file fails the comparison.
unsigned mode(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 0777;
}

}  // namespace

// The tests call PageLog directly on a file in a fresh data folder and check both directions: the
// bytes append() leaves on disk, and the records read() makes of bytes the test wrote. The file
// runs oldest first while read() returns the newest first, so index 0 of a result is the last line
// of the file. One test runs the summora-notify program itself, since the lock it waits for has to
// be held by another process.
class TestPageLog : public QObject {
    Q_OBJECT

private slots:
    void init() { m_home = std::make_unique<DataHome>(); }
    void cleanup() { m_home.reset(); }

    void timeIsIso8601WithItsOffset_data()
    {
        QTest::addColumn<int>("offsetSeconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTC") << 0 << "2026-01-15T03:04:05+00:00";
        QTest::newRow("an hour east") << 3600 << "2026-01-15T03:04:05+01:00";
        QTest::newRow("half an hour") << 19800 << "2026-01-15T03:04:05+05:30";
        // -12600 seconds is three and a half hours west. The sign belongs to the whole offset, so
        // the text is -03:30 and not -04:30.
        QTest::newRow("west, not whole hours") << -12600 << "2026-01-15T03:04:05-03:30";
    }

    void timeIsIso8601WithItsOffset()
    {
        QFETCH(int, offsetSeconds);
        QFETCH(QString, text);
        const QDateTime time(QDate(2026, 1, 15), QTime(3, 4, 5), QTimeZone(offsetSeconds));
        QCOMPARE(PageLog::timeText(time), text);
        // QDateTime compares moments, not offsets, so this alone would accept the same moment
        // written with another offset. The text comparison above it pins the offset.
        QCOMPARE(QDateTime::fromString(text, Qt::ISODate), time);

        // A record's own time is now, in local time, and reads back as the same moment.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const PageLog::Record made =
            PageLog::record(PageLog::Source::Summora, kJoe, PageLog::Outcome::Paged, {});
        // The written time has whole seconds. A record made at 12:00:00.700 reads back as
        // 12:00:00.000, before the moment the test began, which is why the lower bound was taken
        // one second early.
        const QDateTime read = QDateTime::fromString(made.timeText, Qt::ISODate);
        QVERIFY2(read >= before && read <= QDateTime::currentDateTime(), qPrintable(made.timeText));
    }

    // A page for an alert carries the alert's identity after the way it went; a record of
    // seven fields, as every version wrote before, is a page for no alert.
    void aPageForAnAlertIsFoundByItsIdentity()
    {
        using PageLog::Outcome;
        using PageLog::Source;
        const QString alert(64, u'a');
        PageLog::Record busy = PageLog::record(Source::Notify, kJoe, Outcome::Busy, "BUSY.");
        busy.alert = alert;
        PageLog::Record paged = PageLog::record(Source::Notify, kJoe, Outcome::Paged, {});
        paged.alert = alert;
        QVERIFY(PageLog::append(busy).ok());
        QVERIFY(PageLog::append(paged).ok());
        QVERIFY(PageLog::append(PageLog::record(Source::Notify, kJoe, Outcome::Paged, {})).ok());
        // After the reason come three more fields: the way the page went, the alert's identity and
        // one that is empty here. The text ends without CR LF, so line() leaves the line end to
        // its caller.
        QVERIFY(PageLog::line(paged).endsWith(",\"\",\"numeric\",\"" + alert + "\",\"\""));

        const PageLog::History history = PageLog::read();
        QCOMPARE(history.unreadableLines, 0);
        QCOMPARE(history.records.size(), 3);
        // The page for no alert was appended last and therefore comes first.
        QCOMPARE(history.records.at(0).alert, QString());
        // Two records carry this identity. The Busy one is older, so the Paged one must be found,
        // and the newer record without an identity must be passed over.
        const PageLog::Record *latest = PageLog::latestFor(history.records, alert);
        QVERIFY(latest);
        QCOMPARE(latest->outcome, Outcome::Paged);
        QVERIFY(!PageLog::latestFor(history.records, QString(64, u'b')));
        // An empty identity finds nothing, although the newest record's own alert is empty too.
        // Without this rule a page for no alert would be taken for the page of an alert.
        QVERIFY(!PageLog::latestFor(history.records, QString()));
    }

    void recordsReadBackNewestFirst()
    {
        using PageLog::Outcome;
        using PageLog::Source;
        // The name has a comma, which must not split the field, and a letter that takes two bytes
        // in UTF-8. The number starts with zeros that would be lost if it were treated as a
        // number.
        const PageTarget zoe{QStringLiteral("Zo\u00eb, on call"), QStringLiteral("0017165551212"),
                             QStringLiteral("42")};
        // Straight quotes and a line break cannot stand in a quoted field of a one-line record.
        // They are written as curly quotes and a space, so this reason reads back changed, as the
        // expected text below shows.
        const QString refusal = QStringLiteral(
            "The pager number \"12a\" cannot be dialled: use digits only.\nSecond line.");
        QVERIFY(PageLog::append(PageLog::record(Source::Summora, kJoe, Outcome::Paged, {})).ok());
        QVERIFY(
            PageLog::append(PageLog::record(Source::Notify, zoe, Outcome::Unusable, refusal)).ok());
        // An empty target is written as three empty fields, so the outcome and the reason keep
        // their places.
        QVERIFY(PageLog::append(PageLog::record(Source::Notify, {}, Outcome::NothingToPage,
                                                "No contact is marked for Auto Notify."))
                    .ok());

        // The first append created the file, and it is readable and writable by its owner only.
        QCOMPARE(mode(historyPath()), 0600u);
        const QList<QByteArray> lines = m_home->read("pagelog.dzr").split('\n');
        // Splitting at LF leaves an empty fourth piece after the last line end, and a CR at the
        // end of each of the others.
        QCOMPARE(lines.size(), 4);  // three records, each ending in CR LF
        // Only the end is compared because the line begins with the current time. The string
        // literal is broken before "12a" because a hex escape takes as many hex digits as follow,
        // and 1, 2 and a would be read as part of it. The line ends right after the reason: a
        // record with neither an alert nor a detail has just the seven fields.
        QVERIFY(lines.at(1).endsWith(
            "\"summora-notify\",\"Zo\xc3\xab, on call\",\"0017165551212\",\"42\",\"unusable\","
            "\"The pager number \xe2\x80\x9c"
            "12a\xe2\x80\x9d cannot be dialled: use digits only. Second line.\"\r"));
        QVERIFY(
            lines.at(2).endsWith("\"summora-notify\",\"\",\"\",\"\",\"nothing-to-page\","
                                 "\"No contact is marked for Auto Notify.\"\r"));

        const PageLog::History read = PageLog::read();
        QVERIFY2(!read.problem, qPrintable(describe(read.problem)));
        QCOMPARE(read.unreadableLines, 0);
        QCOMPARE(read.records.size(), 3);
        QVERIFY(read.records.at(0).outcome == Outcome::NothingToPage);
        QVERIFY(read.records.at(1).source == Source::Notify);
        QCOMPARE(read.records.at(1).name, zoe.name);
        QCOMPARE(read.records.at(1).number, zoe.number);
        QCOMPARE(read.records.at(1).message, zoe.message);
        QCOMPARE(read.records.at(1).reason,
                 QStringLiteral("The pager number \u201c12a\u201d cannot be dialled: use digits "
                                "only. Second line."));
        QVERIFY(read.records.at(2).source == Source::Summora);
        QVERIFY(read.records.at(2).outcome == Outcome::Paged);
        QCOMPARE(read.records.at(2).reason, QString());
        QVERIFY(read.records.at(2).time.isValid());
        // Times are kept in whole seconds, so records appended in quick succession may have equal
        // times.
        QVERIFY(read.records.at(2).time <= read.records.at(0).time);
    }

    // The reason kept as data reads back as the same reason: worded from what is read, it says
    // what the words the user was told said.
    void aReasonKeptAsDataReadsBackWhole_data()
    {
        using Kind = PageResult::Outcome;
        using Reason = PageLog::Reason;
        // The source travels as an int, which QtTest can carry without a further meta-type
        // declaration. The test casts it back.
        QTest::addColumn<int>("source");
        QTest::addColumn<Reason>("reason");
        const auto call = [](PageResult result) {
            return Reason{.kind = Reason::Kind::Call, .call = result};
        };
        // The port failures share one port name and device, so these rows differ in the failure
        // alone.
        const auto port = [&](PortFailure failure) {
            return call({.outcome = Kind::PortUnavailable,
                         .portText = "ttyUSB0",
                         .device = "/dev/ttyUSB0",
                         .portFailure = failure});
        };
        const int summora = int(PageLog::Source::Summora);
        const int notify = int(PageLog::Source::Notify);
        // The rows come from the shared list of codes, so a code added there is tested here
        // without a change to this function.
        for (const ModemCode &code : kModemFailureCodes) {
            QTest::newRow(code.text) << notify
                                     << call({.outcome = Kind::ModemFailed,
                                              .modemCode = code.text,
                                              .modemFailure = code.failure});
        }
        QTest::newRow("lost") << summora << call({.outcome = Kind::LineLost});
        QTest::newRow("lost after the message")
            << notify << call({.outcome = Kind::Paged, .lineLostAfterMessage = true});
        QTest::newRow("no reply in half a second")
            << notify
            << call({.outcome = Kind::NoReply, .replyLimit = std::chrono::milliseconds(500)});
        // The value mixes characters that could be mistaken for separators or escapes in the
        // stored form (percent sign, equals sign, semicolon, comma, space) with two outside ASCII.
        // Each must come back as it was.
        QTest::newRow("an unusable value of any characters")
            << notify
            << call({.outcome = Kind::UnusableValue,
                     .unusable = DiallingRules::Unusable{DiallingRules::Field::InitString,
                                                         "AT \u201c%=\u00e9 ;,"}});
        // The same failure is tested from both programs because the wording function is also given
        // the source.
        PortFailure inUse{.kind = PortFailure::Kind::InUse, .pid = 4242};
        QTest::newRow("in use, from summora") << summora << port(inUse);
        QTest::newRow("in use, from summora-notify") << notify << port(inUse);
        QTest::newRow("dialout") << notify
                                 << port({.kind = PortFailure::Kind::PermissionDenied,
                                          .device = "/dev/ttyUSB0",
                                          .owner = "root",
                                          .group = "dialout"});
        QTest::newRow("a stale lock") << notify
                                      << port({.kind = PortFailure::Kind::StaleLock,
                                               .pid = 77,
                                               .owner = "root",
                                               .lockFile = "/run/lock/LCK..ttyUSB0"});
        QTest::newRow("the system's words")
            << summora << port({.kind = PortFailure::Kind::Other, .systemText = "I/O error"});
        // These kinds carry no data beyond the kind itself, unlike the stalled line further down,
        // which must also keep its 215 seconds.
        QTest::newRow("nothing to page") << notify << Reason{.kind = Reason::Kind::NothingToPage};
        QTest::newRow("no number") << notify << Reason{.kind = Reason::Kind::NoNumber};
        QTest::newRow("cancelled in the line") << notify << Reason{.kind = Reason::Kind::Cancelled};
        QTest::newRow("the line stalled")
            << notify
            << Reason{.kind = Reason::Kind::LineStalled, .stalled = std::chrono::seconds(215)};
    }

    void aReasonKeptAsDataReadsBackWhole()
    {
        QFETCH(int, source);
        QFETCH(PageLog::Reason, reason);
        const QString field = PageLog::encoded(reason);
        // The encoded reason has to fit in one field of the record as it is: the writer must
        // accept it unaltered, and it must hold no comma even when the value inside it does.
        QVERIFY2(RecordWriter::valueAllowed(field) && !field.contains(u','), qPrintable(field));
        // The outcome and the plain words are fillers, the same for each row. What is under test
        // is the detail set below.
        PageLog::Record record = PageLog::record(PageLog::Source(source), {"Joe", "1", "2"},
                                                 PageLog::Outcome::Error, "words");
        record.detail = reason;
        // The record goes through line() and parse() in memory, without a file. If the line were
        // not accepted, at(0) would find no record.
        const PageLog::Record read = PageLog::parse(PageLog::line(record).toUtf8()).records.at(0);
        QVERIFY(read.detail);
        const auto worded = [&](const PageLog::Reason &r) {
            return Messages::recordedReason(r, "Joe", PageLog::Source(source));
        };
        // The two reasons are compared by the sentence they produce and not field by field, so a
        // field that does not affect the wording may differ unnoticed.
        QCOMPARE(worded(*read.detail), worded(reason));
        // Without this check, two reasons that both gave no words would pass as equal.
        QVERIFY(!worded(reason).isEmpty());
    }

    void eachEndOfACallHasItsWord_data()
    {
        using Kind = PageResult::Outcome;
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("modemFailure");
        QTest::addColumn<QString>("word");
        // The 0 under modemFailure is a filler for ends other than ModemFailed: there the word
        // must follow from the outcome.
        QTest::newRow("paged") << int(Kind::Paged) << 0 << "paged";
        QTest::newRow("cancelled") << int(Kind::Cancelled) << 0 << "cancelled";
        // Every code the call knows, from the call's own list: a code added there is recorded
        // by its name (NO DIAL TONE as NO DIALTONE), never as a modem error it is not.
        for (const ModemCode &code : kModemFailureCodes) {
            // The expected word is derived in an order that matters: "NO DIAL TONE" becomes "no
            // dial tone", then "no dialtone", then "no-dialtone". If the spaces were replaced
            // first, "dial tone" would no longer be found and the result would be "no-dial-tone".
            QTest::newRow(code.text)
                << int(Kind::ModemFailed) << int(code.failure)
                << QString::fromLatin1(code.text)
                       .toLower()
                       .replace(QLatin1String("dial tone"), QLatin1String("dialtone"))
                       .replace(u' ', u'-');
        }
        QTest::newRow("no reply in time") << int(Kind::NoReply) << 0 << "no-reply";
        QTest::newRow("port went away") << int(Kind::LineLost) << 0 << "lost-port";
        QTest::newRow("port not opened") << int(Kind::PortUnavailable) << 0 << "port-failure";
        QTest::newRow("unusable value") << int(Kind::UnusableValue) << 0 << "unusable";
    }

    void eachEndOfACallHasItsWord()
    {
        QFETCH(int, outcome);
        QFETCH(int, modemFailure);
        QFETCH(QString, word);
        PageResult result;
        result.outcome = PageResult::Outcome(outcome);
        result.modemFailure = ModemFailure(modemFailure);
        // Two steps are tested together: outcomeOf() reduces the result of a call to an outcome,
        // and word() gives the text stored for it.
        QCOMPARE(PageLog::word(PageLog::outcomeOf(result)), word);
    }

    void theFileKeepsTheNewestRecords_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("oldest");
        // The names count from 0. 1199 records and the new one make 1200, which is still allowed,
        // so Page 0 stays.
        QTest::newRow("one short of the cut") << 1199 << 1200 << "Page 0";
        // 1200 records and the new one make 1201, and the file is cut to 1000: the new record and
        // the 999 before it, Page 201 to Page 1199. Cutting well below the limit means the next
        // 200 appends need no rewrite.
        QTest::newRow("one more than the cut allows") << 1200 << 1000 << "Page 201";
        // A history the cut could not shorten before (another program held it) is cut too.
        QTest::newRow("far too many") << 2500 << 1000 << "Page 1501";
    }

    void theFileKeepsTheNewestRecords()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(QString, oldest);
        m_home->write("pagelog.dzr", pageHistory(before, "Page"));
        // 0640 differs from the 0600 of a file that append() creates, so a rewrite that dropped
        // the old permissions would show below.
        QCOMPARE(::chmod(QFile::encodeName(historyPath()).constData(), 0640), 0);
        QVERIFY(PageLog::append(
                    PageLog::record(PageLog::Source::Summora, kJoe, PageLog::Outcome::Busy, {}))
                    .ok());
        const PageLog::History read = PageLog::read();
        QCOMPARE(read.unreadableLines, 0);
        QCOMPARE(read.records.size(), after);
        // The record just appended must survive the cut that it sets off.
        QCOMPARE(read.records.first().name, kJoe.name);
        QCOMPARE(read.records.last().name, oldest);
        // The cut is a rewrite: it keeps the file's permissions and leaves nothing beside it.
        QCOMPARE(mode(historyPath()), 0640u);
        // The pattern looks for leftover temporary files. Their names begin with a dot, so QDir
        // lists them only with the Hidden flag.
        QCOMPARE(QDir(m_home->dir()).entryList({".pagelog*"}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    void readPassesOverWhatIsNoRecord()
    {
        // By hand and by other versions: blank lines, a byte-order mark, LF line ends, a line cut
        // short, words this version does not know, a field more, a Windows-1252 name, and no
        // line end after the last record.
        m_home->write("pagelog.dzr",
                      "\xEF\xBB\xBF\"2026-01-15T03:04:05+01:00\",\"summora\",\"Ann\",\"1\",\"2\","
                      "\"paged\",\"\"\r\n"
                      "  \r\n"
                      "\"2026-01-15T03:05:00+01:00\",\"summora-notify\",\"Bob\"\n"
                      "\"2026-01-15T03:06:00+01:00\",\"pager-gateway\",\"Cy\",\"3\",\"4\","
                      "\"queued\",\"\",\"a later field\"\n"
                      "\"yesterday\",\"summora-notify\",\"Ren\xe9\",\"5\",\"6\",\"busy\",\"x\"");
        PageLog::History read = PageLog::read();
        // The one unreadable line is Bob's, with three fields. The line of blanks is passed over
        // without being counted.
        QCOMPARE(read.unreadableLines, 1);
        QCOMPARE(read.records.size(), 3);
        // The byte E9 on its own is not valid UTF-8, yet it is read as the letter it stands for in
        // Windows-1252. This record is the last in the file, so it comes first.
        QCOMPARE(read.records.at(0).name, QStringLiteral("Ren\u00e9"));
        // A time that cannot be understood does not cost the record: the time is invalid and the
        // written text is kept for display.
        QVERIFY(!read.records.at(0).time.isValid());
        QCOMPARE(read.records.at(0).timeText, QStringLiteral("yesterday"));
        QVERIFY(read.records.at(0).outcome == PageLog::Outcome::Busy);
        // An unknown word leaves the enum value empty and is kept as text, so a caller must check
        // the value before using it. The eighth field of this line is ignored.
        QVERIFY(read.records.at(1).source == std::nullopt);
        QCOMPARE(read.records.at(1).sourceText, QStringLiteral("pager-gateway"));
        QVERIFY(read.records.at(1).outcome == std::nullopt);
        QCOMPARE(read.records.at(1).outcomeText, QStringLiteral("queued"));
        // The byte-order mark stands directly before this record's first quote. It must be
        // skipped, or the first field would not be read properly.
        QCOMPARE(read.records.at(2).name, QStringLiteral("Ann"));
        QCOMPARE(read.records.at(2).time,
                 QDateTime(QDate(2026, 1, 15), QTime(3, 4, 5), QTimeZone(3600)));

        // The next record starts a line of its own.
        QVERIFY(PageLog::append(
                    PageLog::record(PageLog::Source::Summora, kJoe, PageLog::Outcome::Paged, {}))
                    .ok());
        read = PageLog::read();
        // Had the new record been joined to the unfinished last line, there would not be four
        // records, and René's would be damaged.
        QCOMPARE(read.records.size(), 4);
        QCOMPARE(read.records.at(0).name, kJoe.name);
        QCOMPARE(read.records.at(1).name, QStringLiteral("Ren\u00e9"));
    }

    // The wait for another program's write ends at its limit even where the timer that ends it
    // fires before the wait begins (the program set aside between the two) or cannot be set at
    // all: the record is what is lost, with its line, and the program ends with its status.
    void aWaitForTheLockEnds_data()
    {
        QTest::addColumn<int>("lockLateMs");
        QTest::addColumn<int>("timerError");
        // The fault makes the lock attempt start 1000 ms late, so that the timer has already fired
        // by then. A wait relying on that single signal would go on for as long as the lock is
        // held.
        QTest::newRow("the timer fires before the wait") << 1000 << 0;
        QTest::newRow("the timer cannot be set") << 0 << EINVAL;
    }

    void aWaitForTheLockEnds()
    {
        QFETCH(int, lockLateMs);
        QFETCH(int, timerError);
        m_home->write("pagelog.dzr", pageHistory(3, "Earlier"));
        // The bytes are kept to show at the end that the program wrote nothing without the lock.
        const QByteArray before = m_home->read("pagelog.dzr");
        // The test process holds the lock until this object goes out of scope, which is after the
        // program has ended. The program can therefore not get it at any point of its run.
        const SafeFile::FileLock held(historyPath(), std::chrono::seconds(1));
        QVERIFY(held.held());
        // Nobody is marked for Auto Notify: nothing to page, and a record of that.
        const ProgramRun notify =
            runToEnd(QStringLiteral(SUMMORA_NOTIFY), {},
                     withFaults(withoutDisplay(m_home->dir().section('/', 0, -2)),
                                {.lockLateMs = lockLateMs, .timerError = timerError}),
                     kHangMs);
        // Status 2 is what the program returns here for having nothing to page. The lost record
        // must not change it, and is reported on the error output instead.
        QVERIFY2(notify.status == 2, qPrintable(notify.errors));
        QVERIFY2(notify.errors.contains("This page is missing from the page history: The data "
                                        "file " +
                                        historyPath() + " is locked by another program"),
                 qPrintable(notify.errors));
        QCOMPARE(m_home->read("pagelog.dzr"), before);
    }

    void noHistoryYetIsAnEmptyOne()
    {
        const PageLog::History read = PageLog::read();
        QVERIFY(!read.problem);
        QVERIFY(read.records.isEmpty());
        // Reading must not create the file: looking at an empty history leaves the folder as it
        // was.
        QVERIFY(!QFile::exists(historyPath()));
    }

private:
    // Held by pointer so that cleanup() can destroy it and init() can make a new one for the next
    // test row.
    std::unique_ptr<DataHome> m_home;
};

// No test here makes a widget, so a QCoreApplication is enough and the tests run without a
// display.
QTEST_GUILESS_MAIN(TestPageLog)
#include "tst_page_log.moc"
