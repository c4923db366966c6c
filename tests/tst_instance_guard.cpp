// SPDX-License-Identifier: GPL-3.0-or-later
// One summora per data folder, with real programs: a second start brings the first one's window
// forward and ends, touching no file; a first one that is stopped is reported; one that was
// killed leaves nothing that holds up the next start; two started at once on a new folder set
// it up once.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QMap>
#include <QtTest>
#include <cerrno>

#include "test_support.h"

namespace {

// Every entry of the data folder with its bytes.
QMap<QString, QByteArray> folderContents(const DataHome &home)
{
    QMap<QString, QByteArray> contents;
    const QStringList entries =
        QDir(home.dir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &entry : entries)
        contents.insert(entry, home.read(entry));
    return contents;
}

void stop(ReadyProcess &program, int signal)
{
    ::kill(static_cast<pid_t>(program.process.processId()), signal);
}

}  // namespace

class TestInstanceGuard : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<DataHome>();
        m_home->writeAnnOnCall();
    }

    void cleanup() { m_home.reset(); }

    void aSecondStartBringsTheFirstForwardAndTouchesNothing()
    {
        ReadyProcess first(QStringLiteral(SUMMORA_SCENARIO), {"list"}, *m_home);
        QVERIFY(first.waitForReady());
        // What the first one has in hand, and a second start would otherwise act on: a contact
        // out for editing, and a temporary file of a replace under way.
        m_home->write("edit.tmp", "\"Cy\",\"5553333\",\"42\",\"0\"\r\n");
        m_home->write(".pagerfile.dzr.Ab12Cd.tmp", "\"Ann\"");
        const QMap<QString, QByteArray> before = folderContents(*m_home);

        ReadyProcess second(QStringLiteral(SUMMORA_PROGRAM), {}, *m_home);
        QVERIFY(second.process.waitForFinished(kStartMs));
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(second.process.exitCode() == 0, qPrintable(second.errors()));
        QVERIFY(first.waitForLine("raised"));
        QCOMPARE(folderContents(*m_home), before);
        QCOMPARE(first.process.state(), QProcess::Running);
    }

    void aFirstThatDoesNotAnswerIsReported()
    {
        ReadyProcess first(QStringLiteral(SUMMORA_SCENARIO), {"list"}, *m_home);
        QVERIFY(first.waitForReady());
        stop(first, SIGSTOP);
        const QMap<QString, QByteArray> before = folderContents(*m_home);

        ReadyProcess second(QStringLiteral(SUMMORA_PROGRAM), {}, *m_home);
        const QString said = QStringLiteral(
                                 "summora: Summora is already running for %1 but does "
                                 "not answer.\n")
                                 .arg(m_home->dir());
        QString written;
        QTRY_VERIFY_WITH_TIMEOUT((written += second.errors()).contains(said), kStartMs);
        // The box says the same and waits; a signal ends it with the same status.
        QCOMPARE(second.process.state(), QProcess::Running);
        QVERIFY(second.endBy("SIGTERM") >= 0);
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process.exitCode(), 1);
        QCOMPARE(folderContents(*m_home), before);
        stop(first, SIGCONT);
        QVERIFY(first.endBy("exit") >= 0);
        QCOMPARE(first.process.exitCode(), 0);
    }

    void aKilledFirstHoldsUpNothing()
    {
        ReadyProcess first(QStringLiteral(SUMMORA_SCENARIO), {"edit", "Ann"}, *m_home);
        QVERIFY(first.waitForReady());
        stop(first, SIGKILL);
        QVERIFY(first.process.waitForFinished(kHangMs));

        // The next start opens at once, and puts back the contact the first was editing.
        ReadyProcess next(QStringLiteral(SUMMORA_SCENARIO), {"list"}, *m_home);
        QVERIFY(next.waitForReady());
        QCOMPARE(m_home->read("pagerfile.dzr").count("\"Ann\",\"5551212\",\"9115569\",\"1\""), 1);
        QVERIFY(!QFile::exists(m_home->file("edit.tmp")));
        QVERIFY(next.endBy("exit") >= 0);
        QCOMPARE(next.process.exitCode(), 0);
    }

    void twoStartedTogetherOnANewFolderSetItUpOnce()
    {
        QVERIFY(QDir(m_home->dir()).removeRecursively());
        ReadyProcess one(QStringLiteral(SUMMORA_PROGRAM), {}, *m_home);
        ReadyProcess other(QStringLiteral(SUMMORA_PROGRAM), {}, *m_home);
        // One of them ends at once, its window brought forward by the other, which runs on.
        QTRY_VERIFY_WITH_TIMEOUT(one.process.state() == QProcess::NotRunning ||
                                     other.process.state() == QProcess::NotRunning,
                                 kStartMs);
        ReadyProcess &ended = one.process.state() == QProcess::NotRunning ? one : other;
        ReadyProcess &running = &ended == &one ? other : one;
        QCOMPARE(ended.process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(ended.process.exitCode() == 0, qPrintable(ended.errors()));
        QTRY_COMPARE_WITH_TIMEOUT(
            QDir(m_home->dir()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            (QStringList{".summora.lock", "configure.dzr", "pagerfile.dzr", "primary.dzr"}),
            kStartMs);
        QCOMPARE(running.process.state(), QProcess::Running);
        QVERIFY(running.endBy("SIGTERM") >= 0);
        QVERIFY2(running.process.exitCode() == 0, qPrintable(running.errors()));
        QCOMPARE(m_home->read("configure.dzr"), QByteArray("\"10\",\"2\",\"ATDT\"\r\n"));
    }

    // Whatever else holds the folder's lock, the second start says who, touches nothing and
    // ends with status 1 once its box is closed (here by a signal, as a logout would).
    void whoeverHoldsTheFolderIsNamed_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("said");  // <folder>, <pid>
        QTest::newRow("a program that is not summora")
            << "flock"
            << "summora: The data folder <folder> is locked by another program, flock (process "
               "<pid>), not by Summora.\n";
        // A lock held through NFS on another machine: this one's /proc/locks shows no holder.
        QTest::newRow("summora on another machine")
            << "elsewhere"
            << "summora: Summora is already running for <folder> on otherhost (process 4242).\n";
    }

    void whoeverHoldsTheFolderIsNamed()
    {
        QFETCH(QString, holder);
        QFETCH(QString, said);
        const QString lockFile = m_home->file(".summora.lock");
        QProcess flock;
        QProcessEnvironment faults;
        if (holder == QLatin1String("flock")) {
            flock.start("flock", {"--exclusive", lockFile, "sleep", "60"});
            QVERIFY(flock.waitForStarted());
            QTRY_VERIFY(QFile::exists(lockFile) && lockHeld(lockFile));
            said.replace("<pid>", QString::number(flock.processId()));
        } else {
            m_home->write(".summora.lock", "otherhost 4242\n");
            faults = withFaults({}, {.lockFile = ".summora.lock", .lockError = EWOULDBLOCK});
        }
        said.replace("<folder>", m_home->dir());
        const QMap<QString, QByteArray> before = folderContents(*m_home);

        ReadyProcess second(QStringLiteral(SUMMORA_PROGRAM), {}, *m_home, faults);
        QString written;
        QTRY_VERIFY_WITH_TIMEOUT((written += second.errors()).contains(said), kStartMs);
        QVERIFY2(written.contains("start Summora again"), qPrintable(written));
        QVERIFY(second.endBy("SIGTERM") >= 0);
        QCOMPARE(second.process.exitCode(), 1);
        QCOMPARE(folderContents(*m_home), before);
        flock.kill();
        flock.waitForFinished();
    }

    // A lock the system refuses is that failure, named with the file, never "already running";
    // a file system that cannot lock at all is said to be one.
    void aRefusedLockIsSaidSo_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("said");
        QTest::newRow("no locks on this file system")
            << ENOLCK << "cannot be locked (No locks available): the file system";
        QTest::newRow("an input/output error") << EIO << "cannot be locked (Input/output error).";
    }

    void aRefusedLockIsSaidSo()
    {
        QFETCH(int, error);
        QFETCH(QString, said);
        ReadyProcess summora(QStringLiteral(SUMMORA_PROGRAM), {}, *m_home,
                             withFaults({}, {.lockFile = ".summora.lock", .lockError = error}));
        QString written;
        const QString lockFile = m_home->file(".summora.lock");
        QTRY_VERIFY_WITH_TIMEOUT((written += summora.errors()).contains(lockFile + ' ' + said),
                                 kStartMs);
        QVERIFY2(!written.contains("already running"), qPrintable(written));
        QVERIFY(summora.endBy("SIGTERM") >= 0);
        QCOMPARE(summora.process.exitCode(), 3);  // a fatal file problem
    }

private:
    // Whether another process holds the file's lock now.
    static bool lockHeld(const QString &path)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        ::close(fd);
        return held;
    }

    std::unique_ptr<DataHome> m_home;
};

QTEST_GUILESS_MAIN(TestInstanceGuard)
#include "tst_instance_guard.moc"
