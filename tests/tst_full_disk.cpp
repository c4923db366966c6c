// SPDX-License-Identifier: GPL-3.0-or-later
// Saving on a full disk, through the real windows: every save reports the file and the system's
// reason, every data file keeps its old bytes, and what was being saved stays in its window.
//
// The disk is a small tmpfs filled to the last byte when the test may mount one (as root);
// otherwise the write error comes from a file-size limit, which the kernel enforces the same way
// (a short write, then an error).
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <csignal>

#include "config_window.h"
#include "contact_store.h"
#include "data_directory.h"
#include "entry_window.h"
#include "list_window.h"
#include "modem_sim_fixture.h"
#include "page_log.h"
#include "summora_program.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

constexpr int kContacts = 302;
// Room left on the disk's last page of the contact file: less than one record, so an append
// starts and is cut short.
constexpr qint64 kRoomForPartOfARecord = 10;

// The files of the data folder, byte for byte.
QMap<QString, QByteArray> snapshot()
{
    QMap<QString, QByteArray> files;
    const QDir dir(DataDirectory::path());
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>");
    }
    return files;
}

// A page history of one record that ends a few bytes short of a page boundary, so that the next
// record starts to be written and is cut short.
QByteArray historyNearlyFillingItsPage()
{
    const qint64 page = ::sysconf(_SC_PAGESIZE);
    const auto line = [](const QString &name) {
        return PageLog::line(PageLog::record(PageLog::Source::Summora, {name, "555", "7"},
                                             PageLog::Outcome::Paged, {}))
                   .toUtf8() +
               "\r\n";
    };
    const qint64 used = line("Joe").size() % page;
    const qint64 padding = (2 * page - kRoomForPartOfARecord - used) % page;
    return line("Joe" + QString(padding, u'e'));
}

}  // namespace

class TestFullDisk : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_home.emplace();
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_home->path()).constData(), "tmpfs", 0,
                            "size=256k,mode=0700") == 0;
        qputenv("XDG_DATA_HOME", m_home->path().toUtf8());
        QVERIFY(!DataDirectory::createIfMissing());

        // A contact file of the usual size, ending a few bytes short of a page boundary.
        QByteArray contacts = "\"Ann\",\"111\",\"9\",\"0\"\r\n\"Bob\",\"222\",\"8\",\"0\"\r\n";
        for (int i = 0; i < kContacts - 3; ++i)  // besides Ann, Bob and Zoe
            contacts += QStringLiteral("\"Contact %1\",\"555%1\",\"42\",\"0\"\r\n")
                            .arg(i, 4, 10, QLatin1Char('0'))
                            .toUtf8();
        const qint64 page = ::sysconf(_SC_PAGESIZE);
        const QByteArray last = "\",\"777\",\"7\",\"0\"\r\n";
        const qint64 used = (contacts.size() + 4 + last.size()) % page;
        const qint64 padding = (2 * page - kRoomForPartOfARecord - used) % page;
        contacts += "\"Zoe" + QByteArray(padding, 'e') + last;
        QCOMPARE(contacts.size() % page, page - kRoomForPartOfARecord);
        QVERIFY(writeFile(DataDirectory::file(DataDirectory::kContactFile), contacts));
        QVERIFY(writeFile(DataDirectory::file(DataDirectory::kPrimaryFile),
                          "\"Joe\",\"555\",\"7\"\r\n"));
        QVERIFY(
            writeFile(DataDirectory::file(DataDirectory::kConfigFile), "\"6\",\"3\",\"ATDP\"\r\n"));

        m_program = std::make_unique<SummoraProgram>();
        QVERIFY(m_program->start());
        m_list = m_program->listWindow();
        listNoMachinePorts(m_list);
    }

    void cleanup()
    {
        emptyTheDisk();
        m_program.reset();
        if (m_mounted)
            ::umount2(QFile::encodeName(m_home->path()).constData(), MNT_DETACH);
        m_home.reset();
    }

    void eachSaveKeepsEveryFile_data()
    {
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("file");  // the file the message names
        QTest::newRow("Add") << "add"
                             << "pagerfile.dzr";
        QTest::newRow("Edit, then OK") << "edit"
                                       << "edit.tmp";
        QTest::newRow("Delete") << "delete"
                                << "pagerfile.dzr";
        // Delete rewrites the contact file even with nothing selected.
        QTest::newRow("Delete with nothing selected") << "delete nothing"
                                                      << "pagerfile.dzr";
        QTest::newRow("Config, then OK") << "config"
                                         << "configure.dzr";
    }

    void eachSaveKeepsEveryFile()
    {
        QFETCH(QString, save);
        QFETCH(QString, file);
        Form1 *entry = m_list->entryWindow();
        Form3 *config = nullptr;
        if (save == "add") {
            QTest::mouseClick(m_list->Command1, Qt::LeftButton);
            QTest::keyClicks(entry->Text1, "Zed");
            QTest::keyClicks(entry->Text2, "5550001");
            QTest::keyClicks(entry->Text3, "12");
        } else if (save == "edit") {
            QVERIFY(selectContact(m_list, "Ann"));
            QTest::mouseClick(m_list->Command2, Qt::LeftButton);
            entry->Text2->setText("1112");
        } else if (save == "delete") {
            QVERIFY(selectContact(m_list, "Bob"));
        } else if (save == "delete nothing") {
            m_list->List1->clearSelection();
        } else {
            QTest::mouseClick(m_list->Command5, Qt::LeftButton);
            config = shownWindow<Form3>();
            QVERIFY(config);
            config->Combo2->setEditText("12");
        }

        const QMap<QString, QByteArray> before = snapshot();
        fillTheDisk(save == "add" ? before.value("pagerfile.dzr").size() : 0);
        auto box = answerNextBox(QMessageBox::Ok);
        if (save == "add" || save == "edit")
            QTest::mouseClick(entry->Command1, Qt::LeftButton);
        else if (save.startsWith("delete"))
            QTest::mouseClick(m_list->Command3, Qt::LeftButton);
        else
            QTest::mouseClick(config->Command1, Qt::LeftButton);
        QTRY_VERIFY(box->shown);
        if (save == "delete nothing") {
            QVERIFY2(box->text.startsWith("No contact was selected, and the contact file could "
                                          "not be rewritten: "),
                     qPrintable(box->text));
        }
        QCOMPARE(box->title, QStringLiteral("Notice"));
        QVERIFY2(
            box->text.contains(DataDirectory::path() + '/' + file) && box->text.contains(m_reason),
            qPrintable(box->text));
        QCOMPARE(snapshot(), before);
        QCOMPARE(m_program->exitStatus(), 0);

        // What was being saved is still there, and goes through once the disk has room.
        emptyTheDisk();
        if (save == "add" || save == "edit") {
            QVERIFY(entry->isVisible());
            QCOMPARE(entry->Text1->text(), save == "add" ? "Zed" : "Ann");
            QTest::mouseClick(entry->Command1, Qt::LeftButton);
            QVERIFY(!entry->isVisible());
            QVERIFY(contacts().endsWith(save == "add" ? "\"Zed\",\"5550001\",\"12\",\"0\"\r\n"
                                                      : "\"Ann\",\"1112\",\"9\",\"0\"\r\n"));
            QCOMPARE(ContactStore().loadNames().names.size(), kContacts + (save == "add" ? 1 : 0));
        } else if (save == "delete nothing") {
            QTest::mouseClick(m_list->Command3, Qt::LeftButton);
            QCOMPARE(ContactStore().loadNames().names.size(), kContacts);
        } else if (save == "delete") {
            QVERIFY(listedContact(m_list, "Bob").isValid());
            QTest::mouseClick(m_list->Command3, Qt::LeftButton);
            QVERIFY(!listedNames(m_list).contains("Bob"));
        } else {
            QVERIFY(config->isVisible());
            QTest::mouseClick(config->Command1, Qt::LeftButton);
            QVERIFY(!config->isVisible());
            QCOMPARE(snapshot().value("configure.dzr"), QByteArray("\"12\",\"3\",\"ATDP\"\r\n"));
        }
    }

    // A page made while the disk fills: it goes out whole, nothing more is shown, and the
    // history, which cannot take its record, is left as it was; one line says why.
    void aPageFromTheWindowGoesOutUnrecorded()
    {
        ModemSimFixture modem;
        QVERIFY(modem.start({"--ok-delay", "10"}));
        QVERIFY(writeFile(DataDirectory::file(DataDirectory::kConfigFile),
                          configuration("1", modem.devicePath())));
        const QByteArray history = historyNearlyFillingItsPage();
        QVERIFY(writeFile(DataDirectory::file(DataDirectory::kPageLog), history));
        m_list->setPageCallTimings({200ms, 20ms, 0ms});
        QVERIFY(selectContact(m_list, "Ann"));
        QSignalSpy notRecorded(m_list, &Form2::pageLogProblem);
        StandardErrorCapture errors;
        QTest::mouseClick(m_list->Command4, Qt::LeftButton);
        QTRY_COMPARE(modem.commands(), QStringList{"ATDT 111;"});
        // page.tmp is written; the record is not yet. (A file-size limit leaves room for the
        // port's lock file and the lines on standard error.)
        fillTheDisk(history.size() - kRoomForPartOfARecord);

        QTRY_VERIFY(!m_list->dialerWindow());
        QTRY_COMPARE(modem.commands(), (QStringList{"ATDT 111;", "ATDT 9#;", "ATH"}));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(m_program->exitStatus(), 0);
        QCOMPARE(notRecorded.size(), 1);
        QCOMPARE(errors.text().count('\n'), 1);
        QVERIFY2(errors.text().contains(DataDirectory::file(DataDirectory::kPageLog) +
                                        " cannot be written (" + m_reason + ")"),
                 qPrintable(errors.text()));
        QCOMPARE(snapshot().value("pagelog.dzr"), history);
    }

    // summora-notify started on a full disk pages, ends with the page's status, and says in one
    // line that the page is missing from the history.
    void anAlertOnAFullDiskGoesOutUnrecorded()
    {
        ModemSimFixture modem;
        QVERIFY(modem.start({"--ok-delay", "10"}));
        QVERIFY(writeFile(DataDirectory::file(DataDirectory::kConfigFile),
                          configuration("0", modem.devicePath())));
        const QByteArray history = historyNearlyFillingItsPage();
        QVERIFY(writeFile(DataDirectory::file(DataDirectory::kPageLog), history));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(name);
        QProcess notify;
        notify.setProcessEnvironment(env);
        // A file-size limit is inherited by the program started now.
        fillTheDisk(history.size() - kRoomForPartOfARecord);
        notify.start(QStringLiteral(SUMMORA_NOTIFY), {});
        QVERIFY(notify.waitForStarted());
        emptyTheDiskLater();
        QVERIFY(notify.waitForFinished(30000));
        const QString errors = QString::fromUtf8(notify.readAllStandardError());
        QCOMPARE(notify.exitCode(), 0);
        QTRY_COMPARE(modem.commands(), (QStringList{"ATDT 555;", "ATDT 7#;", "ATH"}));
        QCOMPARE(errors.count('\n'), 1);
        QVERIFY2(errors.startsWith("summora-notify: This page is missing from the page history: "),
                 qPrintable(errors));
        QVERIFY2(errors.contains(m_reason), qPrintable(errors));
        QCOMPARE(snapshot().value("pagelog.dzr"), history);
    }

private:
    // The limit stays for the program already started; the disk stays full for it.
    void emptyTheDiskLater()
    {
        if (m_limited)
            ::setrlimit(RLIMIT_FSIZE, &m_sizeLimit);
        m_limited = false;
    }

    // Leaves no room at all: on the tmpfs, a filler takes every free page (the contact file's
    // last page keeps its few free bytes); otherwise no file may grow beyond appendLimit bytes.
    void fillTheDisk(qint64 appendLimit)
    {
        if (m_mounted) {
            QFile filler(m_home->path() + "/filler");
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size()) {
            }
            m_reason = qt_error_string(ENOSPC);
            return;
        }
        std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &m_sizeLimit), 0);
        rlimit limit = m_sizeLimit;
        limit.rlim_cur = rlim_t(appendLimit > 0 ? appendLimit + kRoomForPartOfARecord : 5);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        m_limited = true;
        m_reason = qt_error_string(EFBIG);
    }

    void emptyTheDisk()
    {
        if (m_mounted)
            QFile::remove(m_home->path() + "/filler");
        if (m_limited)
            ::setrlimit(RLIMIT_FSIZE, &m_sizeLimit);
        m_limited = false;
    }

    QByteArray contacts() const { return snapshot().value("pagerfile.dzr"); }

    std::optional<QTemporaryDir> m_home;
    bool m_mounted = false;
    bool m_limited = false;
    rlimit m_sizeLimit{};
    QString m_reason;
    std::unique_ptr<SummoraProgram> m_program;
    Form2 *m_list = nullptr;
};

QTEST_MAIN(TestFullDisk)
#include "tst_full_disk.moc"
