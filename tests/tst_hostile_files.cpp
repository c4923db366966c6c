// SPDX-License-Identifier: GPL-3.0-or-later
// Both programs given the data files a person, another program or a disk may leave: blank
// lines are read as nothing, and anything but a regular data file of sensible size, or a data
// folder that others may change, is reported with its path and what it is, at once.
#include <sys/stat.h>

#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

#include "config_window.h"
#include "contact_store.h"
#include "data_files.h"
#include "entry_window.h"
#include "list_window.h"
#include "modem_sim_fixture.h"
#include "page_history_window.h"
#include "page_log.h"
#include "summora_program.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

// One record followed by an empty line and a line of spaces only. A reader that took either line
// for a record would find one without a name or number.
const QByteArray kJoe = "\"Joe\",\"5551212\",\"9115569\"\r\n\r\n  \r\n";
// No such device exists, so a page by either program fails at opening the port. That failure shows
// that the data files before it were read and accepted.
const QString kNoSuchPort = QStringLiteral("ttyNOSUCH7");

}  // namespace

// Every row starts from a new data home with blank-padded files, and putInPlace then swaps one of
// them for the hostile thing. summora-notify runs as a process of its own and is judged by exit
// status and standard error, while summora runs inside the test and is judged by its windows and
// boxes.
class TestHostileFiles : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row, so no row sees what an earlier one did to the data
    // folder. The files already carry blank lines, which is why the kind "blank" needs no further
    // change.
    void init()
    {
        m_home = std::make_unique<DataHome>();
        m_home->write("pagerfile.dzr", "\"Joe\",\"5551212\",\"9115569\",\"1\"\r\n\r\n");
        m_home->write("primary.dzr", kJoe);
        m_home->write("configure.dzr", "\"0\",\"" + kNoSuchPort.toUtf8() + "\",\"ATDT\"\r\n \r\n");
    }

    void cleanup() { m_home.reset(); }

    void bothPrograms_data()
    {
        // The key that putInPlace branches on. A kind ending in "link" without a branch of its own
        // also names the folder that its target is moved to.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");  // what the message says after the path; empty: fine
        QTest::newRow("blank lines after the records") << "blank" << QString();
        QTest::newRow("FIFO") << "fifo"
                              << "is a named pipe (FIFO)";
        QTest::newRow("folder") << "folder"
                                << "is a folder";
        QTest::newRow("link to /dev/zero") << "zero"
                                           << "is a character device";
        QTest::newRow("17 MB file") << "large"
                                    << "is larger than 16 MiB";
        // Here the folder is at fault and not a file, so both programs are expected to name the
        // folder's path in the message.
        QTest::newRow("data folder others may change") << "0777"
                                                       << "can be changed by other users";
        // A data file may live elsewhere behind a link, but only where nobody else can change it.
        QTest::newRow("link to a file in a folder of the user's") << "own link" << QString();
        QTest::newRow("link into a folder others may change") << "open link"
                                                              << "is a link to";
        QTest::newRow("link to another user's file") << "foreign link"
                                                     << "is a link to";
        // Another user could write whom summora-notify dials into it.
        QTest::newRow("link to a file others may change") << "writable link"
                                                          << "is a link to";
        QTest::newRow("link that leads nowhere") << "dangling link"
                                                 << "is a link to";
        QTest::newRow("link that leads back to itself") << "loop link"
                                                        << "is a link that leads back to itself";
    }

    // The hostile thing stands in for the file each program reads first: summora's contact
    // file, summora-notify's primary file.
    void bothPrograms()
    {
        QFETCH(QString, kind);
        QFETCH(QString, says);
        // Changing a file's owner takes root, so this is settled before any file has been moved.
        if (kind == "foreign link" && ::geteuid() != 0)
            SUMMORA_SKIP_UNLESS_CI("only root can give a file away");
        // Both files are replaced before either program runs, so one row covers both programs. For
        // "0777" the second pass merely sets the same folder mode again.
        for (const QString name : {"primary.dzr", "pagerfile.dzr"})
            putInPlace(kind, m_home->file(name));
        // A failed QVERIFY inside putInPlace returns from that helper only. Without this check the
        // programs would run on a half-prepared folder and report misleading failures.
        if (QTest::currentTestFailed())
            return;
        const QString folderOrFile = kind == "0777" ? m_home->dir() : m_home->file("primary.dzr");

        // The section call drops the last part of the data folder's path, so /a/b/c becomes /a/b:
        // the program is given the parent and finds its own folder below it.
        const ProgramRun run =
            runWithoutDisplay(QStringLiteral(SUMMORA_NOTIFY), m_home->dir().section('/', 0, -2));
        if (says.isEmpty()) {
            // Read whole: the page was tried, and failed only on the missing port.
            QCOMPARE(run.status, 1);
            QVERIFY2(run.errors.contains("Comm Port " + kNoSuchPort), qPrintable(run.errors));
        } else {
            // Status 3 stands for data that was refused, as against status 1 for a page that was
            // tried and failed. The path and the wording are checked as one string, so the right
            // words about the wrong file do not pass.
            QCOMPARE(run.status, 3);
            QVERIFY2(run.errors.contains(folderOrFile + ' ' + says), qPrintable(run.errors));
        }

        SummoraProgram program;
        if (says.isEmpty()) {
            QVERIFY(program.start());
            QCOMPARE(listedNames(program.listWindow()).size(), 1);
        } else {
            // Set up before start(), because nothing else in the test would press OK on a box that
            // comes up on the way.
            auto box = answerNextBox(QMessageBox::Ok);
            QVERIFY(!program.start());
            QTRY_VERIFY(box->shown);
            // summora stops at the contact file, whereas summora-notify above stopped at the
            // primary file, so the expected path differs although both files were replaced.
            const QString path = kind == "0777" ? m_home->dir() : m_home->file("pagerfile.dzr");
            QVERIFY2(box->text.contains(path + ' ' + says), qPrintable(box->text));
            QCOMPARE(program.exitStatus(), 3);
        }
    }

    void pageHistory_data()
    {
        QTest::addColumn<QString>("kind");
        // Writing and reading have a column each because a file that is too large is described
        // differently: the writer says that the limit is reached and what to do, the reader only
        // that the file is too large. In the other rows the two texts agree.
        QTest::addColumn<QString>("writeSays");  // after the path; empty: the record is written
        QTest::addColumn<QString>("readSays");
        QTest::newRow("blank lines after the records") << "blank" << QString() << QString();
        QTest::newRow("FIFO") << "fifo"
                              << "is a named pipe (FIFO)"
                              << "is a named pipe (FIFO)";
        QTest::newRow("folder") << "folder"
                                << "is a folder"
                                << "is a folder";
        QTest::newRow("link to /dev/zero") << "zero"
                                           << "is a character device"
                                           << "is a character device";
        QTest::newRow("17 MB file") << "large"
                                    << "has reached its limit of 16 MiB. Move it away"
                                    << "is larger than 16 MiB";
        QTest::newRow("link to a file in a folder of the user's")
            << "own link" << QString() << QString();
        QTest::newRow("link into a folder others may change") << "open link"
                                                              << "is a link to"
                                                              << "is a link to";
        QTest::newRow("link to another user's file") << "foreign link"
                                                     << "is a link to"
                                                     << "is a link to";
        QTest::newRow("link to a file others may change") << "writable link"
                                                          << "is a link to"
                                                          << "is a link to";
        QTest::newRow("link that leads nowhere") << "dangling link"
                                                 << "is a link to"
                                                 << "is a link to";
    }

    // The same things in the page history's place change no page and end no program: each
    // program pages as before, and one line says why the record is missing; the Page History
    // window says why it lists nothing. What is there is left as it was.
    void pageHistory()
    {
        QFETCH(QString, kind);
        QFETCH(QString, writeSays);
        QFETCH(QString, readSays);
        if (kind == "foreign link" && ::geteuid() != 0)
            SUMMORA_SKIP_UNLESS_CI("only root can give a file away");
        const QString path = m_home->file("pagelog.dzr");
        const QByteArray earlier =
            "\"2026-01-15T03:04:05+01:00\",\"summora\",\"Joe\",\"5551212\",\"9115569\","
            "\"paged\",\"\"\r\n\r\n  \r\n";
        // The file has to exist before putInPlace is called: most kinds either move it to the far
        // end of a link or insist that removing it succeeds.
        m_home->write("pagelog.dzr", earlier);
        putInPlace(kind, path);
        if (QTest::currentTestFailed())
            return;
        // Takes a fingerprint of what stands at the path, to be compared before and after each
        // program. The order of the conditions matters: isFile() comes before open(), since
        // opening a FIFO would block and reading /dev/zero would never end, and the size check
        // keeps the 17 MB file out of memory. That file is compared by its size alone.
        const auto state = [&] {
            const QFileInfo info(path);
            QFile file(info.canonicalFilePath());
            const QByteArray bytes =
                info.isFile() && info.size() < 1000 && file.open(QIODevice::ReadOnly)
                    ? file.readAll()
                    : QByteArray();
            return QStringList{QString::number(info.isSymLink()), QString::number(info.isDir()),
                               QString::number(info.size()), QString::fromUtf8(bytes)};
        };
        const QStringList before = state();
        // Counted only where the history can be read. Where it is refused, the count is not used
        // below.
        const int recordsBefore = writeSays.isEmpty() ? PageLog::read().records.size() : 0;

        // The primary file is intact in this test, so the status must be the missing port's 1 in
        // every row. A history that cannot be written must not turn it into another status.
        const ProgramRun run =
            runWithoutDisplay(QStringLiteral(SUMMORA_NOTIFY), m_home->dir().section('/', 0, -2));
        QCOMPARE(run.status, 1);
        QVERIFY2(run.errors.startsWith("summora-notify: Comm Port " + kNoSuchPort),
                 qPrintable(run.errors));
        // The port's failure takes the first line. A history that takes the record adds nothing to
        // it, and one that does not adds exactly one line, which section('\n', 1) picks out by
        // skipping the first.
        if (writeSays.isEmpty()) {
            QCOMPARE(run.errors.count('\n'), 1);
            QCOMPARE(PageLog::read().records.size(), recordsBefore + 1);
        } else {
            QCOMPARE(run.errors.count('\n'), 2);
            QVERIFY2(run.errors.section('\n', 1).contains(path + ' ' + writeSays),
                     qPrintable(run.errors));
            // The size is part of the comparison, so even one record added to the file that is
            // over its limit would show.
            QCOMPARE(state(), before);
        }

        SummoraProgram program;
        // Unlike a hostile contact file, a hostile history must not keep summora from starting.
        QVERIFY(program.start());
        Form2 *list = program.listWindow();
        list->mnuHistory->trigger();
        // value(0, nullptr) yields null when no such window exists, so the next line fails the
        // test instead of an index running out of range.
        PageHistoryWindow *history = windowsOf<PageHistoryWindow>(false).value(0, nullptr);
        QVERIFY(history);
        if (readSays.isEmpty()) {
            QVERIFY(history->Problem->isHidden());
            // One more than before, because summora-notify's page was recorded although it failed
            // on the port.
            QCOMPARE(history->Records->topLevelItemCount(), recordsBefore + 1);
        } else {
            // isVisible() holds only if the windows around the label are shown too, so this also
            // proves that the history window came up.
            QVERIFY(history->Problem->isVisible());
            QVERIFY2(history->Problem->text().contains(path + ' ' + readSays),
                     qPrintable(history->Problem->text()));
        }

        // A page from the window: the port's box as ever, and the history's one line.
        list->List1->setCurrentIndex(list->List1->model()->index(0, 0));
        // The spy and the capture start after summora-notify's run and just before the click, so
        // they count only what this one page causes.
        QSignalSpy notRecorded(list, &Form2::pageLogProblem);
        StandardErrorCapture errors;
        auto box = answerNextBox(QMessageBox::Ok);
        QTest::mouseClick(list->Command4, Qt::LeftButton);
        QTRY_VERIFY(box->shown);
        QVERIFY2(box->text.startsWith("Comm Port " + kNoSuchPort), qPrintable(box->text));
        // The counts below are taken once the dialer window is gone, when the call is over.
        QTRY_VERIFY(!list->dialerWindow());
        QCOMPARE(notRecorded.size(), writeSays.isEmpty() ? 0 : 1);
        QCOMPARE(errors.text().count('\n'), writeSays.isEmpty() ? 0 : 1);
        // Neither the failed port nor the missing record may change the status that summora will
        // end with.
        QCOMPARE(program.exitStatus(), 0);
        if (!writeSays.isEmpty())
            QCOMPARE(state(), before);
    }

    // Every file of the data folder, as a link that leads nowhere, is written through by no
    // operation: each says so, and nothing appears where the link points.
    void nothingIsWrittenThroughALinkThatLeadsNowhere_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("edit.tmp, by Edit") << "edit.tmp";
        QTest::newRow("delete.tmp, by Delete") << "delete.tmp";
        QTest::newRow("page.tmp, by Page") << "page.tmp";
        QTest::newRow("pagelog.dzr, by a page's record") << "pagelog.dzr";
        QTest::newRow("configure.dzr, by OK in Config") << "configure.dzr";
    }

    void nothingIsWrittenThroughALinkThatLeadsNowhere()
    {
        QFETCH(QString, file);
        // Gives the contact file an Ann, since the operations below ask for her by name.
        m_home->writeAnnOnCall();
        const QString path = m_home->file(file);
        // The result is not checked because only some of these files exist at this point: init
        // wrote configure.dzr, but not edit.tmp. Whatever is there has to go, as a link cannot be
        // made over an existing name.
        QFile::remove(path);
        const QString target = m_elsewhere.filePath("nowhere/" + file);
        // The target's folder is created but not the target itself. A plain open for writing
        // through the link would therefore succeed and create the file, so only a deliberate
        // refusal passes this test.
        QVERIFY(QDir().mkpath(QFileInfo(target).path()));
        QVERIFY(QFile::link(target, path));

        ContactStore store;
        std::optional<FileProblem> problem;
        if (file == "edit.tmp")
            problem = store.takeOut("Ann").problem;
        else if (file == "delete.tmp")
            problem = store.remove("Ann").problem;
        else if (file == "page.tmp")
            problem = store.writePageRequest("Ann");
        else if (file == "pagelog.dzr")
            problem = PageLog::append(PageLog::record(PageLog::Source::Summora, {"Ann", "1", "2"},
                                                      PageLog::Outcome::Paged, {}))
                          .notWritten;
        else
            problem = DataFiles::writeConfiguration({"10", "2", "ATDT"});
        QVERIFY(problem);
        // The kind of problem is checked besides the wording, so that another write error that
        // happens to name the same path does not pass.
        QVERIFY(problem->is<FileProblem::DanglingLink>());
        QVERIFY2(describe(problem).contains(path + " is a link to " + target +
                                            ", which does not "
                                            "exist"),
                 qPrintable(describe(problem)));
        QVERIFY(!QFileInfo::exists(target));
        // A write that renames a new file over the path would leave the target absent too, but
        // would replace the link. This line catches that.
        QVERIFY(QFileInfo(path).isSymLink());
    }

    // A data folder on a read-only mount (a kiosk's home): summora starts, lists and pages
    // through the modem, and changes nothing. What it cannot do is said once, at the start,
    // with the command that mends it; Add, Edit, Delete and Config say why they do nothing.
    void aReadOnlyFolderIsListedAndPaged_data()
    {
        QTest::addColumn<bool>("editUnderWay");
        QTest::newRow("nothing under way") << false;
        QTest::newRow("an edit under way when summora last ended") << true;
    }

    void aReadOnlyFolderIsListedAndPaged()
    {
        QFETCH(bool, editUnderWay);
        m_home->writeAnnOnCall();
        ModemSimFixture sim;
        QVERIFY(sim.start());
        // The configuration and any recovery file have to be written before the mount below, after
        // which the folder takes no changes.
        m_home->write("configure.dzr", configuration("0", sim.devicePath()));
        // What an interrupted edit leaves behind: Cy is taken out of the list and held only in
        // this file.
        if (editUnderWay)
            m_home->write("edit.tmp", "\"Cy\",\"5553333\",\"42\",\"0\"\r\n");
        Mounts mounts;
        if (!mounts.mountReadOnly(m_home->dir()))
            SUMMORA_SKIP_UNLESS_CI(mounts.reason());
        // Hidden files are included, so that a lock file or another dot file appearing in the
        // folder would count as a change.
        const auto contents = [&] {
            QStringList files;
            for (const QString &entry : QDir(m_home->dir()).entryList(QDir::Files | QDir::Hidden))
                files << entry + ": " + QString::fromUtf8(m_home->read(entry));
            return files;
        };
        const QStringList before = contents();

        // Held by pointer so that this program can be ended in the middle of the test, before the
        // next one starts on the same folder.
        auto program = std::make_unique<SummoraProgram>();
        auto told = answerNextBox(QMessageBox::Ok);
        QVERIFY(program->start());
        QTRY_VERIFY(told->shown);
        QVERIFY2(told->text.startsWith("The data folder " + m_home->dir() +
                                       " is on a file system mounted read-only: Summora shows "
                                       "the pager list and pages"),
                 qPrintable(told->text));
        QCOMPARE(told->text.contains("An edit or a delete that was under way"), editUnderWay);
        Form2 *list = program->listWindow();
        listNoMachinePorts(list);
        // The count is the same in both rows: with an edit under way, Cy would make three if the
        // record were put back, which a read-only folder does not allow.
        QCOMPARE(listedNames(list).size(), 2);

        // With a contact selected, Edit and Delete have something to work on, so their refusal can
        // only come from the mount.
        QVERIFY(selectContact(list, "Ann"));
        for (QPushButton *button :
             {list->Command1, list->Command2, list->Command3, list->Command5}) {
            // Each click needs a new answer set up before it, because one answer serves one box.
            auto refused = answerNextBox(QMessageBox::Ok);
            QTest::mouseClick(button, Qt::LeftButton);
            QTRY_VERIFY(refused->shown);
            QCOMPARE(refused->text, "The data folder " + m_home->dir() +
                                        " is mounted read-only, so Summora cannot change its "
                                        "contacts or settings.");
        }
        QVERIFY(!shownWindow<Form1>());
        QVERIFY(!shownWindow<Form3>());

        // Page pages, with no page request and no record, and no line about either.
        list->setPageCallTimings({20ms, 20ms, 0ms});
        StandardErrorCapture errors;
        QTest::mouseClick(list->Command4, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(sim.commands().contains("ATDT 9115569#;"), kStartMs);
        QTRY_VERIFY_WITH_TIMEOUT(!list->dialerWindow(), kStartMs);
        // An unwritable history elsewhere costs one line per page. Here the box at the start has
        // already said it, so a page stays silent.
        QCOMPARE(errors.text(), QString());
        QCOMPARE(contents(), before);
        program.reset();

        // Its advice followed as written, the next start writes again (its lock's line).
        const QString command = told->text.section(":\n", -1);
        QCOMPARE(
            runToEnd("/bin/sh", {"-c", command}, QProcessEnvironment::systemEnvironment()).status,
            0);
        SummoraProgram next;
        // Only the row with an edit under way expects a box: with the folder writable again, the
        // start can finish the recovery that it had to leave before.
        const auto recovered = editUnderWay ? answerNextBox(QMessageBox::Ok) : nullptr;
        QVERIFY(next.start());
        if (recovered)
            QTRY_VERIFY(recovered->text.startsWith("Cy's record was put back"));
        // The program runs inside the test, so the lock must hold the test's own process id.
        // Finding it there shows that the folder takes writes again.
        QVERIFY(m_home->read(".summora.lock").contains(' ' + QByteArray::number(::getpid())));
    }

    // A recovery file whose record has no name holds no contact that can be listed: the start
    // puts nothing back, keeps the file, and says what to do.
    void aRecoveryWithoutANameIsNotPutBack()
    {
        m_home->writeAnnOnCall();
        // Kept to show that the contact file is the same byte for byte after the start, not merely
        // that it lists as many names.
        const QByteArray contacts = m_home->read("pagerfile.dzr");
        m_home->write("edit.tmp", "\"\",\"5553333\",\"42\",\"0\"\r\n");
        SummoraProgram program;
        auto box = answerNextBox(QMessageBox::Ok);
        QVERIFY(program.start());
        QTRY_VERIFY(box->shown);
        QVERIFY2(box->text.contains(m_home->file("edit.tmp") + " holds a contact without a name"),
                 qPrintable(box->text));
        // The path is quoted for the shell and the command comes last, with nothing after it that
        // would be copied along.
        QVERIFY2(box->text.endsWith("rm '" + m_home->file("edit.tmp") + "'"),
                 qPrintable(box->text));
        QCOMPARE(m_home->read("pagerfile.dzr"), contacts);
        QCOMPARE(listedNames(program.listWindow()).size(), 2);
        QVERIFY(QFile::exists(m_home->file("edit.tmp")));
    }

private:
    // Replaces the file at path with the thing that kind names. The two links without a usable
    // target are handled first, since the general link branch would match their names as well.
    // QFile::rename does not overwrite, and m_elsewhere outlives the rows, so a kind and a file
    // name may be paired only once in a run.
    void putInPlace(const QString &kind, const QString &path)
    {
        const QByteArray name = QFile::encodeName(path);
        if (kind == "loop link") {
            // Two links that point at each other: path leads to other and other back to path, so
            // following them never arrives at a file.
            const QString other = m_elsewhere.filePath(QFileInfo(path).fileName());
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::link(other, path));
            QVERIFY(QFile::link(path, other));
            return;
        }
        if (kind == "dangling link") {
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::link(m_elsewhere.filePath("nothing-here"), path));
            return;
        }
        if (kind.endsWith("link")) {
            const QString folderPath = m_elsewhere.filePath(kind);
            QVERIFY(QDir().mkpath(folderPath));
            const QString target = folderPath + '/' + QFileInfo(path).fileName();
            QVERIFY(QFile::rename(path, target));
            QVERIFY(QFile::link(target, path));
            const QByteArray folder = QFile::encodeName(folderPath);
            // Each kind differs from "own link" in a single property, so that a refusal has one
            // possible cause. Mode 01777 lets anyone add files to the folder, as in /tmp, while
            // 0755 leaves that to the owner. The explicit chmod makes the mode independent of the
            // umask.
            QCOMPARE(::chmod(folder.constData(), kind == "open link" ? 01777 : 0755), 0);
            // Any id but the user's own would do. Root runs this row, and 4321 is not root's id.
            if (kind == "foreign link")
                QCOMPARE(::chown(QFile::encodeName(target).constData(), 4321, 4321), 0);
            if (kind == "writable link")
                QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0666), 0);
            return;
        }
        if (kind != "blank" && kind != "0777")
            QVERIFY(QFile::remove(path));
        if (kind == "fifo") {
            // Nobody ever writes to this FIFO, so a program that simply opened it for reading
            // would hang instead of reporting it.
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == "zero") {
            QVERIFY(QFile::link("/dev/zero", path));
        } else if (kind == "large") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 17,000,000 bytes is just above 16 MiB, which is 16,777,216. Resizing sets the length
            // without writing any data.
            QVERIFY(file.resize(17 * 1000 * 1000));
        } else if (kind == "0777") {
            // The mode goes on the folder that holds the file, and the file itself stays as it
            // was.
            QVERIFY(QFile::setPermissions(
                QFileInfo(path).path(),
                QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther |
                    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup));
        }
    }

    std::unique_ptr<DataHome> m_home;
    // Shared by all rows, unlike m_home. The name "nothing-here" must not be created in it, or the
    // dangling links would lead somewhere.
    QTemporaryDir m_elsewhere;  // where a linked data file may lead
};

QTEST_MAIN(TestHostileFiles)
#include "tst_hostile_files.moc"
