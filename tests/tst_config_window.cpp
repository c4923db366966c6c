// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration window through its real widgets.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "config_window.h"
#include "list_window.h"
#include "summora_program.h"
#include "test_support.h"

class TestConfigWindow : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<DataHome>();
        m_home->write("configure.dzr", kBefore);
        m_program = std::make_unique<SummoraProgram>();
        QVERIFY(m_program->start());
    }

    void cleanup()
    {
        m_program.reset();
        m_home.reset();
    }

    void okWritesOneRecord_data()
    {
        QTest::addColumn<QString>("delay");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("init");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("the defaults") << "10"
                                      << "2"
                                      << "ATDT" << QByteArray("\"10\",\"2\",\"ATDT\"");
        QTest::newRow("a delay not in the list") << "25"
                                                 << "2"
                                                 << "ATDT" << QByteArray("\"25\",\"2\",\"ATDT\"");
        QTest::newRow("1, the start of list entries 10 to 18")
            << "1"
            << "2"
            << "ATDT" << QByteArray("\"1\",\"2\",\"ATDT\"");
        QTest::newRow("16-character initialization")
            << "10"
            << "2"
            << "AT&F0E0V1X3 DT ~" << QByteArray("\"10\",\"2\",\"AT&F0E0V1X3 DT ~\"");
        QTest::newRow("a USB modem") << "0"
                                     << "ttyUSB0"
                                     << "ATX3DT" << QByteArray("\"0\",\"ttyUSB0\",\"ATX3DT\"");
    }

    void okWritesOneRecord()
    {
        QFETCH(QString, delay);
        QFETCH(QString, port);
        QFETCH(QString, init);
        QFETCH(QByteArray, line);
        Form3 *form = open();
        QCOMPARE(form->Combo2->currentText(), QStringLiteral("6"));
        QCOMPARE(form->Combo1->currentText(), QStringLiteral("3"));
        QCOMPARE(form->Text1->text(), QStringLiteral("ATDP"));
        type(form->Combo2, delay);
        type(form->Combo1, port);
        form->Text1->clear();
        QTest::keyClicks(form->Text1, init);
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        QVERIFY(!form->isVisible());
        QCOMPARE(m_home->read("configure.dzr"), line + "\r\n");
    }

    void listsOfferPortsAndDelays()
    {
        Form3 *form = open();
        QVERIFY(form->Combo1->count() >= 8);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(form->Combo1->itemText(i), QString::number(i + 1));
        QCOMPARE(form->Combo2->count(), 13);
        QCOMPARE(form->Combo2->itemText(0), QStringLiteral("6"));
        QCOMPARE(form->Combo2->itemText(12), QStringLiteral("18"));
    }

    void devicePathsAndEntriesShowWhole()
    {
        Form3 *form = open();
        const QLineEdit *edit = form->Combo1->lineEdit();
        // A line edit keeps 2 pixels free on either side of its text.
        const int room = edit->contentsRect().width() - 4;
        const int needed = edit->fontMetrics().horizontalAdvance(QStringLiteral("/dev/ttyUSB0"));
        QVERIFY2(room >= needed, qPrintable(QStringLiteral("%1 < %2").arg(room).arg(needed)));
        // Every entry of the drop-down list fits the box, so the list shows it whole.
        QVERIFY(form->Combo1->width() >= form->Combo1->view()->sizeHintForColumn(0));
        // The window grew to hold the wider box.
        QVERIFY(form->Combo1->geometry().right() < form->width());
    }

    void cancelKeepsTheAbandonedEditUntilTheWindowIsClosed()
    {
        Form3 *form = open();
        type(form->Combo1, "5");
        QTest::mouseClick(form->Command2, Qt::LeftButton);
        QVERIFY(!form->isVisible());
        QCOMPARE(m_home->read("configure.dzr"), kBefore);

        QCOMPARE(open(), form);
        QCOMPARE(form->Combo1->currentText(), QStringLiteral("5"));

        form->close();  // through the frame: destroyed, the next one reads the file afresh
        QTRY_VERIFY(!findForm());
        QCOMPARE(open()->Combo1->currentText(), QStringLiteral("3"));
    }

    void refusesUnusableValues_data()
    {
        QTest::addColumn<QString>("delay");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("init");
        QTest::addColumn<QString>("field");
        QTest::newRow("delay not a number") << "ten"
                                            << "2"
                                            << "ATDT"
                                            << "Pager Delay";
        QTest::newRow("delay too long") << "256"
                                        << "2"
                                        << "ATDT"
                                        << "Pager Delay";
        QTest::newRow("negative delay") << "-1"
                                        << "2"
                                        << "ATDT"
                                        << "Pager Delay";
        QTest::newRow("fractional delay") << "1.5"
                                          << "2"
                                          << "ATDT"
                                          << "Pager Delay";
        QTest::newRow("port is no device") << "10"
                                           << "../etc/passwd"
                                           << "ATDT"
                                           << "Modem Port";
        QTest::newRow("port 0") << "10"
                                << "0"
                                << "ATDT"
                                << "Modem Port";
        QTest::newRow("no port") << "10"
                                 << ""
                                 << "ATDT"
                                 << "Modem Port";
        QTest::newRow("no initialization") << "10"
                                           << "2"
                                           << ""
                                           << "Initialization";
        QTest::newRow("quote in initialization") << "10"
                                                 << "2"
                                                 << "AT\"DT"
                                                 << "Initialization";
        QTest::newRow("17-character initialization") << "10"
                                                     << "2" << QString(17, 'A') << "Initialization";
        QTest::newRow("non-ASCII initialization") << "10"
                                                  << "2"
                                                  << "ATDT\u00e9"
                                                  << "Initialization";
    }

    void refusesUnusableValues()
    {
        QFETCH(QString, delay);
        QFETCH(QString, port);
        QFETCH(QString, init);
        QFETCH(QString, field);
        Form3 *form = open();
        type(form->Combo2, delay);
        type(form->Combo1, port);
        form->Text1->setText(init);
        auto box = answerNextBox(QMessageBox::Ok);
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        QTRY_VERIFY(box->shown);
        QCOMPARE(box->title, QStringLiteral("Notice"));
        QVERIFY2(box->text.contains(field), qPrintable(box->text));
        QVERIFY(form->isVisible());
        QCOMPARE(form->Combo2->currentText(), delay);
        QCOMPARE(m_home->read("configure.dzr"), kBefore);
    }

private:
    Form3 *open()
    {
        QTest::mouseClick(m_program->listWindow()->Command5, Qt::LeftButton);
        Form3 *form = findForm();
        return form && form->isVisible() ? form : nullptr;
    }
    static Form3 *findForm()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *form = qobject_cast<Form3 *>(w))
                return form;
        }
        return nullptr;
    }
    // Types as a person does: into the focused box of the active window, where a completer
    // would step in.
    static void type(QComboBox *box, const QString &text)
    {
        QApplication::setActiveWindow(box->window());
        box->setFocus();
        QTRY_VERIFY(box->lineEdit()->hasFocus());
        box->lineEdit()->selectAll();
        QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(box->lineEdit(), text);
    }

    const QByteArray kBefore = "\"6\",\"3\",\"ATDP\"\r\n";
    std::unique_ptr<DataHome> m_home;
    std::unique_ptr<SummoraProgram> m_program;
};

QTEST_MAIN(TestConfigWindow)
#include "tst_config_window.moc"
