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

}  // namespace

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
            const ContactStore::Recovered recovered = store.recoverEdit();
            QVERIFY2(!recovered.problem, qPrintable(when));
            QStringList names = store.loadNames().names;
            names.sort();
            QCOMPARE(names, expectedNames());
            QCOMPARE(dataFolderEntries(),
                     (QStringList{"configure.dzr", "pagerfile.dzr", "primary.dzr"}));
        }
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
            QVERIFY2(!problem, qPrintable(problem ? problem->message() : ""));
            const bool whole =
                std::any_of(written.begin(), written.end(), [&](const PageTarget &t) {
                    return t.name == target.name && t.number == target.number &&
                           t.message == target.message;
                });
            QVERIFY2(whole, qPrintable(target.name + ',' + target.number + ',' + target.message));
            seen.insert(target.name);
        }
        QCOMPARE(seen.size(), 2);  // the race really ran

        // summora-notify itself, started again and again meanwhile, never finds a data file
        // missing (status 3); the port it is given does not exist, so each run fails at once.
        m_home->write("configure.dzr", "\"0\",\"ttyNOSUCH7\",\"ATDT\"\r\n");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(name);
        env.insert("XDG_DATA_HOME", m_home->dir().section('/', 0, -2));
        for (int i = 0; i < 10; ++i) {
            QProcess notify;
            notify.setProcessEnvironment(env);
            notify.start(QStringLiteral(SUMMORA_NOTIFY), {});
            QVERIFY(notify.waitForFinished(10000));
            QVERIFY2(notify.exitCode() == 1, qPrintable(notify.readAllStandardError()));
        }
        kill(worker);
    }

private:
    std::unique_ptr<DataHome> m_home;
};

QTEST_MAIN(TestCrashSafety)
#include "tst_crash_safety.moc"
