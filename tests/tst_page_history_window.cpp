// SPDX-License-Identifier: GPL-3.0-or-later
// The Page History window, opened from the list window's File menu, through its real widgets.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <ctime>

#include "list_window.h"
#include "page_history_window.h"
#include "summora_program.h"
#include "test_support.h"

namespace {

// Three pages as the programs write them, oldest first, and a record of a later version.
const QByteArray kHistory =
    "\"2026-01-15T03:04:05+01:00\",\"summora\",\"Joe Smith\",\"5551212\",\"9115569\","
    "\"paged\",\"\"\r\n"
    "\"2026-01-15T03:10:00+01:00\",\"summora-notify\",\"Joe Smith\",\"5551212\",\"9115569\","
    "\"busy\",\"Paging Joe Smith failed: the modem answered BUSY.\"\r\n"
    "\"2026-01-15T03:20:00+01:00\",\"summora-notify\",\"\",\"\",\"\",\"nothing-to-page\","
    "\"No contact is marked for Auto Notify.\"\r\n"
    "\"2026-01-16T12:00:00+00:00\",\"pager-gateway\",\"Ann\",\"1\",\"2\",\"queued\",\"\"\r\n";

// Each row as "time | from | name | number | outcome | reason".
QStringList rows(const PageHistoryWindow &window)
{
    // One string stands for one row, with its cells joined by " | ", so a whole table can be
    // compared in a single QCOMPARE. An empty last cell still leaves its separator, which is why
    // rows without a reason end in "| ".
    QStringList texts;
    for (int i = 0; i < window.Records->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = window.Records->topLevelItem(i);
        QStringList columns;
        for (int c = 0; c < PageHistoryWindow::kColumns; ++c)
            columns.append(item->text(c));
        texts.append(columns.join(" | "));
    }
    return texts;
}

}  // namespace

// Each test writes pagelog.dzr into its own data folder, opens the window through open() and
// checks the widgets against the file. The order matters, because the window reads the file as it
// is opened: what is written later shows up at the next opening.
class TestPageHistoryWindow : public QObject, protected ProgramFixture {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Times are shown in the user's zone and locale: here UTC and German.
        qputenv("TZ", "UTC");
        ::tzset();
        // The German locale gives dates as day.month.year, the form the expected rows are written
        // in.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // QtTest runs this before each test row, so no row sees a file or a window left by the one
    // before. If the program does not start, the QVERIFY here keeps the test itself from running.
    void init()
    {
        m_home = std::make_unique<DataHome>();
        QVERIFY(startProgram());
    }

    void cleanup() { endProgram(); }

    void listsEveryPageNewestFirst()
    {
        m_home->write("pagelog.dzr", kHistory);
        QCOMPARE(m_list->mnuHistory->text(), QStringLiteral("Page &History"));
        QCOMPARE(m_list->mnuFile->actions().first(), m_list->mnuHistory);
        PageHistoryWindow *window = open();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Page History"));
        // The file is oldest first and the table newest first. Times are converted from the
        // record's offset: 03:04:05+01:00 is shown as 02:04:05 UTC. The page message, such as
        // 9115569, has no column. Words unknown to this version, here "pager-gateway" and
        // "queued", are shown as they stand.
        QCOMPARE(rows(*window),
                 (QStringList{
                     "16.01.2026 12:00:00 UTC | pager-gateway | Ann | 1 | queued | ",
                     "15.01.2026 02:20:00 UTC | Auto Notify |  |  | No Auto Notify contact | No "
                     "contact is marked for Auto Notify.",
                     "15.01.2026 02:10:00 UTC | Auto Notify | Joe Smith | 5551212 | Line busy | "
                     "Paging Joe Smith failed: the modem answered BUSY.",
                     "15.01.2026 02:04:05 UTC | Summora | Joe Smith | 5551212 | Paged | ",
                 }));
        // A record with unknown words still counts as a record, so nothing is reported for this
        // file.
        QVERIFY(window->Problem->isHidden());

        // Sizeable, and nothing in it can be edited.
        QVERIFY(window->minimumSize() != window->maximumSize());
        QCOMPARE(window->Records->editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    // Each opening reads the file afresh: summora-notify may have paged meanwhile.
    void eachOpeningReadsTheFileAfresh()
    {
        PageHistoryWindow *window = open();
        QCOMPARE(window->Records->topLevelItemCount(), 0);
        m_home->write("pagelog.dzr", kHistory);
        // Choosing the menu item while the window is open gives the same window again, with its
        // list refreshed from the file.
        QCOMPARE(open(), window);
        QCOMPARE(window->Records->topLevelItemCount(), 4);

        QTest::mouseClick(window->CloseButton, Qt::LeftButton);
        // Closing may need the event loop to finish, so this waits until no window is found. After
        // that the old pointer must not be used, and the lines below ask findWindow() again.
        QTRY_VERIFY(!findWindow());
        QVERIFY(open());
        QApplication::setActiveWindow(findWindow());
        QTest::keyClick(findWindow(), Qt::Key_Escape);
        QTRY_VERIFY(!findWindow());
    }

    void saysWhatItCannotList_data()
    {
        QTest::addColumn<QByteArray>("history");  // <folder>: a folder in the file's place
        QTest::addColumn<int>("listed");
        QTest::addColumn<QString>("says");
        // The added line has three fields, too few for a record: the four lines before it are
        // listed and the fifth is counted in the message.
        QTest::newRow("a line cut short")
            << kHistory + "\"2026-01-17T00:00:00+00:00\",\"summora\",\"Bob\"\r\n"
            << 4 << "One line of <file> holds no page record and is not listed.";
        QTest::newRow("a folder in its place") << QByteArray("<folder>") << 0
                                               << "The page history cannot be read. The data "
                                                  "file <file> is a folder, not a data file.";
    }

    void saysWhatItCannotList()
    {
        QFETCH(QByteArray, history);
        QFETCH(int, listed);
        QFETCH(QString, says);
        // The path is put in here and not in the data function, because QtTest calls that function
        // before init() has made the folder for the row.
        says.replace("<file>", m_home->file("pagelog.dzr"));
        if (history == "<folder>")
            QVERIFY(QDir().mkdir(m_home->file("pagelog.dzr")));
        else
            m_home->write("pagelog.dzr", history);
        PageHistoryWindow *window = open();
        QCOMPARE(window->Records->topLevelItemCount(), listed);
        QVERIFY(window->Problem->isVisible());
        // Only the start is compared, so the label may go on with further text.
        QVERIFY2(window->Problem->text().startsWith(says), qPrintable(window->Problem->text()));
    }

private:
    // File, then Page History, as a person chooses it.
    PageHistoryWindow *open()
    {
        m_list->mnuHistory->trigger();
        PageHistoryWindow *window = findWindow();
        // A window that exists but is hidden counts as not opened, so callers get null for it just
        // as when there is none.
        return window && window->isVisible() ? window : nullptr;
    }

    static PageHistoryWindow *findWindow()
    {
        return windowsOf<PageHistoryWindow>(false).value(0, nullptr);
    }
};

QTEST_MAIN(TestPageHistoryWindow)
#include "tst_page_history_window.moc"
