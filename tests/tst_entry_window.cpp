// SPDX-License-Identifier: GPL-3.0-or-later
// The entry window through its real widgets: adding, editing, the primary-contact conflict, the
// checks on what is typed, and that no way of ending an edit loses the contact.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>
#include <csignal>

#include "entry_window.h"
#include "list_window.h"
#include "summora_program.h"
#include "test_support.h"

namespace {

// Contact lines as the file holds them: name, number, message and the primary flag, each in
// quotes. The line end is kept apart in kCrLf because the file does not have one after every
// record while an edit is open.
const QByteArray kAnn = "\"Ann\",\"111\",\"9\",\"0\"";
const QByteArray kBob = "\"Bob\",\"222\",\"8\",\"0\"";
const QByteArray kJoe = "\"Joe\",\"555\",\"7\",\"1\"";
const QByteArray kCrLf = "\r\n";

}  // namespace

// Most tests take a contact into the window with edit(), end the edit in some way, and then
// compare the exact bytes of the data files. An edit takes its contact out of pagerfile.dzr at
// once, and a save appends it at the end, which is why the expected order changes. Button names
// repeat between windows: Command1 and Command2 are Add and Edit in the list window, but OK and
// Cancel in the entry window.
class TestEntryWindow : public QObject, protected ProgramFixture {
    Q_OBJECT

private slots:
    // Runs before every test and every data row, so each starts from the same three contacts. The
    // files are written before the program starts, so that it finds them there.
    void init()
    {
        m_home = std::make_unique<DataHome>();
        m_home->write("pagerfile.dzr", kAnn + kCrLf + kBob + kCrLf + kJoe + kCrLf);
        // This has to agree with Joe's flag "1" in the contact file: he is the primary contact
        // that the conflict tests run into.
        m_home->write("primary.dzr", "\"Joe\",\"555\",\"7\"\r\n");
        QVERIFY(startProgram());
    }

    void cleanup() { endProgram(); }

    void addSavesANewContact()
    {
        QTest::mouseClick(m_list->Command1, Qt::LeftButton);
        Form1 *entry = m_list->entryWindow();
        QVERIFY(entry->isVisible());
        QCOMPARE(entry->Label1->text(), QStringLiteral("Pager Name:  (Example.. Joe Smith)"));
        QTest::keyClicks(entry->Text1, "Cy");
        QTest::keyClicks(entry->Text2, "0171234");
        QTest::keyClicks(entry->Text3, "42");
        QTest::mouseClick(entry->Command1, Qt::LeftButton);
        QVERIFY(!entry->isVisible());
        // The new record goes after the existing ones. Its last field is "0" because the primary
        // box was left unchecked.
        QCOMPARE(contacts(), kAnn + kCrLf + kBob + kCrLf + kJoe + kCrLf +
                                 "\"Cy\",\"0171234\",\"42\",\"0\"\r\n");
        QCOMPARE(listedNames(m_list).size(), 4);
        // The fields are emptied after a save, so the next Add does not begin with the old
        // contact.
        QVERIFY(entry->Text1->text().isEmpty());
    }

    void requiredFieldsQuestion()
    {
        QTest::mouseClick(m_list->Command1, Qt::LeftButton);
        Form1 *entry = m_list->entryWindow();
        QTest::keyClicks(entry->Text1, "Cy");

        // The answer is arranged before the click that raises the box. The returned object records
        // what the box showed, for the checks that follow.
        auto box = answerNextBox(QMessageBox::No);
        QTest::mouseClick(entry->Command1, Qt::LeftButton);
        QTRY_VERIFY(box->shown);
        QCOMPARE(box->title, QStringLiteral("Notice"));
        QCOMPARE(box->text, QStringLiteral("The Pager Name, Number and Numeric Message fields are "
                                           "required fields. Would you like to cancel this "
                                           "record entry?"));
        QCOMPARE(box->icon, QMessageBox::NoIcon);
        QCOMPARE(box->buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box->defaultButton, QMessageBox::Yes);
        // No means going on with the entry: the window stays open and keeps what was typed.
        QVERIFY(entry->isVisible());
        QCOMPARE(entry->Text1->text(), QStringLiteral("Cy"));

        box = answerNextBox(QMessageBox::Yes);
        QTest::mouseClick(entry->Command1, Qt::LeftButton);
        QTRY_VERIFY(box->shown);
        QVERIFY(!entry->isVisible());
        QVERIFY(entry->Text1->text().isEmpty());
        // Yes drops the entry, and the contact file is byte for byte what init() wrote.
        QCOMPARE(contacts(), kAnn + kCrLf + kBob + kCrLf + kJoe + kCrLf);
    }

    // Whatever had the focus when the window was last closed (its OK, after an Edit), the
    // window opens again in the Pager Name field, so that what is typed lands there.
    void everyOpeningStartsInThePagerName_data()
    {
        QTest::addColumn<QString>("closedBy");
        QTest::newRow("OK of an Edit") << "ok";
        QTest::newRow("Cancel of an Edit") << "cancel";
        QTest::newRow("the frame during an Edit") << "frame";
    }

    void everyOpeningStartsInThePagerName()
    {
        QFETCH(QString, closedBy);
        Form1 *entry = edit("Ann");
        QTRY_COMPARE(entry->focusWidget(), entry->Text1);
        // Leaves the focus on a button before the window closes. The frame case uses OK as well,
        // so it too starts from a focus that is not in the name field.
        QPushButton *button = closedBy == "cancel" ? entry->Command2 : entry->Command1;
        button->setFocus(Qt::TabFocusReason);
        QCOMPARE(entry->focusWidget(), button);
        if (closedBy == "frame")
            entry->close();
        else
            QTest::keyClick(button, Qt::Key_Space);
        QTRY_VERIFY(!entry->isVisible());

        QTest::mouseClick(m_list->Command1, Qt::LeftButton);
        QTRY_VERIFY(entry->isVisible());
        // focusWidget() gives the child that would have the focus in this window, so the check
        // does not depend on the window system making the window active.
        QCOMPARE(entry->focusWidget(), entry->Text1);
        // Typed into whatever has the focus, not into Text1 directly; the next line then shows
        // where the text landed.
        QTest::keyClicks(entry->focusWidget(), "Cy");
        QCOMPARE(entry->Text1->text(), QStringLiteral("Cy"));
    }

    void editUnchangedMovesTheContactLast()
    {
        Form1 *entry = edit("Ann");
        QCOMPARE(entry->Text2->text(), QStringLiteral("111"));
        QVERIFY(entry->editMark());
        // Ann is out of the file while she is being edited, and the rest is rewritten with no line
        // end between Bob and Joe, just one at the end. The mark checked above is set for as long
        // as this lasts.
        QCOMPARE(contacts(), kBob + kJoe + kCrLf);
        QTest::mouseClick(entry->Command1, Qt::LeftButton);
        QCOMPARE(contacts(), kBob + kJoe + kCrLf + kAnn + kCrLf);
        QVERIFY(!entry->editMark());
    }

    void doubleClickEdits()
    {
        // visualRect() is in viewport coordinates, which is why the mouse events go to the
        // viewport and not to the list itself.
        const QRect rect = m_list->List1->visualRect(listedContact(m_list, "Joe"));
        QTest::mouseClick(m_list->List1->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(m_list->List1->viewport(), Qt::LeftButton, {}, rect.center());
        Form1 *entry = m_list->entryWindow();
        QVERIFY(entry->isVisible());
        QCOMPARE(entry->Text1->text(), QStringLiteral("Joe"));
        QVERIFY(entry->Check1->isChecked());
    }

    void cancelDuringAnEditSavesTheFieldsAsTheyStand()
    {
        Form1 *entry = edit("Ann");
        entry->Text2->setText("999");
        // During an edit Cancel saves too: the number 999 set just above ends up in the file.
        QTest::mouseClick(entry->Command2, Qt::LeftButton);
        QVERIFY(!entry->isVisible());
        QCOMPARE(contacts(), kBob + kJoe + kCrLf + "\"Ann\",\"999\",\"9\",\"0\"\r\n");

        // After that save, Add then Cancel drops what was typed.
        QTest::mouseClick(m_list->Command1, Qt::LeftButton);
        // The save has ended the edit, so Cancel now has its plain meaning and Zed must not reach
        // the file.
        QTest::keyClicks(entry->Text1, "Zed");
        QTest::mouseClick(entry->Command2, Qt::LeftButton);
        QVERIFY(!contacts().contains("Zed"));
        QVERIFY(entry->Text1->text().isEmpty());
    }

    void uncheckingThePrimaryContactEmptiesThePrimaryFile()
    {
        Form1 *entry = edit("Joe");
        // Joe's flag is "1", so the box starts checked and this click clears it.
        QTest::mouseClick(entry->Check1, Qt::LeftButton);
        QVERIFY(!entry->Check1->isChecked());
        QTest::mouseClick(entry->Command1, Qt::LeftButton);
        // The primary file is still there, with nothing in it. A file that does not exist would
        // not compare equal, since read() gives "<missing>" for that.
        QCOMPARE(primary(), QByteArray());
        QVERIFY(contacts().endsWith("\"Joe\",\"555\",\"7\",\"0\"\r\n"));
    }

    void conflictNamesThePrimaryContact()
    {
        Form1 *entry = edit("Bob");
        QTest::mouseClick(entry->Check1, Qt::LeftButton);
        auto box = answerNextBox(QMessageBox::Ok);
        QTest::mouseClick(entry->Command1, Qt::LeftButton);
        QTRY_VERIFY(box->shown);
        QCOMPARE(box->text, QStringLiteral("Joe is already the primary contact. Edit Joe's "
                                           "record before making Bob the primary contact."));
        QCOMPARE(box->icon, QMessageBox::Information);
        QCOMPARE(box->title, QStringLiteral("Notice"));
        // The refusal also clears the box. That is what lets a second OK, further down, save Bob
        // as an ordinary contact.
        QVERIFY(!entry->Check1->isChecked());
        QVERIFY(entry->isVisible());
        // Nothing has been saved yet: Bob is still only in the window, and Joe remains the primary
        // contact.
        QCOMPARE(contacts(), kAnn + kJoe + kCrLf);
        QCOMPARE(primary(), QByteArray("\"Joe\",\"555\",\"7\"\r\n"));

        QTest::mouseClick(entry->Command1, Qt::LeftButton);
        QCOMPARE(contacts(), kAnn + kJoe + kCrLf + kBob + kCrLf);
    }

    // Every way an edit ends without a save puts the contact back as it was taken out.
    void noWayOfEndingAnEditLosesTheContact_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("Yes to the required-fields question") << "yes";
        QTest::newRow("close through the frame") << "frame";
        QTest::newRow("second Cancel after a conflict") << "conflict";
        QTest::newRow("second Cancel after No") << "no";
        QTest::newRow("Edit of another name") << "other";
        QTest::newRow("Exit") << "exit";
        QTest::newRow("list window's close box") << "close";
        QTest::newRow("SIGTERM") << "sigterm";
    }

    // Each ending starts from Bob taken out of the file and his number changed. Apart from
    // "other", which has its own checks, they all meet the same final ones: Bob is back last with
    // his old number 222, and the primary file is unchanged.
    void noWayOfEndingAnEditLosesTheContact()
    {
        QFETCH(QString, ending);
        Form1 *entry = edit("Bob");
        // An empty number brings up the required-fields question. In the other cases 77777 is a
        // valid change, which must not survive an ending that does not save.
        entry->Text2->setText(ending == "yes" || ending == "no" ? "" : "77777");
        if (ending == "yes") {
            auto box = answerNextBox(QMessageBox::Yes);
            QTest::mouseClick(entry->Command1, Qt::LeftButton);
            QTRY_VERIFY(box->shown);
        } else if (ending == "frame") {
            entry->close();
        } else if (ending == "conflict" || ending == "no") {
            // Checking the box makes Cancel's save run into the conflict with Joe. With "no", the
            // empty number stops it instead.
            if (ending == "conflict")
                QTest::mouseClick(entry->Check1, Qt::LeftButton);
            auto box = answerNextBox(ending == "no" ? QMessageBox::No : QMessageBox::Ok);
            QTest::mouseClick(entry->Command2, Qt::LeftButton);
            QTRY_VERIFY(box->shown);
            QVERIFY(entry->isVisible());
            // The first Cancel tried to save and was stopped. The second gives up and puts the
            // contact back as it was.
            QTest::mouseClick(entry->Command2, Qt::LeftButton);
            QVERIFY(!entry->isVisible());
        } else if (ending == "other") {
            // Edit is used while Bob is still in the window. He is put back first, and only then
            // is Ann taken out.
            QVERIFY(selectContact(m_list, "Ann"));
            QTest::mouseClick(m_list->Command2, Qt::LeftButton);
            QCOMPARE(entry->Text1->text(), QStringLiteral("Ann"));
            QTest::mouseClick(entry->Command1, Qt::LeftButton);
            // Bob's return gives Ann, Joe, Bob; taking Ann out leaves Joe and Bob, and her save
            // appends her. The final checks expect another order, hence the return.
            QCOMPARE(contacts(), kJoe + kBob + kCrLf + kAnn + kCrLf);
            return;
        } else {
            // The timer fires only once exec() below is running, so ended is already connected
            // when the program is told to end.
            QTimer::singleShot(0, this, [this, ending] {
                if (ending == "exit")
                    m_list->mnuExit->trigger();
                else if (ending == "close")
                    m_list->close();
                else
                    std::raise(SIGTERM);
            });
            // The status carried by ended becomes the return value of exec(), and 0 means a normal
            // end.
            connect(m_program.get(), &SummoraProgram::ended, qApp, &QCoreApplication::exit);
            QCOMPARE(QCoreApplication::exec(), 0);
        }
        QCOMPARE(contacts(), kAnn + kJoe + kCrLf + kBob + kCrLf);
        QCOMPARE(primary(), QByteArray("\"Joe\",\"555\",\"7\"\r\n"));
        QCOMPARE(listedNames(m_list).size(), 3);
    }

    void refusesWhatCannotBeStoredOrDialled_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        // The file puts each field in double quotes, so a quote inside a field could not be told
        // from the end of it.
        QTest::newRow("quote in the name") << "Joe \"JJ\""
                                           << "5551212"
                                           << "1"
                                           << "Pager Name";
        QTest::newRow("quote in the number") << "Cy"
                                             << "55\"5"
                                             << "1"
                                             << "Pager Number";
        QTest::newRow("dashes in the number") << "Cy"
                                              << "555-1212"
                                              << "1"
                                              << "Pager Number";
        // A lone space is not treated as an empty field: the box must name the "Pager Number",
        // words that the required-fields question does not contain.
        QTest::newRow("a space for a number") << "Cy"
                                              << " "
                                              << "1"
                                              << "Pager Number";
        QTest::newRow("33 digits") << "Cy" << QString(33, '1') << "1"
                                   << "Pager Number";
        QTest::newRow("letters in the message") << "Cy"
                                                << "5551212"
                                                << "9a"
                                                << "Numeric Message";
    }

    void refusesWhatCannotBeStoredOrDialled()
    {
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(QString, message);
        QFETCH(QString, field);
        QTest::mouseClick(m_list->Command1, Qt::LeftButton);
        Form1 *entry = m_list->entryWindow();
        entry->Text1->setText(name);
        entry->Text2->setText(number);
        entry->Text3->setText(message);
        auto box = answerNextBox(QMessageBox::Ok);
        QTest::mouseClick(entry->Command1, Qt::LeftButton);
        QTRY_VERIFY(box->shown);
        QCOMPARE(box->title, QStringLiteral("Notice"));
        QVERIFY2(box->text.contains(field), qPrintable(box->text));
        QVERIFY(entry->isVisible());
        // A refusal leaves the typed text as it was, so that it can be corrected.
        QCOMPARE(entry->Text1->text(), name);
        QCOMPARE(entry->Text2->text(), number);
        QCOMPARE(contacts(), kAnn + kCrLf + kBob + kCrLf + kJoe + kCrLf);
    }

    void aContactThatCannotBeWrittenStaysInTheWindow()
    {
        // The edit comes first: it has to take Ann out of a file that still works, so that the
        // window holds the only copy when the save fails.
        Form1 *entry = edit("Ann");
        // The contact file cannot be appended to (it has become a folder).
        QVERIFY(QFile::remove(m_home->file("pagerfile.dzr")));
        // A folder of the same name makes the file impossible to open for writing whatever the
        // user's rights, whereas removing write permission would not stop root.
        QVERIFY(QDir().mkdir(m_home->file("pagerfile.dzr")));
        auto box = answerNextBox(QMessageBox::Ok);
        QTest::mouseClick(entry->Command1, Qt::LeftButton);
        QTRY_VERIFY(box->shown);
        QVERIFY2(box->text.startsWith("The contact could not be saved"), qPrintable(box->text));
        QVERIFY(entry->isVisible());
        QCOMPARE(entry->Text1->text(), QStringLiteral("Ann"));

        // Once the file is back, OK saves it.
        QVERIFY(QDir().rmdir(m_home->file("pagerfile.dzr")));
        m_home->write("pagerfile.dzr", "");
        QTest::mouseClick(entry->Command1, Qt::LeftButton);
        QVERIFY(!entry->isVisible());
        // Just Ann, since the file was put back empty: saving appends the one contact and does not
        // write the others again from the list.
        QCOMPARE(contacts(), kAnn + kCrLf);
    }

    void digitsWithSurroundingSpacesAreAccepted()
    {
        QTest::mouseClick(m_list->Command1, Qt::LeftButton);
        Form1 *entry = m_list->entryWindow();
        entry->Text1->setText(" Cy ");
        entry->Text2->setText(" 5551212 ");
        entry->Text3->setText(QString(32, '9'));
        QTest::mouseClick(entry->Command1, Qt::LeftButton);
        QVERIFY(!entry->isVisible());
        // The spaces are stored as typed. Checking a number ignores them, but saving does not
        // strip them.
        QVERIFY(contacts().endsWith("\" Cy \",\" 5551212 \",\"" + QByteArray(32, '9') +
                                    "\",\"0\"\r\n"));
    }

    // No save may make a contact file the next start refuses: at the size limit an Add is
    // refused as a full disk is, and what was typed stays for another try.
    void anAddThatWouldPassTheSizeLimitIsRefused()
    {
        const qint64 limit = 16 * 1024 * 1024;
        const QByteArray before = kAnn + kCrLf + "\"Big";
        const QByteArray after = "\",\"1\",\"2\",\"0\"\r\n";
        // One contact whose name is padded with g until the file is 10 bytes short of 16777216.
        // The record for Cy takes 25 bytes with its line end, so it would pass the limit.
        const QByteArray full =
            before + QByteArray(limit - 10 - before.size() - after.size(), 'g') + after;
        QCOMPARE(full.size(), limit - 10);
        // Written while the program is already running, so the refusal has to come from the size
        // of the file at the time of the save.
        m_home->write("pagerfile.dzr", full);

        QTest::mouseClick(m_list->Command1, Qt::LeftButton);
        Form1 *entry = m_list->entryWindow();
        QTest::keyClicks(entry->Text1, "Cy");
        QTest::keyClicks(entry->Text2, "0171234");
        QTest::keyClicks(entry->Text3, "42");
        auto box = answerNextBox(QMessageBox::Ok);
        QTest::mouseClick(entry->Command1, Qt::LeftButton);
        QTRY_VERIFY(box->shown);
        QVERIFY2(
            box->text.contains(m_home->file("pagerfile.dzr") + " has reached its limit of 16 MiB"),
            qPrintable(box->text));
        QVERIFY(entry->isVisible());
        QCOMPARE(entry->Text1->text(), QStringLiteral("Cy"));
        // Nothing was appended, not even the 10 bytes that would still have fitted.
        QCOMPARE(contacts(), full);
        // The next start reads it.
        m_program.reset();
        SummoraProgram next;
        QVERIFY(next.start());
    }

private:
    // Selects the contact in the list and clicks Edit there, as a user would. It gives nullptr if
    // the name is not listed; the tests use names from init().
    Form1 *edit(const QString &name)
    {
        if (!selectContact(m_list, name))
            return nullptr;
        QTest::mouseClick(m_list->Command2, Qt::LeftButton);
        return m_list->entryWindow();
    }
    // The raw bytes on disk, not the program's own view of them, so order, quotes and line ends
    // are all compared.
    QByteArray contacts() const { return m_home->read("pagerfile.dzr"); }
    QByteArray primary() const { return m_home->read("primary.dzr"); }
};

QTEST_MAIN(TestEntryWindow)
#include "tst_entry_window.moc"
