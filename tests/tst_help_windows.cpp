// SPDX-License-Identifier: GPL-3.0-or-later
// The help windows and the splash window through their real widgets.
#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "config_window.h"
#include "entry_window.h"
#include "help_window.h"
#include "list_window.h"
#include "splash_window.h"
#include "summora_program.h"
#include "test_support.h"
#include "version.h"

namespace {

}  // namespace

// Drives the help windows and the splash with simulated clicks, keys and menu triggers, then
// checks what the widgets show. Each data row gets a new data home and a newly started program,
// and cleanup waits until the windows are gone so that none leaks into the next row's searches.
// The help tests share openHelp, which turns the row's opener into the clicks a user would make
// and then looks the window up by object name. The splash tests rely on the splash that is already
// up once the program has started.
class TestHelpWindows : public QObject, protected ProgramFixture {
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<DataHome>();
        QVERIFY(startProgram());
    }

    void cleanup()
    {
        endProgram();
        // Retries while events are processed, so windows whose deletion is deferred have time to
        // go.
        QTRY_VERIFY(windowsOf<QWidget>().isEmpty());
    }

    void helpKeepsEditsWhileHiddenAndStartsAfreshAfterAClose_data()
    {
        // The opener picks the branch in openHelp, the window is the object name searched for, and
        // the last column is a phrase only expected to occur somewhere in the text.
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("entry help") << "entry"
                                    << "Form4"
                                    << "summora-notify";
        QTest::newRow("configuration help") << "configuration"
                                            << "Form5"
                                            << "ttyUSB0";
        QTest::newRow("how to") << "howto"
                                << "Form6"
                                << "Auto Notify Mode";
    }

    void helpKeepsEditsWhileHiddenAndStartsAfreshAfterAClose()
    {
        QFETCH(QString, opener);
        QFETCH(QString, window);
        QFETCH(QString, mentions);
        HelpWindow *help = openHelp(opener, window);
        QVERIFY(help);
        const QString original = help->Text1->toPlainText();
        QVERIFY2(original.contains(mentions), qPrintable(original));

        // The note has to land at the very start, because startsWith looks for it there after the
        // window is reopened.
        help->Text1->moveCursor(QTextCursor::Start);
        QTest::keyClicks(help->Text1, "my note ");
        QTest::mouseClick(help->Command1, Qt::LeftButton);
        QVERIFY(!help->isVisible());
        // Compares pointers: OK only hides the window, so opening it again must give the same
        // object with its edited text.
        QCOMPARE(openHelp(opener, window), help);
        QVERIFY(help->Text1->toPlainText().startsWith("my note "));

        // The guarded pointer turns null when the window is destroyed. From here on the plain
        // pointer may dangle and must not be used.
        const QPointer<HelpWindow> closed = help;
        help->close();
        QTRY_VERIFY(!closed);
        HelpWindow *fresh = openHelp(opener, window);
        QVERIFY(fresh);
        // The text is compared, not the address, since a new window may be allocated where the old
        // one was.
        QCOMPARE(fresh->Text1->toPlainText(), original);
    }

    // The help windows and the entry window have a sizeable border; a help text grows with its
    // window, and its OK button stays below it.
    void sizeableWindowsCanBeResized_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("window");
        QTest::newRow("entry help") << "entry"
                                    << "Form4";
        QTest::newRow("configuration help") << "configuration"
                                            << "Form5";
        QTest::newRow("how to") << "howto"
                                << "Form6";
        QTest::newRow("entry window") << "entry"
                                      << "Form1";
    }

    void sizeableWindowsCanBeResized()
    {
        QFETCH(QString, opener);
        QFETCH(QString, window);
        // Form1 is the entry window, not a HelpWindow, so openHelp cannot return it and it is
        // opened directly below.
        QWidget *shown = window == "Form1" ? nullptr : openHelp(opener, window);
        if (window == "Form1") {
            QTest::mouseClick(m_list->Command1, Qt::LeftButton);
            shown = m_list->entryWindow();
        }
        QVERIFY(shown && shown->isVisible());
        const QSize before = shown->size();
        // A window of fixed size would have its maximum equal to its present size. The next check
        // makes the opening size the minimum, so the window can only grow.
        QVERIFY(shown->maximumSize().width() > before.width());
        QCOMPARE(shown->minimumSize(), before);

        // Null for the entry window, which skips the checks on the text and the OK button.
        auto *help = qobject_cast<HelpWindow *>(shown);
        const QRect text = help ? help->Text1->geometry() : QRect();
        shown->resize(before + QSize(120, 90));
        QCOMPARE(shown->size(), before + QSize(120, 90));
        if (help) {
            // The text takes up the whole growth: a text of 300 by 200 would become 420 by 290.
            QCOMPARE(help->Text1->size(), text.size() + QSize(120, 90));
            // QRect::bottom() is the last row inside the rectangle (top + height - 1), so a button
            // directly below the text passes and one overlapping it fails.
            QVERIFY(help->Command1->y() > help->Text1->geometry().bottom());
            QVERIFY(help->Command1->geometry().bottom() < shown->height());
        }
    }

    void splashAtStartDoesNotBlockTheListWindow()
    {
        QCOMPARE(windowsOf<frmSplash>().size(), 1);
        QVERIFY(!QApplication::activeModalWidget());
        QTest::mouseClick(m_list->Command1, Qt::LeftButton);
        QVERIFY(m_list->entryWindow()->isVisible());
        frmSplash *splash = windowsOf<frmSplash>().first();
        QCOMPARE(splash->lblVersion->text(), QStringLiteral("Version %1.%2.%3")
                                                 .arg(SUMMORA_VERSION_MAJOR)
                                                 .arg(SUMMORA_VERSION_MINOR)
                                                 .arg(SUMMORA_VERSION_PATCH));
        QCOMPARE(splash->lblPlatform->text(), QStringLiteral("Linux"));
        QVERIFY(!splash->imgLogo->pixmap().isNull());
    }

    void aboutBringsTheOneSplashForward()
    {
        // With the splash from the start still up, two more requests must leave a single window.
        m_list->mnuAbout->trigger();
        m_list->mnuAbout->trigger();
        QCOMPARE(windowsOf<frmSplash>().size(), 1);
    }

    void splashCloses_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Continue") << "continue" << true;
        QTest::newRow("a letter") << "key a" << true;
        QTest::newRow("Esc") << "key esc" << true;
        QTest::newRow("Enter") << "key enter" << true;
        QTest::newRow("an arrow key") << "key left" << false;
        QTest::newRow("a function key") << "key f1" << false;
        QTest::newRow("a click on the frame") << "click frame" << true;
        QTest::newRow("a click on a label") << "click label" << false;
        QTest::newRow("a click on the picture") << "click picture" << false;
    }

    void splashCloses()
    {
        QFETCH(QString, action);
        QFETCH(bool, closes);
        // value(0) gives null on an empty list, where first() would not be allowed. The guarded
        // pointer later shows whether the splash was destroyed.
        QPointer<frmSplash> splash = windowsOf<frmSplash>().value(0);
        QVERIFY(splash);
        // Actions found in this map are sent as keys; the others are told apart by name below.
        const std::map<QString, Qt::Key> keys{{"key a", Qt::Key_A},
                                              {"key esc", Qt::Key_Escape},
                                              {"key enter", Qt::Key_Return},
                                              {"key left", Qt::Key_Left},
                                              {"key f1", Qt::Key_F1}};
        if (action == "continue") {
            QTest::mouseClick(splash->Command1, Qt::LeftButton);
        } else if (keys.count(action)) {
            // The focus is on Continue: the window still sees the key first.
            QTest::keyClick(splash->Command1, keys.at(action));
        } else if (action == "click frame") {
            // An explicit point near the frame's corner; without one, QTest clicks the centre of
            // the widget.
            QTest::mouseClick(splash->Frame1, Qt::LeftButton, {}, QPoint(20, 20));
        } else if (action == "click label") {
            QTest::mouseClick(splash->lblProductName, Qt::LeftButton);
        } else {
            QTest::mouseClick(splash->imgLogo, Qt::LeftButton);
        }
        if (closes) {
            QTRY_VERIFY(!splash);
        } else {
            // Nothing signals that a window stays open, so events run for a moment to let a
            // wrongly triggered close take effect before the check.
            QTest::qWait(20);
            QVERIFY(splash && splash->isVisible());
        }
    }

private:
    // Clicks through to the help window as a user would and returns it, or null if none with that
    // object name is found, so callers check the result. The three help windows share one class,
    // and only the object name tells them apart. An opener other than "entry" or "configuration"
    // means the How To menu entry.
    HelpWindow *openHelp(const QString &opener, const QString &window)
    {
        if (opener == "entry") {
            QTest::mouseClick(m_list->Command1, Qt::LeftButton);
            QTest::mouseClick(m_list->entryWindow()->Command3, Qt::LeftButton);
        } else if (opener == "configuration") {
            QTest::mouseClick(m_list->Command5, Qt::LeftButton);
            QTest::mouseClick(windowsOf<Form3>().value(0)->Command3, Qt::LeftButton);
        } else {
            m_list->mnuHowTo->trigger();
        }
        for (HelpWindow *help : windowsOf<HelpWindow>()) {
            if (help->objectName() == window)
                return help;
        }
        return nullptr;
    }
};

QTEST_MAIN(TestHelpWindows)
#include "tst_help_windows.moc"
