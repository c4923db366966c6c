// SPDX-License-Identifier: GPL-3.0-or-later
// The main program's start and its list window, driven through the real widgets.
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>

#include "contact_store.h"
#include "data_directory.h"
#include "entry_window.h"
#include "list_window.h"
#include "summora_program.h"
#include "test_support.h"

namespace {

// The names the list shows in bold, checked against what a screen reader is told of each entry:
// "Auto Notify" exactly for those.
QStringList shownOnCall(const Form2 &form)
{
    QStringList bold;
    // The accessible tree is asked for the same rows as the model. It relies on the list's child
    // number being the row number, counted from 0.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(form.List1);
    // Without a screen reader (offscreen) no change of the list reaches its accessible cells:
    // they are made afresh for each look.
    const auto fresh = qScopeGuard(
        [list] { QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(list)); });
    const QAbstractItemModel *model = form.List1->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        const QString name = index.data().toString();
        const bool isBold = index.data(Qt::FontRole).value<QFont>().bold();
        const QString description = list->child(row)->text(QAccessible::Description);
        // The two sources must agree row by row. On the first mismatch the result is a single
        // sentence naming the row instead of the names, so the caller's QCOMPARE fails and prints
        // what differed.
        if (isBold != (description == QLatin1String("Auto Notify")))
            return {QStringLiteral("%1: bold %2, described as \"%3\"")
                        .arg(name)
                        .arg(isBold)
                        .arg(description)};
        if (isBold)
            bold.append(name);
    }
    return bold;
}

}  // namespace

// Each test gets its own data home and program from init(). A typical test writes the data files
// first, calls start(), presses the real buttons, then checks the list and sometimes the files.
// The order matters because the list is filled from what is on disk at the start. Tests that
// expect a message box arm answerNextBox() before the action that opens it.
class TestListWindow : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The home comes before the program, and the program is only constructed here. start() is
        // left to the test, so that it can still write or remove data files first.
        m_home = std::make_unique<DataHome>();
        m_program = std::make_unique<SummoraProgram>();
    }

    void cleanup()
    {
        // This is the reverse of init(): the program goes while the home it may have been using
        // still exists.
        m_program.reset();
        m_home.reset();
    }

    void firstRunCreatesTheDataDirectory()
    {
        QTemporaryDir empty;
        // The program object already exists at this point, so the test also requires start() to
        // look up the data folder when it is called. For a home of /tmp/x the expected folder is
        // /tmp/x/summdat.
        qputenv("XDG_DATA_HOME", empty.path().toUtf8());
        QVERIFY(m_program->start());
        QCOMPARE(DataDirectory::path(), empty.path() + "/summdat");
        QVERIFY(QFile::exists(empty.path() + "/summdat/pagerfile.dzr"));
        QVERIFY(QFile::exists(empty.path() + "/summdat/primary.dzr"));
        QVERIFY(QFile::exists(empty.path() + "/summdat/configure.dzr"));
        QVERIFY(m_program->listWindow()->isVisible());
        QCOMPARE(listedNames(m_program->listWindow()), QStringList());
    }

    void listsNamesSortedAsAPersonExpects()
    {
        // The names are stored as Cy, ann, Bob. Sorting by character code would give Bob, Cy, ann,
        // since capitals come before small letters; the expected ann, Bob, Cy needs a comparison
        // that ignores case.
        m_home->write("pagerfile.dzr",
                      "\"Cy\",\"1\",\"2\",\"0\"\r\n\"ann\",\"3\",\"4\",\"0\"\r\n"
                      "\"Bob\",\"5\",\"6\",\"1\"\r\n");
        QVERIFY(m_program->start());
        QCOMPARE(listedNames(m_program->listWindow()), (QStringList{"ann", "Bob", "Cy"}));
    }

    void controlsCarryTheirNames()
    {
        QVERIFY(m_program->start());
        Form2 *form = m_program->listWindow();
        QCOMPARE(form->windowTitle(), QStringLiteral("Summora"));
        const QList<std::pair<const char *, const char *>> buttons{{"Command1", "&Add"},
                                                                   {"Command2", "&Edit"},
                                                                   {"Command3", "&Delete"},
                                                                   {"Command4", "&Page"},
                                                                   {"Command5", "&Config"}};
        // The walk starts at the list and follows the focus chain from button to button, so the
        // table above fixes the Tab order as well as the captions. Reordering its rows changes
        // what is tested.
        QWidget *previous = form->findChild<QListView *>("List1");
        QVERIFY(previous);
        for (const auto &[name, caption] : buttons) {
            auto *button = form->findChild<QPushButton *>(name);
            QVERIFY2(button, name);
            QCOMPARE(button->text(), QString::fromLatin1(caption));
            QWidget *next = previous->nextInFocusChain();
            // A list view has child widgets of its own, such as its viewport, and these sit in the
            // focus chain too. They are stepped over so that the next widget compared is the one
            // after the whole control.
            while (previous->isAncestorOf(next))
                next = next->nextInFocusChain();
            QCOMPARE(next, button);
            previous = button;
        }
        QCOMPARE(form->findChild<QLabel *>("Label1")->text(), QStringLiteral("Pager List:"));
        for (const char *name : {"mnuHistory", "mnuExit", "mnuAbout", "mnuHowTo"})
            QVERIFY2(form->findChild<QAction *>(name), name);
    }

    // The contact summora-notify pages is shown in bold, through every change of the list.
    void theAutoNotifyContactIsShownInBold()
    {
        m_home->write("pagerfile.dzr",
                      "\"Ann\",\"1\",\"2\",\"0\"\r\n\"Bob\",\"5\",\"6\",\"1\"\r\n");
        // Both files name Bob at the start: his contact record ends in "1", and the primary file
        // repeats his first three fields.
        m_home->write("primary.dzr", "\"Bob\",\"5\",\"6\"\r\n");
        QVERIFY(m_program->start());
        Form2 *form = m_program->listWindow();
        Form1 *entry = form->entryWindow();
        QCOMPARE(shownOnCall(*form), QStringList{"Bob"});

        // Edit, unmarking: nobody is on call.
        QVERIFY(selectContact(form, "Bob"));
        QTest::mouseClick(form->Command2, Qt::LeftButton);
        // Edit must have loaded Bob's mark into the box. The click below toggles it, so without
        // this check a box that started unchecked would be marked instead of unmarked.
        QVERIFY(entry->Check1->isChecked());
        entry->Check1->click();
        QTest::mouseClick(entry->Command1, Qt::LeftButton);
        QCOMPARE(shownOnCall(*form), QStringList());

        // Add, marked.
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        // keyClicks adds to what a field already holds. Getting exactly "Cy" therefore also shows
        // that Add opens with empty fields, although the same entry window was just used to edit
        // Bob.
        QTest::keyClicks(entry->Text1, "Cy");
        QTest::keyClicks(entry->Text2, "7");
        QTest::keyClicks(entry->Text3, "8");
        entry->Check1->click();
        QTest::mouseClick(entry->Command1, Qt::LeftButton);
        QCOMPARE(shownOnCall(*form), QStringList{"Cy"});

        // Edit of another contact leaves the mark where it is.
        QVERIFY(selectContact(form, "Ann"));
        QTest::mouseClick(form->Command2, Qt::LeftButton);
        // setText replaces the old number, where keyClicks would have typed into it.
        entry->Text2->setText("11");
        QTest::mouseClick(entry->Command1, Qt::LeftButton);
        QCOMPARE(shownOnCall(*form), QStringList{"Cy"});

        // Delete of the marked contact.
        QVERIFY(selectContact(form, "Cy"));
        // No box is armed before this click: Delete is expected to act at once, without a
        // question.
        QTest::mouseClick(form->Command3, Qt::LeftButton);
        QCOMPARE(listedNames(form), (QStringList{"Ann", "Bob"}));
        QCOMPARE(shownOnCall(*form), QStringList());
    }

    void deleteClearsThePrimaryFileOnlyForThePrimaryContact()
    {
        m_home->write("pagerfile.dzr",
                      "\"Ann\",\"1\",\"2\",\"0\"\r\n\"Bob\",\"5\",\"6\",\"1\"\r\n");
        m_home->write("primary.dzr", "\"Bob\",\"5\",\"6\"\r\n");
        QVERIFY(m_program->start());
        Form2 *form = m_program->listWindow();

        QVERIFY(selectContact(form, "Ann"));
        QTest::mouseClick(form->Command3, Qt::LeftButton);
        QCOMPARE(listedNames(form), QStringList{"Bob"});
        // Deleting Ann must leave the primary file byte for byte as it was, because it names Bob.
        QCOMPARE(m_home->read("primary.dzr"), QByteArray("\"Bob\",\"5\",\"6\"\r\n"));

        QVERIFY(selectContact(form, "Bob"));
        QTest::mouseClick(form->Command3, Qt::LeftButton);
        QCOMPARE(listedNames(form), QStringList());
        // Deleting the last contact, who is also the primary one, leaves both files without
        // content. QByteArray() equals any byte array of length zero, so the comparison looks at
        // content alone.
        QCOMPARE(m_home->read("primary.dzr"), QByteArray());
        QCOMPARE(m_home->read("pagerfile.dzr"), QByteArray());
    }

    void aDeleteThatFailsLeavesThePrimaryContact()
    {
        m_home->write("pagerfile.dzr", "\"Bob\",\"5\",\"6\",\"1\"\r\n");
        m_home->write("primary.dzr", "\"Bob\",\"5\",\"6\"\r\n");
        QVERIFY(m_program->start());
        Form2 *form = m_program->listWindow();
        QVERIFY(selectContact(form, "Bob"));
        // Edited by hand meanwhile: the last record is cut short, so nothing can be rewritten.
        m_home->write("pagerfile.dzr", "\"Bob\",\"5\",\"6\",\"1\"\r\n\"Cy\",\"7\"\r\n");
        // The answer is armed before the click, as the box may open while the click is still being
        // handled.
        auto box = answerNextBox(QMessageBox::Ok);
        QTest::mouseClick(form->Command3, Qt::LeftButton);
        QTRY_VERIFY(box->shown);
        QCOMPARE(m_program->exitStatus(), 3);
        // This would fail if Delete cleared the primary file before rewriting the contacts: Bob
        // would stay in the list file but no longer be the primary contact. Both files must keep
        // their bytes, including the incomplete record.
        QCOMPARE(m_home->read("primary.dzr"), QByteArray("\"Bob\",\"5\",\"6\"\r\n"));
        QCOMPARE(m_home->read("pagerfile.dzr"),
                 QByteArray("\"Bob\",\"5\",\"6\",\"1\"\r\n\"Cy\",\"7\"\r\n"));
    }

    // After a save or a Delete the list is filled anew, as at start: nothing is selected, so no
    // command falls on whichever name has moved into the row that was selected.
    void aReloadLeavesNothingSelected()
    {
        m_home->write("pagerfile.dzr",
                      "\"Ann\",\"1\",\"2\",\"0\"\r\n\"Bob\",\"3\",\"4\",\"0\"\r\n"
                      "\"Cy\",\"5\",\"6\",\"0\"\r\n");
        QVERIFY(m_program->start());
        Form2 *form = m_program->listWindow();
        Form1 *entry = form->entryWindow();
        QVERIFY(selectContact(form, "Bob"));
        QTest::mouseClick(form->Command2, Qt::LeftButton);
        // Bob is in row 1 of Ann, Bob, Cy. Renamed to Aaron he sorts into row 0 and Ann moves into
        // row 1. A selection kept by row number would now be on Ann, and the Delete below would
        // remove her.
        entry->Text1->setText("Aaron");
        QTest::mouseClick(entry->Command1, Qt::LeftButton);
        QCOMPARE(listedNames(form), (QStringList{"Aaron", "Ann", "Cy"}));
        // No selection is reported as a null string, which isNull() tells apart from an empty
        // name.
        QVERIFY(form->selectedName().isNull());
        QTest::mouseClick(form->Command3, Qt::LeftButton);
        QCOMPARE(listedNames(form), (QStringList{"Aaron", "Ann", "Cy"}));

        QVERIFY(selectContact(form, "Aaron"));
        QTest::mouseClick(form->Command3, Qt::LeftButton);
        QCOMPARE(listedNames(form), (QStringList{"Ann", "Cy"}));
        QVERIFY(form->selectedName().isNull());
        QTest::mouseClick(form->Command3, Qt::LeftButton);
        // The names are loaded through a new ContactStore rather than taken from the widget, so a
        // record removed without the list showing it would be noticed.
        QCOMPARE(ContactStore().loadNames().names, (QStringList{"Ann", "Cy"}));
    }

    // From the name clicked.
    void theKeyboardWalksTheList_data()
    {
        // Every row starts on ann in the sorted list ann, Bob, Cy. End goes to Cy and Up from
        // there to Bob, while a letter that matches no name leaves ann selected.
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("selected");
        QTest::newRow("Down") << QList<int>{Qt::Key_Down} << "Bob";
        QTest::newRow("End") << QList<int>{Qt::Key_End} << "Cy";
        QTest::newRow("End, then Up") << QList<int>{Qt::Key_End, Qt::Key_Up} << "Bob";
        QTest::newRow("End, then Home") << QList<int>{Qt::Key_End, Qt::Key_Home} << "ann";
        // QTest sends the small letter b for Key_B when Shift is not given, so finding Bob shows
        // that the search ignores case.
        QTest::newRow("a name's first letter, whatever its case") << QList<int>{Qt::Key_B} << "Bob";
        QTest::newRow("a letter no name begins with") << QList<int>{Qt::Key_Z} << "ann";
    }

    void theKeyboardWalksTheList()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, selected);
        m_home->write("pagerfile.dzr",
                      "\"Cy\",\"1\",\"2\",\"0\"\r\n\"ann\",\"3\",\"4\",\"0\"\r\n"
                      "\"Bob\",\"5\",\"6\",\"0\"\r\n");
        QVERIFY(m_program->start());
        Form2 *form = m_program->listWindow();
        QVERIFY(selectContact(form, "ann"));
        // The keys go to the list one after another. No row types two letters: an item view joins
        // letters typed in quick succession into one search text.
        for (int key : keys)
            QTest::keyClick(form->List1, Qt::Key(key));
        QCOMPARE(form->selectedName(), selected);
    }

    void deleteWithNothingSelectedChangesNoRecord()
    {
        m_home->write("pagerfile.dzr",
                      "\"Ann\",\"1\",\"2\",\"0\"\r\n\"Bob\",\"5\",\"6\",\"1\"\r\n");
        QVERIFY(m_program->start());
        Form2 *form = m_program->listWindow();
        QTest::mouseClick(form->Command3, Qt::LeftButton);
        QCOMPARE(listedNames(form), (QStringList{"Ann", "Bob"}));
        QCOMPARE(m_home->read("pagerfile.dzr"),
                 QByteArray("\"Ann\",\"1\",\"2\",\"0\"\"Bob\",\"5\",\"6\",\"1\"\r\n"));
    }

    void editWithNothingSelectedSaysSo()
    {
        QVERIFY(m_program->start());
        auto box = answerNextBox(QMessageBox::Ok);
        QTest::mouseClick(m_program->listWindow()->Command2, Qt::LeftButton);
        QTRY_VERIFY(box->shown);
        QCOMPARE(box->title, QStringLiteral("Notice"));
        QCOMPARE(box->text, QStringLiteral("You must first select a record to edit."));
        QCOMPARE(box->icon, QMessageBox::Information);
    }

    void missingDataFileEndsTheProgram_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("contents");
        // "<delete>" is a marker for the test function, which removes the file instead of writing
        // these bytes. The other row is a real file whose only record stops after two fields.
        QTest::newRow("missing contact file") << "pagerfile.dzr" << QByteArray("<delete>");
        QTest::newRow("short last record") << "pagerfile.dzr" << QByteArray("\"Ann\",\"1\"\r\n");
    }

    void missingDataFileEndsTheProgram()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, contents);
        if (contents == "<delete>")
            QFile::remove(m_home->file(file));
        else
            m_home->write(file, contents);
        auto box = answerNextBox(QMessageBox::Ok);
        // start() itself must report the failure by returning false, and the box has to name the
        // full path of the file at fault. Exit status 3 is the one a failed Delete also gives.
        QVERIFY(!m_program->start());
        QTRY_VERIFY(box->shown);
        QVERIFY2(box->text.contains(m_home->file(file)), qPrintable(box->text));
        QCOMPARE(m_program->exitStatus(), 3);
    }

    void withoutADisplayItSaysSoInOneLine()
    {
        // The program runs as a separate process. section('/', 0, -2) drops the last part of the
        // path, so /tmp/x/summdat becomes /tmp/x, the folder above the data folder.
        const ProgramRun summora =
            runWithoutDisplay(QStringLiteral(SUMMORA_PROGRAM), m_home->dir().section('/', 0, -2));
        QCOMPARE(summora.status, 1);
        // Exactly one newline is allowed, so extra lines of error output fail the test even when
        // the expected sentence is among them.
        QVERIFY2(
            summora.errors.contains("needs a graphical display") && summora.errors.count('\n') == 1,
            qPrintable(summora.errors));
    }

    void exitEndsTheProgram()
    {
        QVERIFY(m_program->start());
        // The timer cannot fire before exec() runs the event loop, so the connection made on the
        // next line is in place when Exit is triggered. exec() then returns the status that ended
        // carries.
        QTimer::singleShot(0, m_program->listWindow()->mnuExit, &QAction::trigger);
        connect(m_program.get(), &SummoraProgram::ended, qApp, &QCoreApplication::exit);
        QCOMPARE(QCoreApplication::exec(), 0);
    }

private:
    std::unique_ptr<DataHome> m_home;
    // Declared after m_home, so that it is also destroyed first if cleanup() has not run.
    std::unique_ptr<SummoraProgram> m_program;
};

// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(TestListWindow)
#include "tst_list_window.moc"
