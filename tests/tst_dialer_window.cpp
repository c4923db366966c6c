// SPDX-License-Identifier: GPL-3.0-or-later
// The Page command and the dialer window through the real widgets, against the modem simulator.
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "dialer_window.h"
#include "list_window.h"
#include "modem_port.h"
#include "modem_sim_fixture.h"
#include "page_history_window.h"
#include "page_log.h"
#include "summora_program.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

const QStringList kNormalCall{"ATDT 5551212;", "ATDT 9115569#;", "ATH"};

// The page history, newest first: source, name, number, message, outcome and reason of each.
QStringList history()
{
    QStringList records;
    for (const PageLog::Record &r : PageLog::read().records)
        records.append(
            QStringList{r.sourceText, r.name, r.number, r.message, r.outcomeText, r.reason}.join(
                u'|'));
    return records;
}

QString joe(const QString &outcome, const QString &reason = {})
{
    return "summora|Joe Smith|5551212|9115569|" + outcome + '|' + reason;
}

}  // namespace

class TestDialerWindow : public QObject, protected ProgramFixture {
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<DataHome>();
        m_home->write("pagerfile.dzr", "\"Joe Smith\",\"5551212\",\"9115569\",\"0\"\r\n");
        m_modem = std::make_unique<ModemSimFixture>();
    }

    void cleanup()
    {
        m_program.reset();
        m_modem.reset();
        m_home.reset();
    }

    void normalPage()
    {
        start({"--ok-delay", "30"});
        QTest::mouseClick(m_list->Command4, Qt::LeftButton);
        Form7 *dialer = m_list->dialerWindow();
        QVERIFY(dialer);
        QVERIFY(dialer->isVisible());
        QCOMPARE(dialer->Label1->text(), QStringLiteral("Dialing Joe Smith at 5551212."));
        QVERIFY(dialer->CancelButton->isEnabled());
        QVERIFY(dialer->DialButton->isHidden());
        QVERIFY(dialer->QuitButton->isHidden());
        QCOMPARE(m_home->read("page.tmp"), QByteArray("\"Joe Smith\",\"5551212\",\"9115569\"\r\n"));
        // One page at a time.
        QVERIFY(!m_list->Command4->isEnabled());

        QTRY_VERIFY(!m_list->dialerWindow());
        QTRY_COMPARE(m_modem->commands(), kNormalCall);  // the hang-up may still be on its way
        QCOMPARE(m_home->read("page.tmp"), QByteArray("<missing>"));
        QVERIFY(m_list->Command4->isEnabled());
        QCOMPARE(history(), QStringList{joe("paged")});
    }

    void nothingSelected()
    {
        start({});
        m_list->List1->clearSelection();
        auto box = answerNextBox(QMessageBox::Ok);
        QTest::mouseClick(m_list->Command4, Qt::LeftButton);
        QTRY_VERIFY(box->shown);
        QCOMPARE(box->text, QStringLiteral("You must first select a person to page."));
        QCOMPARE(box->title, QStringLiteral("Notice"));
        QCOMPARE(box->icon, QMessageBox::Information);
        QVERIFY(!m_list->dialerWindow());
        QCOMPARE(m_home->read("page.tmp"), QByteArray("<missing>"));
    }

    // Cancel (or the frame's close box) before the modem answers: the window goes at once, the
    // line is hung up, and the page request goes when the call has waited out its end.
    void cancelBeforeTheModemAnswers_data()
    {
        QTest::addColumn<bool>("throughTheFrame");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }

    void cancelBeforeTheModemAnswers()
    {
        QFETCH(bool, throughTheFrame);
        start({"--silent"}, 300ms);
        QTest::mouseClick(m_list->Command4, Qt::LeftButton);
        QPointer<Form7> dialer = m_list->dialerWindow();
        QTRY_COMPARE(m_modem->commands(), QStringList{"ATDT 5551212;"});
        if (throughTheFrame)
            dialer->close();
        else
            QTest::mouseClick(dialer->CancelButton, Qt::LeftButton);
        QVERIFY(!dialer->isVisible());
        QVERIFY(dialer);
        QCOMPARE(m_home->read("page.tmp").left(4), QByteArray("\"Joe"));
        QTRY_COMPARE(m_modem->commands(), (QStringList{"ATDT 5551212;", "ATH"}));
        QTRY_VERIFY(!dialer);
        QCOMPARE(m_home->read("page.tmp"), QByteArray("<missing>"));
        QCOMPARE(m_modem->commands(), (QStringList{"ATDT 5551212;", "ATH"}));
        QCOMPARE(history(), QStringList{joe("cancelled")});
    }

    // Cancel after the modem's OK, while the pager delay runs: the port is closed then, and
    // the message never reaches the line, so the page is not recorded as made.
    void cancelDuringThePagerDelayIsNoPage()
    {
        start({"--ok-delay", "10", "--log-results"}, 20ms, {}, 400ms);
        QTest::mouseClick(m_list->Command4, Qt::LeftButton);
        QPointer<Form7> dialer = m_list->dialerWindow();
        QTRY_VERIFY(m_modem->resultLog().size() == 1);
        QTest::qWait(50);
        QTest::mouseClick(dialer->CancelButton, Qt::LeftButton);
        QTRY_VERIFY(!dialer);
        QCOMPARE(m_modem->commands(), (QStringList{"ATDT 5551212;", "ATH"}));
        QCOMPARE(history(), QStringList{joe("cancelled")});
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("simulator");
        QTest::addColumn<QString>("port");  // <held>: the simulator's, held by another port
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("recorded");  // the outcome in the page history
        QTest::newRow("port cannot be opened")
            << QStringList{} << "ttyNOSUCH7"
            << "Comm Port ttyNOSUCH7 not available. Change the CommPort property to another port."
               "\nThere is no such device. Check that the modem is plugged in, or choose another "
               "Modem Port in Summora's Config window."
            << int(QMessageBox::NoIcon) << "port-failure";
        // With a person in front of it, summora says so at once instead of waiting its turn.
        QTest::newRow("port in use")
            << QStringList{} << "<held>"
            << "Comm Port <held> not available. Change the CommPort property to another port."
               "\nIt is in use by another program (process <pid>). Wait for it to end, or choose "
               "another Modem Port in Summora's Config window."
            << int(QMessageBox::NoIcon) << "port-failure";
        QTest::newRow("modem busy") << QStringList{"--result", "BUSY"} << ""
                                    << "Paging Joe Smith failed: the modem answered BUSY."
                                    << int(QMessageBox::Warning) << "busy";
        QTest::newRow("no dial tone") << QStringList{"--result", "NO DIALTONE"} << ""
                                      << "Paging Joe Smith failed: the modem answered NO DIALTONE."
                                      << int(QMessageBox::Warning) << "no-dialtone";
    }

    void failures()
    {
        QFETCH(QStringList, simulator);
        QFETCH(QString, port);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, recorded);
        const bool held = port == "<held>";
        start(simulator, 20ms, held ? QString() : port);
        ModemPort holder;
        if (held) {
            QVERIFY(holder.open(m_modem->devicePath()));
            message.replace("<held>", m_modem->devicePath())
                .replace("<pid>", QString::number(QCoreApplication::applicationPid()));
        }
        // Recorded before the box shows: the user may leave it open, or end the program.
        QStringList recordedWhileShown;
        auto box = answerNextBox(QMessageBox::Ok, [&] { recordedWhileShown = history(); });
        QTest::mouseClick(m_list->Command4, Qt::LeftButton);
        QTRY_VERIFY(box->shown);
        QCOMPARE(box->text, message);
        QCOMPARE(recordedWhileShown,
                 QStringList{joe(recorded, QString(message).replace('\n', ' '))});
        QCOMPARE(box->title, QStringLiteral("Summora"));
        QCOMPARE(int(box->icon), icon);
        QCOMPARE(box->buttons, QMessageBox::Ok);
        QTRY_VERIFY(!m_list->dialerWindow());
        QCOMPARE(m_home->read("page.tmp"), QByteArray("<missing>"));
        QVERIFY(m_modem->commands().isEmpty() == (port != ""));
    }

    // The line goes away once the message is through to the modem: the page went out, and the
    // window says nothing of a failure.
    void aLineLostAfterTheMessageIsAPage()
    {
        start({"--drop-after", "2"}, 30000ms);
        QTest::mouseClick(m_list->Command4, Qt::LeftButton);
        QTRY_VERIFY(!m_list->dialerWindow());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(history(), QStringList{joe("paged",
                                            "The message had gone out; then the "
                                            "connection to the modem was lost during "
                                            "the final wait.")});
    }

    void endingTheProgramMidCallHangsUp()
    {
        start({"--silent"}, 5000ms);
        QTest::mouseClick(m_list->Command4, Qt::LeftButton);
        QTRY_COMPARE(m_modem->commands(), QStringList{"ATDT 5551212;"});
        QTimer::singleShot(0, m_list, &QWidget::close);
        connect(m_program.get(), &SummoraProgram::ended, qApp, &QCoreApplication::exit);
        QCOMPARE(QCoreApplication::exec(), 0);
        QTRY_COMPARE(m_modem->commands(), (QStringList{"ATDT 5551212;", "ATH"}));
        QCOMPARE(m_home->read("page.tmp"), QByteArray("<missing>"));
        QCOMPARE(history(), QStringList{joe("cancelled")});
    }

    // A record that cannot be written changes nothing of the page: it goes out, nothing more is
    // shown, the program goes on, and one line on standard error says why.
    void aHistoryThatCannotBeWrittenChangesNothingElse()
    {
        QVERIFY(QDir().mkdir(m_home->file("pagelog.dzr")));
        start({"--ok-delay", "30"});
        StandardErrorCapture errors;
        QTest::mouseClick(m_list->Command4, Qt::LeftButton);
        QTRY_VERIFY(!m_list->dialerWindow());
        QTRY_COMPARE(m_modem->commands(), kNormalCall);  // the hang-up may still be on its way
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(m_program->exitStatus(), 0);
        QVERIFY(m_list->Command4->isEnabled());
        const QString text = errors.text();
        QCOMPARE(text.count('\n'), 1);
        QVERIFY2(text.startsWith("summora: This page is missing from the page history: The data "
                                 "file " +
                                 m_home->file("pagelog.dzr") + " is a folder"),
                 qPrintable(text));
        QVERIFY(QFileInfo(m_home->file("pagelog.dzr")).isDir());
    }

    // A name is text, whatever it holds: <i>Ann</i> is shown as typed, never in italics, in the
    // list, the dialling line, the boxes and the page history.
    void aNameWithMarkupIsShownAsTyped()
    {
        const QString ann = QStringLiteral("<i>Ann</i>");
        m_home->write("pagerfile.dzr", "\"<i>Ann</i>\",\"5551212\",\"9115569\",\"1\"\r\n");
        m_home->write("primary.dzr", "\"<i>Ann</i>\",\"5551212\",\"9115569\"\r\n");
        start({"--result", "BUSY"});
        QCOMPARE(listedNames(m_list), QStringList{ann});

        auto failed = answerNextBox(QMessageBox::Ok);
        QTest::mouseClick(m_list->Command4, Qt::LeftButton);
        Form7 *dialer = m_list->dialerWindow();
        QVERIFY(dialer);
        QCOMPARE(seenText(dialer->Label1), "Dialing " + ann + " at 5551212.");
        QTRY_VERIFY(failed->shown);
        QCOMPARE(failed->seen, "Paging " + ann + " failed: the modem answered BUSY.");
        QTRY_VERIFY(!m_list->dialerWindow());

        // Being edited, it cannot be paged: the box names it as typed.
        QVERIFY(selectContact(m_list, ann));
        QTest::mouseClick(m_list->Command2, Qt::LeftButton);
        QVERIFY(selectContact(m_list, ann));
        auto edited = answerNextBox(QMessageBox::Ok);
        QTest::mouseClick(m_list->Command4, Qt::LeftButton);
        QTRY_VERIFY(edited->shown);
        QCOMPARE(edited->seen, ann + " is being edited. Save or cancel the edit first.");

        m_list->mnuHistory->trigger();
        auto *history = qobject_cast<PageHistoryWindow *>(visibleWindow("PageHistoryWindow"));
        QVERIFY(history);
        QTreeWidgetItem *page = history->Records->topLevelItem(0);
        QVERIFY(page);
        QCOMPARE(page->text(PageHistoryWindow::kName), ann);
        QCOMPARE(seenToolTip(page->toolTip(PageHistoryWindow::kReason)),
                 "Paging " + ann + " failed: the modem answered BUSY.");
    }

private:
    // Starts summora paging Joe Smith through the simulator (or the given port), with a pager
    // delay of one short second and a short final wait.
    void start(const QStringList &simulator, std::chrono::milliseconds finalWait = 20ms,
               const QString &port = {}, std::chrono::milliseconds second = 20ms)
    {
        QVERIFY(m_modem->start(simulator));
        m_home->write("configure.dzr",
                      configuration("1", port.isEmpty() ? m_modem->devicePath() : port));
        QVERIFY(startProgram());
        m_list->setPageCallTimings({second, finalWait, 0ms});
        m_list->List1->setCurrentIndex(m_list->List1->model()->index(0, 0));
    }

    std::unique_ptr<ModemSimFixture> m_modem;
};

QTEST_MAIN(TestDialerWindow)
#include "tst_dialer_window.moc"
