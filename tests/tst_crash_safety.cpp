// SPDX-License-Identifier: GPL-3.0-or-later
// What a crash leaves: a program killed (SIGKILL) at any moment while it edits contacts and
// rewrites the data files, and readers racing a program that replaces the primary file. Every
// file must read whole, hold its old or its new contents, and lose no contact after the next
// start.
#include <signal.h>

#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include "contact_store.h"
#include "data_directory.h"
#include "data_files.h"
#include "messages.h"
#include "page_log.h"
#include "record_format.h"
#include "safe_file.h"
#include "summora_program.h"
#include "test_support.h"

namespace {

constexpr int kContacts = 8;
constexpr int kKills = 40;

const QStringList kConfigurations[] = {{"10", "2", "ATDT"}, {"6", "ttyUSB0", "ATDP"}};

QByteArray contactLine(int i, const char *message)
{
    return QStringLiteral("\"Contact %1\",\"555000%1\",\"%2\",\"%3\"\r\n")
        .arg(i)
        .arg(QLatin1String(message), i == 0 ? QStringLiteral("1") : QStringLiteral("0"))
        .toUtf8();
}

QStringList expectedNames()
{
    QStringList names;
    for (int i = 0; i < kContacts; ++i)
        names.append(QStringLiteral("Contact %1").arg(i));
    return names;
}

// Starts the worker and waits until its work is under way.
bool startWorker(QProcess &worker, const QStringList &arguments)
{
    worker.start(QStringLiteral(DATA_FILE_WORKER), arguments);
    if (!worker.waitForStarted(5000))
        return false;
    while (!worker.canReadLine()) {
        if (!worker.waitForReadyRead(5000))
            return false;
    }
    return worker.readLine().trimmed() == "ready";
}

void kill(QProcess &worker)
{
    ::kill(static_cast<pid_t>(worker.processId()), SIGKILL);
    worker.waitForFinished();
}

QStringList dataFolderEntries()
{
    return QDir(DataDirectory::path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The data files as a test starts them: Ann is the Auto Notify contact, or nobody is.
struct Fixture {
    QByteArray contacts;
    QByteArray primary;
    QByteArray recovery;    // edit.tmp, when a crash left one
    QByteArray deleteNote;  // delete.tmp, when a crash left one
};
const QByteArray kAnn = "\"Ann\",\"5551212\",\"9115569\",\"1\"\r\n";
const QByteArray kAnnUnmarked = "\"Ann\",\"5551212\",\"9115569\",\"0\"\r\n";
const QByteArray kBob = "\"Bob\",\"5550000\",\"1234\",\"0\"\r\n";
const QByteArray kAnnPrimary = "\"Ann\",\"5551212\",\"9115569\"\r\n";
const Fixture kAnnOnCall{kAnn + kBob, kAnnPrimary, {}, {}};
const Fixture kNobodyOnCall{kAnnUnmarked + kBob, {}, {}, {}};

struct Run {
    bool killed = false;
    int writes = -1;  // as the operation reported them, when it ran to its end
};

Run runWorker(const QStringList &arguments, int killAfter)
{
    QProcess worker;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KILL_AFTER_WRITES", QString::number(killAfter));
    worker.setProcessEnvironment(env);
    worker.start(QStringLiteral(DATA_FILE_WORKER), arguments);
    Run run;
    if (!worker.waitForFinished(30000))
        return run;
    run.killed = worker.exitStatus() == QProcess::CrashExit;
    const QByteArray said = worker.readAllStandardOutput().trimmed();
    if (!run.killed && worker.exitCode() == 0 && said.startsWith("writes "))
        run.writes = said.mid(7).toInt();
    return run;
}

// The contact file's records, sorted.
QList<QStringList> contactRecords()
{
    QList<QStringList> records;
    RecordReader reader;
    if (!reader.open(DataDirectory::file(DataDirectory::kContactFile)))
        return {{"<unreadable>"}};
    QStringList fields;
    while (!reader.atEnd()) {
        if (!reader.readRecord(4, fields))
            return {{"<short record>"}};
        records.append(fields);
    }
    std::sort(records.begin(), records.end());
    return records;
}

// Empty when the primary file is in step with the contact file: it holds exactly the name,
// number and message of the one contact marked for Auto Notify, or nothing when none is.
QString outOfStep()
{
    QStringList marked;
    for (const QStringList &r : contactRecords()) {
        if (r.value(3) == QLatin1String("1"))
            marked.append(r.mid(0, 3).join(u','));
    }
    PageTarget dialled;  // what summora-notify reads
    if (const auto problem =
            DataFiles::readPageTarget(DataDirectory::file(DataDirectory::kPrimaryFile), dialled))
        return QStringLiteral("the primary file cannot be read: ") + describe(problem);
    const QString primary =
        dialled.name.isNull() && dialled.number.isNull()
            ? QString()
            : QStringList{dialled.name, dialled.number, dialled.message}.join(u',');
    if (marked.size() > 1)
        return QStringLiteral("marked: ") + marked.join(u'|');
    if (marked.value(0) != primary)
        return QStringLiteral("marked: %1, primary file: %2").arg(marked.value(0), primary);
    return {};
}

// Empty when the page history reads whole: every line a record, as many as the cut allows at
// most (one more when a program was killed between its append and its cut), and of each tag's
// records only a run of the newest, none missing from the middle.
QString historyFault(const QStringList &tags)
{
    const PageLog::History read = PageLog::read();
    if (read.problem)
        return QStringLiteral("unreadable: ") + describe(read.problem);
    if (read.unreadableLines > 0)
        return QStringLiteral("%1 lines hold no whole record").arg(read.unreadableLines);
    if (read.records.size() > PageLog::kCutAbove + 1)
        return QStringLiteral("%1 records, never cut").arg(read.records.size());
    for (const QString &tag : tags) {
        QList<int> numbers;  // newest first
        for (const PageLog::Record &record : read.records) {
            if (record.name.startsWith(tag + ' '))
                numbers.append(record.name.section(' ', 1).toInt());
        }
        for (qsizetype i = 1; i < numbers.size(); ++i) {
            if (numbers.at(i) != numbers.at(i - 1) - 1)
                return QStringLiteral("%1 %2 is missing").arg(tag).arg(numbers.at(i - 1) - 1);
        }
    }
    return {};
}

QStringList temporaries()
{
    return QDir(DataDirectory::path()).entryList({".*.tmp"}, QDir::Files | QDir::Hidden);
}

}  // namespace

Q_DECLARE_METATYPE(Fixture)

class TestCrashSafety : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<DataHome>();
        QByteArray contacts;
        for (int i = 0; i < kContacts; ++i)
            contacts += contactLine(i, "1");
        m_home->write("pagerfile.dzr", contacts);
        m_home->write("primary.dzr", "\"Contact 0\",\"5550000\",\"1\"\r\n");
    }

    void cleanup() { m_home.reset(); }

    void killedAtAnyMomentNothingIsLost()
    {
        QRandomGenerator random(20261215);
        ContactStore store;
        for (int round = 0; round < kKills; ++round) {
            QProcess worker;
            QVERIFY(startWorker(worker, {"edits", QString::number(kContacts)}));
            QTest::qSleep(static_cast<int>(random.bounded(25)));
            kill(worker);
            const QString when = QStringLiteral("after kill %1").arg(round);

            // Every file reads whole and holds one of the contents it was given.
            const DataFiles::LastRecord config =
                DataFiles::readLastRecord(m_home->file("configure.dzr"));
            QVERIFY2(!config.problem, qPrintable(when));
            QVERIFY2(config.fields == kConfigurations[0] || config.fields == kConfigurations[1],
                     qPrintable(when + ": " + config.fields.join(',')));
            const DataFiles::LastRecord primary =
                DataFiles::readLastRecord(m_home->file("primary.dzr"));
            QVERIFY2(!primary.problem, qPrintable(when));
            QVERIFY2(primary.fields == QStringList({"Contact 0", "5550000", "1"}) ||
                         primary.fields == QStringList({"Contact 0", "5550000", "2"}),
                     qPrintable(when + ": " + primary.fields.join(',')));
            const ContactStore::Names beforeStart = store.loadNames();
            QVERIFY2(!beforeStart.problem, qPrintable(when));

            // The next start: leftovers go, a contact that was being edited comes back, once.
            DataDirectory::removeStrayTemporaries();
            const ContactStore::Recovered recovered = store.recoverAfterCrash();
            QVERIFY2(!recovered.problem, qPrintable(when));
            QStringList names = store.loadNames().names;
            names.sort();
            QCOMPARE(names, expectedNames());
            QCOMPARE(dataFolderEntries(),
                     (QStringList{"configure.dzr", "pagerfile.dzr", "primary.dzr"}));
        }
    }

    // Every operation of summora's that writes, killed right after each one of its writes in
    // turn; then the next start. Whatever the moment, every contact is there once, before or
    // after the operation, and summora-notify dials the contact marked for Auto Notify with its
    // number as the contact file holds it, or nobody when none is marked.
    void aKillAfterAnyWriteLeavesTheFilesInStep_data()
    {
        QTest::addColumn<Fixture>("fixture");
        QTest::addColumn<QStringList>("operation");
        QTest::addColumn<QStringList>("namesAfter");
        const QStringList both{"Ann", "Bob"};
        QTest::newRow("Add") << kAnnOnCall << QStringList{"add", "Cy", "5553333", "42", "0"}
                             << QStringList{"Ann", "Bob", "Cy"};
        QTest::newRow("Add, marked for Auto Notify")
            << kNobodyOnCall << QStringList{"add", "Cy", "5553333", "42", "1"}
            << QStringList{"Ann", "Bob", "Cy"};
        QTest::newRow("Edit of the Auto Notify contact's number")
            << kAnnOnCall << QStringList{"edit", "Ann", "5559999", "9115569", "1"} << both;
        QTest::newRow("Edit unmarking the Auto Notify contact")
            << kAnnOnCall << QStringList{"edit", "Ann", "5551212", "9115569", "0"} << both;
        QTest::newRow("Edit marking a contact")
            << kNobodyOnCall << QStringList{"edit", "Bob", "5550000", "1234", "1"} << both;
        QTest::newRow("Edit of another contact")
            << kAnnOnCall << QStringList{"edit", "Bob", "5550001", "1234", "0"} << both;
        QTest::newRow("Edit, then Cancel")
            << kAnnOnCall << QStringList{"cancel-edit", "Ann"} << both;
        QTest::newRow("Delete of the Auto Notify contact")
            << kAnnOnCall << QStringList{"delete", "Ann"} << QStringList{"Bob"};
        QTest::newRow("Delete of another contact")
            << kAnnOnCall << QStringList{"delete", "Bob"} << QStringList{"Ann"};
        QTest::newRow("the start, after a crash in an edit's OK")
            << Fixture{kBob, kAnnPrimary, "\"Ann\",\"5559999\",\"9115569\",\"1\"\r\n", {}}
            << QStringList{"start"} << both;
        QTest::newRow("the start, after a crash in an edit that unmarked")
            << Fixture{kBob, kAnnPrimary, kAnnUnmarked, {}} << QStringList{"start"} << both;
        QTest::newRow("the start, after a crash in a Delete")
            << Fixture{kAnn + kBob, kAnnPrimary, {}, "\"Ann\"\r\n"} << QStringList{"start"}
            << QStringList{"Bob"};
    }

    void aKillAfterAnyWriteLeavesTheFilesInStep()
    {
        QFETCH(Fixture, fixture);
        QFETCH(QStringList, operation);
        QFETCH(QStringList, namesAfter);
        const auto setUp = [&] {
            m_home->write("pagerfile.dzr", fixture.contacts);
            m_home->write("primary.dzr", fixture.primary);
            QFile::remove(m_home->file("edit.tmp"));
            QFile::remove(m_home->file("delete.tmp"));
            if (!fixture.recovery.isEmpty())
                m_home->write("edit.tmp", fixture.recovery);
            if (!fixture.deleteNote.isEmpty())
                m_home->write("delete.tmp", fixture.deleteNote);
        };
        setUp();
        QStringList namesBefore;
        for (const QStringList &r : contactRecords())
            namesBefore.append(r.at(0));
        const Run whole = runWorker(operation, 0);
        QVERIFY2(whole.writes > 0, "the operation did not run to its end");
        QVERIFY2(outOfStep().isEmpty(), qPrintable(outOfStep()));

        for (int kill = 1; kill <= whole.writes; ++kill) {
            const QString when =
                QStringLiteral("killed after write %1 of %2: ").arg(kill).arg(whole.writes);
            setUp();
            QVERIFY2(runWorker(operation, kill).killed, qPrintable(when + "not killed"));
            QVERIFY2(runWorker({"start"}, 0).writes >= 0, qPrintable(when + "the start failed"));

            QStringList names;
            for (const QStringList &r : contactRecords())
                names.append(r.at(0));
            QVERIFY2(names == namesBefore || names == namesAfter,
                     qPrintable(when + names.join(u',')));
            QVERIFY2(outOfStep().isEmpty(), qPrintable(when + outOfStep()));
            QCOMPARE(dataFolderEntries(),
                     (QStringList{"configure.dzr", "pagerfile.dzr", "primary.dzr"}));
            // Once: a second start has nothing left to do.
            const QByteArray contacts = m_home->read("pagerfile.dzr");
            const QByteArray primary = m_home->read("primary.dzr");
            QCOMPARE(runWorker({"start"}, 0).writes, 0);
            QCOMPARE(m_home->read("pagerfile.dzr"), contacts);
            QCOMPARE(m_home->read("primary.dzr"), primary);
        }
    }

    // The page history, killed at any moment while records are added and the file is cut.
    void killedWhileRecordingPagesTheHistoryStaysWhole()
    {
        m_home->write("pagelog.dzr", pageHistory(PageLog::kCutAbove - 20, "Old"));
        QRandomGenerator random(20261216);
        QStringList tags;
        for (int round = 0; round < kKills; ++round) {
            const QString tag = QStringLiteral("Kill%1").arg(round);
            tags.append(tag);
            QProcess worker;
            QVERIFY(startWorker(worker, {"page-logs", tag}));
            QTest::qSleep(static_cast<int>(random.bounded(25)));
            kill(worker);
            const QString fault = historyFault(tags);
            QVERIFY2(fault.isEmpty(),
                     qPrintable(QStringLiteral("after kill %1: ").arg(round) + fault));
            DataDirectory::removeStrayTemporaries();
            QCOMPARE(temporaries(), QStringList());
        }
    }

    // A record added to a full history, killed right after its append, then after its cut.
    void aKillAfterAnyWriteOfAPageRecordLeavesTheHistoryWhole()
    {
        const auto setUp = [&] {
            m_home->write("pagelog.dzr", pageHistory(PageLog::kCutAbove, "Old"));
        };
        setUp();
        const Run whole = runWorker({"page-log", "New", "1"}, 0);
        QCOMPARE(whole.writes, 2);  // the append, then the cut
        QCOMPARE(PageLog::read().records.size(), PageLog::kKeptRecords);
        for (int kill = 1; kill <= whole.writes; ++kill) {
            setUp();
            QVERIFY(runWorker({"page-log", "New", "1"}, kill).killed);
            QCOMPARE(historyFault({"Old", "New"}), QString());
            const PageLog::History read = PageLog::read();
            QCOMPARE(read.records.size(),
                     kill == 1 ? PageLog::kCutAbove + 1 : PageLog::kKeptRecords);
            QCOMPARE(read.records.first().name, QStringLiteral("New 0"));
            QCOMPARE(temporaries(), QStringList());
        }
    }

    // Two programs recording pages at once, the file cut again and again meanwhile: no record
    // is torn, and none but the oldest is lost.
    void twoProgramsRecordingAtOnceLoseNoRecord()
    {
        m_home->write("pagelog.dzr", pageHistory(PageLog::kCutAbove - 50, "Old"));
        constexpr int kEach = 300;
        QProcess first;
        QProcess second;
        first.start(QStringLiteral(DATA_FILE_WORKER),
                    {"page-log", "First", QString::number(kEach)});
        second.start(QStringLiteral(DATA_FILE_WORKER),
                     {"page-log", "Second", QString::number(kEach)});
        QVERIFY(first.waitForFinished(60000));
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(historyFault({"Old", "First", "Second"}), QString());
        QStringList names;
        for (const PageLog::Record &record : PageLog::read().records)
            names.append(record.name);
        QVERIFY(names.contains(QStringLiteral("First %1").arg(kEach - 1)));
        QVERIFY(names.contains(QStringLiteral("Second %1").arg(kEach - 1)));
        QVERIFY(!names.contains("Old 0"));
    }

    // A program that holds the history is waited for: the record comes after it lets go, and
    // the cut then takes nothing that other program wrote.
    void aRecordWaitsForAnotherProgramsWrite()
    {
        m_home->write("pagelog.dzr", pageHistory(PageLog::kCutAbove, "Old"));
        const QByteArray before = m_home->read("pagelog.dzr");
        QProcess worker;
        {
            const SafeFile::FileLock held(m_home->file("pagelog.dzr"), std::chrono::seconds(1));
            QVERIFY(held.held());
            worker.start(QStringLiteral(DATA_FILE_WORKER), {"page-log", "Waiting", "1"});
            QVERIFY(!worker.waitForFinished(300));
            QCOMPARE(m_home->read("pagelog.dzr"), before);
        }
        QVERIFY(worker.waitForFinished(10000));
        QCOMPARE(worker.exitCode(), 0);
        const PageLog::History read = PageLog::read();
        QCOMPARE(read.records.size(), PageLog::kKeptRecords);
        QCOMPARE(read.records.first().name, QStringLiteral("Waiting 0"));
    }

    void aKillDuringAnEditIsPutBackOnceWithAMessage()
    {
        QProcess worker;
        QVERIFY(startWorker(worker, {"hold-edit", "Contact 3"}));
        kill(worker);
        QVERIFY(!m_home->read("pagerfile.dzr").contains("Contact 3"));

        {
            SummoraProgram program;
            auto box = answerNextBox(QMessageBox::Ok);
            QVERIFY(program.start());
            QTRY_VERIFY(box->shown);
            QCOMPARE(box->title, QStringLiteral("Notice"));
            QCOMPARE(box->text, QStringLiteral("Contact 3's record was put back: Summora ended "
                                               "while it was being edited."));
            QCOMPARE(box->icon, QMessageBox::Information);
        }
        const QByteArray contacts = m_home->read("pagerfile.dzr");
        QCOMPARE(contacts.count(contactLine(3, "1")), 1);
        QVERIFY(!QFile::exists(m_home->file("edit.tmp")));

        // The next start has nothing more to put back.
        SummoraProgram again;
        QVERIFY(again.start());
        QCOMPARE(m_home->read("pagerfile.dzr"), contacts);
    }

    void readersNeverFindThePrimaryFileMissingOrTorn()
    {
        QProcess worker;
        QVERIFY(startWorker(worker, {"primary"}));
        const QList<PageTarget> written = {{"Ann", "5551212", "9115569"},
                                           {"Bartholomew Longname", "0017165551212", "4242424242"}};
        const QString path = DataDirectory::file(DataDirectory::kPrimaryFile);
        QSet<QString> seen;
        for (int i = 0; i < 3000; ++i) {
            PageTarget target;
            const std::optional<FileProblem> problem = DataFiles::readPageTarget(path, target);
            QVERIFY2(!problem, qPrintable(describe(problem)));
            const bool whole = std::any_of(written.begin(), written.end(),
                                           [&](const PageTarget &t) { return t == target; });
            QVERIFY2(whole, qPrintable(target.name + ',' + target.number + ',' + target.message));
            seen.insert(target.name);
        }
        QCOMPARE(seen.size(), 2);  // the race really ran

        // summora-notify itself, started again and again meanwhile, never finds a data file
        // missing (status 3); the port it is given does not exist, so each run fails at once.
        m_home->write("configure.dzr", configuration("0", "ttyNOSUCH7"));
        for (int i = 0; i < 10; ++i) {
            const ProgramRun notify = runWithoutDisplay(QStringLiteral(SUMMORA_NOTIFY),
                                                        m_home->dir().section('/', 0, -2));
            QVERIFY2(notify.status == 1, qPrintable(notify.errors));
        }
        kill(worker);
    }

    // summora-notify --contact finds a contact whose Edit's OK comes while it reads: the OK
    // appends the contact and then removes the recovery file, and a reader that looked in the
    // contact file before the one and in the recovery file after the other missed it in a few
    // reads of a hundred. Raced against edits of that contact, without a pause, in a list of
    // 3,000.
    void aContactBeingSavedIsFoundAtAnyMoment()
    {
        constexpr int kListed = 3000;
        QByteArray contacts;
        for (int i = 0; i < kListed; ++i)
            contacts += contactLine(i, "1");
        m_home->write("pagerfile.dzr", contacts);
        QProcess worker;
        QVERIFY(startWorker(worker, {"edits", "1"}));  // Contact 0, again and again
        QStringList missed;
        QSet<QString> messages;
        for (int read = 0; read < 500; ++read) {
            PageTarget target;
            if (const auto problem = DataFiles::readContact(QStringLiteral("Contact 0"), target))
                missed.append(QStringLiteral("read %1: %2").arg(read).arg(describe(problem)));
            else
                messages.insert(target.message);
        }
        kill(worker);
        QCOMPARE(missed, QStringList{});
        QCOMPARE(messages.size(), 2);  // the race really ran
    }

private:
    std::unique_ptr<DataHome> m_home;
};

QTEST_MAIN(TestCrashSafety)
#include "tst_crash_safety.moc"
