// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration window through its real widgets.
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "config_window.h"
#include "data_files.h"
#include "dialling_rules.h"
#include "list_window.h"
#include "messages.h"
#include "modem_port.h"
#include "serial_devices.h"
#include "summora_program.h"
#include "test_support.h"

using Devices = QList<SerialDevices::Device>;
using Links = QHash<QString, QString>;
// Drives the configuration window through clicks, typing and pasting, then compares what it shows
// with the bytes left in configure.dzr. For each run init() writes a known record and starts the
// program; open() then reaches the window through the list window's button, and type() or paste()
// fills its boxes. Methods ending in _data supply rows to the test they are named after. The port
// list is checked apart from the program, as a function over made-up devices and in one window
// built with its own device source. The metatypes declared here let device lists and link tables
// be columns of test data.
Q_DECLARE_METATYPE(Devices)
Q_DECLARE_METATYPE(Links)

namespace {

// Longer than any numbered port or plain device path used here. When a link like this exists it is
// the entry's text, and /dev/ttyUSB0 moves into the description.
const QString kByIdModem =
    QStringLiteral("/dev/serial/by-id/usb-Modemco_USB_Modem_0001-if00-port0");

// "what the entry shows = what it is described as", for each entry after the numbered ports.
QStringList describedEntries(const QList<SerialDevices::Entry> &entries)
{
    QStringList listed;
    // Joining both texts lets one list comparison check the number of entries, their order, their
    // text and their description together.
    for (const SerialDevices::Entry &entry : entries)
        listed.append(entry.portText + " = " + Messages::portEntryDescription(entry));
    return listed;
}

}  // namespace

// Qt Test runs the private slots by name, with init and cleanup around every row of data. The
// helpers further down are plain private methods, so they are not taken for tests.
class TestConfigWindow : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Home, record and program are new for every row, so what one row saves cannot be the
        // starting point of the next. The record is in place before the program starts.
        m_home = std::make_unique<DataHome>();
        m_home->write("configure.dzr", kBefore);
        m_program = std::make_unique<SummoraProgram>();
        QVERIFY(m_program->start());
        listNoMachinePorts(m_program->listWindow());
    }

    void cleanup()
    {
        // The program goes first, so it is gone before the home it was working in.
        m_program.reset();
        m_home.reset();
    }

    void okWritesOneRecord_data()
    {
        QTest::addColumn<QString>("delay");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("init");
        // The expected line leaves out the line end, which the test adds. Each row differs from
        // the starting record in delay, port and initialization, so a field that was not saved
        // would show.
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("the defaults") << "10"
                                      << "2"
                                      << "ATDT" << QByteArray("\"10\",\"2\",\"ATDT\"");
        QTest::newRow("a delay not in the list") << "25"
                                                 << "2"
                                                 << "ATDT" << QByteArray("\"25\",\"2\",\"ATDT\"");
        // Nine entries of the delay list begin with 1. A box that completed typed text could turn
        // it into 10, so the saved record must hold the bare 1.
        QTest::newRow("1, the start of list entries 10 to 18")
            << "1"
            << "2"
            << "ATDT" << QByteArray("\"1\",\"2\",\"ATDT\"");
        // Sixteen characters are still accepted, while refusesUnusableValues has 17 refused. The
        // ampersand, the spaces and the tilde must reach the file unchanged.
        QTest::newRow("16-character initialization")
            << "10"
            << "2"
            << "AT&F0E0V1X3 DT ~" << QByteArray("\"10\",\"2\",\"AT&F0E0V1X3 DT ~\"");
        // A device name is saved as typed, without /dev/ put in front, and 0 is a usable delay.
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
        // These three checks show that the window loaded the record from init(), so the values
        // saved later come from the typing.
        QCOMPARE(form->Combo2->currentText(), QStringLiteral("6"));
        QCOMPARE(form->Combo1->currentText(), QStringLiteral("3"));
        QCOMPARE(form->Text1->text(), QStringLiteral("ATDP"));
        type(form->Combo2, delay);
        type(form->Combo1, port);
        // Without this the typed characters would join the old text, giving something like
        // ATDPATDT.
        form->Text1->clear();
        QTest::keyClicks(form->Text1, init);
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        QVERIFY(!form->isVisible());
        // The whole file is compared, so the new record has to replace the old one and not follow
        // it.
        QCOMPARE(m_home->read("configure.dzr"), line + "\r\n");
    }

    void listsOfferPortsAndDelays()
    {
        Form3 *form = open();
        // Only a lower bound, since entries for devices may follow the eight numbers.
        QVERIFY(form->Combo1->count() >= 8);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(form->Combo1->itemText(i), QString::number(i + 1));
        // The delays 6 to 18 make 13 entries: index 0 holds 6 and index 12 holds 18.
        QCOMPARE(form->Combo2->count(), 13);
        QCOMPARE(form->Combo2->itemText(0), QStringLiteral("6"));
        QCOMPARE(form->Combo2->itemText(12), QStringLiteral("18"));
    }

    // The devices a machine may have, as the list offers them after "1" to "8": names handed to a
    // pure function, never opened. The legacy ports are named by the device their port number
    // selects.
    void portListOffersTheMachinesDevices_data()
    {
        QTest::addColumn<Devices>("devices");
        QTest::addColumn<Links>("links");
        QTest::addColumn<QStringList>("listed");
        // Asking ModemPort for the path keeps the rows in step with the device each number really
        // selects. The result is dereferenced at once, so pass only numbers that have a device;
        // the rows use 1 to 4 and 9.
        const auto legacyPort = [](int number) {
            return SerialDevices::Device{*ModemPort::deviceFor(QString::number(number)), {}, {}};
        };
        const SerialDevices::Device usbModem{"/dev/ttyUSB0", "USB Modem", "Modemco"};
        const Devices legacy{legacyPort(1), legacyPort(2), legacyPort(3), legacyPort(4)};
        QTest::newRow("nothing at all") << Devices{} << Links{} << QStringList{};
        // Ports 1 to 4 are already offered as numbers, so listing their paths again would show
        // each device twice.
        QTest::newRow("the legacy ports: listed as their numbers")
            << legacy << Links{} << QStringList{};
        // Nine lies past the numbered entries, so this port is listed by its path. With no
        // description or maker known, it is called "Serial device".
        QTest::newRow("a ninth legacy port")
            << Devices{legacyPort(9)} << Links{}
            << QStringList{legacyPort(9).path + " = Serial device"};
        QTest::newRow("USB modem with a by-id link")
            << Devices{usbModem} << Links{{"/dev/ttyUSB0", kByIdModem}}
            << QStringList{kByIdModem + " = USB Modem by Modemco, /dev/ttyUSB0"};
        // Here the entry's text is the device path itself, so the description does not repeat it.
        QTest::newRow("USB modem without a by-id link")
            << Devices{usbModem} << Links{} << QStringList{"/dev/ttyUSB0 = USB Modem by Modemco"};
        // Description and maker are the same text here, so it appears once and not as "Modemco 56K
        // by Modemco 56K".
        QTest::newRow("ACM modem, maker named in its description")
            << Devices{{"/dev/ttyACM0", "Modemco 56K", "Modemco 56K"}} << Links{}
            << QStringList{"/dev/ttyACM0 = Modemco 56K"};
        QTest::newRow("consoles: never a modem")
            << Devices{{"/dev/console", {}, {}}, {"/dev/tty1", {}, {}}, {"/dev/ttyprintk", {}, {}}}
            << Links{} << QStringList{};
        // Nine devices go in and four entries come out: the four legacy ports drop away and the
        // repeated ttyUSB2 counts once. ttyUSB2 comes before ttyUSB10, so numbers are sorted by
        // value; plain character order would put 10 first.
        QTest::newRow("a machine of today, sorted")
            << legacy + Devices{{"/dev/ttyUSB10", {}, {}},
                                {"/dev/rfcomm0", {}, {}},
                                usbModem,
                                {"/dev/ttyUSB2", "FT232R USB UART", "FTDI"},
                                {"/dev/ttyUSB2", "FT232R USB UART", "FTDI"}}
            << Links{{"/dev/ttyUSB0", kByIdModem}}
            << QStringList{"/dev/rfcomm0 = Serial device",
                           kByIdModem + " = USB Modem by Modemco, /dev/ttyUSB0",
                           "/dev/ttyUSB2 = FT232R USB UART by FTDI",
                           "/dev/ttyUSB10 = Serial device"};
    }

    void portListOffersTheMachinesDevices()
    {
        QFETCH(Devices, devices);
        QFETCH(Links, links);
        QFETCH(QStringList, listed);
        QCOMPARE(describedEntries(SerialDevices::entries(devices, links)), listed);
    }

    // udev's links under /dev/serial/by-id are relative; where several lead to one device, the
    // first by name is the one offered.
    void stableLinksLeadToTheirDevices()
    {
        // The temporary directory plays the part of /dev, so the test needs no real device and no
        // udev.
        QTemporaryDir root;
        const QString byId = root.filePath("serial/by-id");
        QVERIFY(QDir().mkpath(byId));
        // From serial/by-id the two steps up lead to the root, so this link means ttyUSB0 directly
        // under it. No such file is created: a link has to be resolved even when its target is
        // absent.
        QVERIFY(QFile::link("../../ttyUSB0", byId + "/usb-Modemco_USB_Modem_0001-if00-port0"));
        QVERIFY(QFile::link("../../ttyUSB0", byId + "/usb-zz-second-name"));
        QVERIFY(QFile::link("../../ttyACM0", byId + "/usb-Other_Modem-if00"));
        // An ordinary file among the links must leave no trace in the result.
        writeTo(byId + "/not-a-link");
        const Links links = SerialDevices::stableLinks(byId);
        // Keys are absolute device paths and values are link paths. "usb-Modemco" sorts before
        // "usb-zz", so it is the one kept for ttyUSB0.
        QCOMPARE(links,
                 (Links{{root.filePath("ttyUSB0"), byId + "/usb-Modemco_USB_Modem_0001-if00-port0"},
                        {root.filePath("ttyACM0"), byId + "/usb-Other_Modem-if00"}}));
    }

    // The window lists what the machine has when it opens: a modem plugged in while it was
    // hidden is there at the next Config, with what was typed kept as typed, and the device's
    // description is each entry's tooltip and what a screen reader says of it.
    void theListFollowsTheDevicesWhenTheWindowOpens()
    {
        // The lambda captures this list by reference, so assigning to it later changes what the
        // window is told next. It is declared before the form so that it outlives it.
        QList<SerialDevices::Entry> present;
        Form3 form({"6", "3", "ATDP"}, [&present] { return present; });
        form.show();
        QCOMPARE(form.Combo1->count(), SerialDevices::kNumberedPorts);

        // An unfinished path that matches no entry, so a refill that chose an entry by itself
        // would be noticed.
        type(form.Combo1, "/dev/ttyACM");
        // Hidden and not closed, so the same window with the same typed text is shown again.
        form.hide();
        present = SerialDevices::entries({{"/dev/ttyUSB0", "USB Modem", "Modemco"}},
                                         {{"/dev/ttyUSB0", kByIdModem}});
        form.show();
        QCOMPARE(form.Combo1->count(), SerialDevices::kNumberedPorts + 1);
        QCOMPARE(form.Combo1->itemText(SerialDevices::kNumberedPorts), kByIdModem);
        QCOMPARE(form.Combo1->currentText(), QStringLiteral("/dev/ttyACM"));
        const QString description = QStringLiteral("USB Modem by Modemco, /dev/ttyUSB0");
        QCOMPARE(
            seenToolTip(
                form.Combo1->itemData(SerialDevices::kNumberedPorts, Qt::ToolTipRole).toString()),
            description);
        // Screen readers ask the drop-down's view, not the box, so the description is read from
        // there; the child index used is the row number.
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(form.Combo1->view());
        QCOMPARE(list->child(SerialDevices::kNumberedPorts)->text(QAccessible::Description),
                 description);
        // The numbered ports carry no description.
        QCOMPARE(list->child(0)->text(QAccessible::Description), QString());
        // The box grew for the long name, and the window with it.
        QVERIFY(form.Combo1->width() >= form.Combo1->view()->sizeHintForColumn(0));
        // right() is the last pixel inside the box. A box at x 10 and 100 wide has right() 109 and
        // needs a window at least 110 wide.
        QVERIFY(form.Combo1->geometry().right() < form.width());

        // Chosen from the list, it is what is saved.
        form.Combo1->setCurrentIndex(SerialDevices::kNumberedPorts);
        // Delay and initialization were left alone, so they are saved as the 6 and ATDP given to
        // the constructor.
        QTest::mouseClick(form.Command1, Qt::LeftButton);
        QCOMPARE(m_home->read("configure.dzr"),
                 "\"6\",\"" + kByIdModem.toUtf8() + "\",\"ATDP\"\r\n");
    }

    void devicePathsAndEntriesShowWhole()
    {
        Form3 *form = open();
        const QLineEdit *edit = form->Combo1->lineEdit();
        // A line edit keeps 2 pixels free on either side of its text.
        const int room = edit->contentsRect().width() - 4;
        // Measured in the box's own font, so the check compares real pixels and not a width fixed
        // for one font. On failure both widths are printed.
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

        // The same pointer comes back, so Cancel only hid the window. That is why the abandoned 5
        // is still in the box.
        QCOMPARE(open(), form);
        QCOMPARE(form->Combo1->currentText(), QStringLiteral("5"));

        form->close();  // through the frame: destroyed, the next one reads the file afresh
        // The window need not be gone when close() returns, so this lets events run until none is
        // found. Opening at once could find the old one.
        QTRY_VERIFY(!findForm());
        QCOMPARE(open()->Combo1->currentText(), QStringLiteral("3"));
    }

    void refusesUnusableValues_data()
    {
        // Each row spoils one value and leaves the other two usable, so the notice can only be
        // about the field named in the last column.
        QTest::addColumn<QString>("delay");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("init");
        QTest::addColumn<QString>("field");
        QTest::newRow("delay not a number") << "ten"
                                            << "2"
                                            << "ATDT"
                                            << "Pager Delay";
        // One more than 255, the value that whatOkSavesAPageAccepts lists as the largest.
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
        // Numbered ports begin at 1, so 0 selects nothing, although 0 is fine as a delay.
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
        // Quotes delimit the fields in configure.dzr, so one inside a value would end its field
        // early.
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
        // Arranged before the click so that it is ready when the box appears. The handle it
        // returns records the title and text for the checks below.
        auto box = answerNextBox(QMessageBox::Ok);
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        QTRY_VERIFY(box->shown);
        QCOMPARE(box->title, QStringLiteral("Notice"));
        QVERIFY2(box->text.contains(field), qPrintable(box->text));
        // The window stays open with the refused value still in it, so the user can correct it
        // there.
        QVERIFY(form->isVisible());
        QCOMPARE(form->Combo2->currentText(), delay);
        QCOMPARE(m_home->read("configure.dzr"), kBefore);
    }

    // Whatever OK saves, a page reads back and accepts: the window and the page call check a
    // value by one rule. Values are pasted, as odd characters come in.
    void whatOkSavesAPageAccepts_data()
    {
        QTest::addColumn<QString>("delay");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("init");
        // The rows hold only input and do not say which are refused. The test takes either answer
        // and checks that it is carried through consistently.
        const struct {
            const char *name;
            QString delay;
            QString port;
            QString init;
        } rows[] = {
            {"minus zero", "-0", "1", "ATDT"},
            {"plus three", "+3", "1", "ATDT"},
            {"no-break space before", "\u00a03", "1", "ATDT"},
            {"em space after", "3\u2003", "1", "ATDT"},
            {"spaces around", " 3 ", " 1 ", " ATDT "},
            {"tab before", "\t3", "1", "ATDT"},
            {"leading zeros", "007", "01", "ATDT"},
            {"trailing point", "3.", "1", "ATDT"},
            {"Arabic-Indic digit", "\u0663", "1", "ATDT"},
            {"full-width digit", "\uff13", "\uff11", "ATDT"},
            {"hexadecimal", "0x10", "1", "ATDT"},
            {"exponent", "1e2", "1", "ATDT"},
            {"the largest", "255", "32767", "ATDT"},
            {"a port with a no-break space", "10", "\u00a0ttyUSB0", "ATDT"},
            {"a port in the home", "10", "~/vmodem", "ATDT"},
            {"an initialization of spaces", "10", "1", "   "},
        };
        for (const auto &row : rows)
            QTest::newRow(row.name) << row.delay << row.port << row.init;
    }

    void whatOkSavesAPageAccepts()
    {
        QFETCH(QString, delay);
        QFETCH(QString, port);
        QFETCH(QString, init);
        Form3 *form = open();
        paste(form->Combo2, delay);
        paste(form->Combo1, port);
        form->Text1->setText(init);
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        // A refusal's box is on show as OK returns.
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            // Ends the modal box, which would otherwise still be open when the test returns.
            box->accept();
            QVERIFY(form->isVisible());  // refused where it was typed: nothing saved
            QCOMPARE(m_home->read("configure.dzr"), kBefore);
            return;
        }
        QVERIFY(!form->isVisible());
        ConfigRecord config;
        // The result is a problem, so an empty one means that the record was read.
        QVERIFY(!DataFiles::readConfiguration(config));
        // Compared as text: if 007 is accepted it must come back as 007, not as 7.
        QCOMPARE(config.pagerDelay, delay);
        // The name, number and message are ordinary values, so whatever is found unusable here
        // comes from the configuration that OK let through.
        const auto unusable = DiallingRules::firstUnusable({"Ann", "5551212", "9115569"}, config);
        QVERIFY2(!unusable, qPrintable(unusable ? Messages::unusableValue(*unusable) : QString()));
    }

private:
    Form3 *open()
    {
        QTest::mouseClick(m_program->listWindow()->Command5, Qt::LeftButton);
        Form3 *form = findForm();
        // Null unless the click left the window visible, so a hidden window is not mistaken for an
        // open one.
        return form && form->isVisible() ? form : nullptr;
    }
    // An empty result becomes null, which is what the closing test waits for.
    static Form3 *findForm() { return windowsOf<Form3>(false).value(0, nullptr); }
    // Types as a person does: into the focused box of the active window, where a completer
    // would step in.
    static void type(QComboBox *box, const QString &text)
    {
        // A widget has keyboard focus only while its window is active, so activation comes first
        // and the focus is waited for before any key is sent.
        QApplication::setActiveWindow(box->window());
        box->setFocus();
        QTRY_VERIFY(box->lineEdit()->hasFocus());
        box->lineEdit()->selectAll();
        // Deleting the selection is a step of its own, so an empty text really leaves the box
        // empty, as the row without a port needs.
        QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(box->lineEdit(), text);
    }

    // Pastes into the box's own text, as the clipboard does.
    static void paste(QComboBox *box, const QString &text)
    {
        // Clearing and inserting sends no key presses, so characters such as a no-break space or a
        // full-width digit arrive just as the row spells them.
        box->lineEdit()->clear();
        box->lineEdit()->insert(text);
    }

    static void writeTo(const QString &path)
    {
        // Opening for writing is enough to create an empty file. A failed check here returns from
        // this helper only; the calling test is marked as failed but carries on.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    // Delay, port and initialization in file order, with the line end, so that an untouched file
    // can be recognized byte for byte.
    const QByteArray kBefore = "\"6\",\"3\",\"ATDP\"\r\n";
    // Members are destroyed in reverse order, so here too the program would go before its home.
    std::unique_ptr<DataHome> m_home;
    std::unique_ptr<SummoraProgram> m_program;
};

QTEST_MAIN(TestConfigWindow)
#include "tst_config_window.moc"
