// SPDX-License-Identifier: GPL-3.0-or-later
// summora on a real X server (an Xvfb of the test's own) and summora-notify run as cron runs it,
// used as a person would: the Modem Port list holds the machine's own serial devices, the Auto
// Notify contact stands out in the list, Page History answers "what was paged, and when?", and a
// second start from a launcher brings the first forward as of the launch and ends the launch.
#include <xcb/xcb.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QTreeWidget>
#include <QtTest>

#include "config_window.h"
#include "entry_window.h"
#include "list_window.h"
#include "modem_port.h"
#include "modem_sim_fixture.h"
#include "page_history_window.h"
#include "serial_devices.h"
#include "summora_program.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

// The device each entry after the numbered ports leads to.
QStringList devicesListed(const QComboBox *ports)
{
    QStringList devices;
    for (int i = SerialDevices::kNumberedPorts; i < ports->count(); ++i)
        devices.append(QFileInfo(ports->itemText(i)).canonicalFilePath());
    devices.sort();
    return devices;
}

// The serial devices the system reports that are no numbered port and no console.
QStringList devicesOfTheMachine()
{
    QStringList devices;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        const QString path = info.systemLocation();
        bool numbered = false;
        for (int n = 1; n <= SerialDevices::kNumberedPorts; ++n)
            numbered = numbered || ModemPort::deviceFor(QString::number(n)) == path;
        const QString device = QFileInfo(path).canonicalFilePath();
        if (!numbered && ModemPort::deviceFor(path) && !devices.contains(device))
            devices.append(device);
    }
    devices.sort();
    return devices;
}

// Ports of the legacy serial driver: asked for its serial devices, the system opens each of them
// to see whether it is real, and on these machines the first is the console.
bool hasLegacySerialPorts()
{
    const QDir ttys(QStringLiteral("/sys/class/tty"));
    for (const QString &name : ttys.entryList({QStringLiteral("ttyS*")}, QDir::AllEntries)) {
        const QString driver =
            QFileInfo(ttys.filePath(name + QStringLiteral("/device/driver"))).canonicalFilePath();
        if (QFileInfo(driver).fileName() == QLatin1String("serial8250"))
            return true;
    }
    return false;
}

// The launcher's side of a startup notification: the messages sent to the root window, and
// what the window manager reads from a window, through a connection of its own.
class Launcher {
public:
    explicit Launcher(const QString &display)
        : m_connection(xcb_connect(display.toLocal8Bit().constData(), nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        m_begin = atom("_NET_STARTUP_INFO_BEGIN");
        m_more = atom("_NET_STARTUP_INFO");
    }
    ~Launcher() { xcb_disconnect(m_connection); }
    Launcher(const Launcher &) = delete;
    Launcher &operator=(const Launcher &) = delete;

    // Every whole message received so far.
    QList<QByteArray> messages()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            const auto *message = reinterpret_cast<xcb_client_message_event_t *>(event);
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
                (message->type == m_begin || message->type == m_more)) {
                if (message->type == m_begin)
                    m_pending.clear();
                const auto *bytes = reinterpret_cast<const char *>(message->data.data8);
                const qsizetype length = qstrnlen(bytes, 20);
                m_pending.append(bytes, length);
                if (length < 20)
                    m_messages.append(std::exchange(m_pending, {}));
            }
            std::free(event);
        }
        return m_messages;
    }

    QByteArray property(quint64 window, const char *name)
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, static_cast<xcb_window_t>(window), atom(name),
                             XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr);
        QByteArray value;
        if (reply) {
            value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        }
        std::free(reply);
        return value;
    }

private:
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection,
            xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return result;
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root = 0;
    xcb_atom_t m_begin = XCB_ATOM_NONE;
    xcb_atom_t m_more = XCB_ATOM_NONE;
    QByteArray m_pending;
    QList<QByteArray> m_messages;
};

}  // namespace

class TestOnXServer : public QObject, protected ProgramFixture {
    Q_OBJECT

public:
    TestOnXServer(bool onX, const QString &display) : m_onX(onX), m_display(display) {}

private slots:
    void initTestCase()
    {
        if (!m_onX)
            SUMMORA_SKIP_UNLESS_CI("Xvfb is not installed (scripts/test installs it)");
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    void init()
    {
        m_home = std::make_unique<DataHome>();
        m_home->write("pagerfile.dzr",
                      "\"Ann Lee\",\"17165551212\",\"5551212\",\"0\"\r\n"
                      "\"Joe Smith\",\"5551212\",\"9115569\",\"1\"\r\n");
        m_home->write("primary.dzr", "\"Joe Smith\",\"5551212\",\"9115569\"\r\n");
        QVERIFY(startProgram());
        QVERIFY(QTest::qWaitForWindowExposed(m_list));
    }

    void cleanup() { endProgram(); }

    // The one test that asks the system for the machine's serial devices, as the program does.
    void thePortListHoldsTheMachinesSerialDevices()
    {
        if (hasLegacySerialPorts())
            QSKIP("the system's list would open this machine's legacy serial ports (/dev/ttyS*)");
        m_list->setPortSource(SerialDevices::offered);
        Form3 *config = openConfig();
        QVERIFY(config);
        QStringList numbered;
        for (int i = 0; i < SerialDevices::kNumberedPorts; ++i)
            numbered.append(config->Combo1->itemText(i));
        QCOMPARE(numbered, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
        QStringList entries;
        for (int i = SerialDevices::kNumberedPorts; i < config->Combo1->count(); ++i) {
            entries.append(config->Combo1->itemText(i) + " (" +
                           seenToolTip(config->Combo1->itemData(i, Qt::ToolTipRole).toString()) +
                           ')');
        }
        qInfo("Serial devices after 1 to 8 on this machine: %s",
              entries.isEmpty() ? "none" : qPrintable(entries.join(", ")));
        QCOMPARE(devicesListed(config->Combo1), devicesOfTheMachine());
    }

    void theAutoNotifyContactIsBoldAndSaysSo()
    {
        const QAbstractItemModel *model = m_list->List1->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            QAccessibleInterface *cell =
                QAccessible::queryAccessibleInterface(m_list->List1)->child(row);
            const bool onCall = index.data().toString() == QLatin1String("Joe Smith");
            QCOMPARE(index.data(Qt::FontRole).value<QFont>().bold(), onCall);
            QCOMPARE(cell->text(QAccessible::Name), index.data().toString());
            QCOMPARE(cell->text(QAccessible::Description),
                     onCall ? QStringLiteral("Auto Notify") : QString());
        }
    }

    // A page from the window, an alert the modem finds busy, and an alert with nobody on call:
    // Page History lists all three, newest first.
    void pageHistoryListsEveryPage()
    {
        ModemSimFixture answering;
        ModemSimFixture busy;
        QVERIFY(answering.start({"--ok-delay", "10"}));
        QVERIFY(busy.start({"--result", "BUSY"}));

        setPort(answering.devicePath());
        m_list->setPageCallTimings({20ms, 20ms, 0ms});
        QVERIFY(selectContact(m_list, "Joe Smith"));
        QTest::mouseClick(m_list->Command4, Qt::LeftButton);
        QTRY_VERIFY(!m_list->dialerWindow());
        QTRY_COMPARE(answering.commands(), (QStringList{"ATDT 5551212;", "ATDT 9115569#;", "ATH"}));

        setPort(busy.devicePath());
        QCOMPARE(runNotify(), 1);

        // Joe is no longer on call.
        Form1 *entry = m_list->entryWindow();
        QTest::mouseClick(m_list->Command2, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(entry));
        QVERIFY(entry->Check1->isChecked());
        QTest::mouseClick(entry->Check1, Qt::LeftButton);
        QTest::mouseClick(entry->Command1, Qt::LeftButton);
        QTRY_VERIFY(!entry->isVisible());
        QCOMPARE(runNotify(), 2);

        // File, Page History, from the keyboard.
        activate(m_list);
        QTest::keyClick(m_list, Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(m_list->mnuFile->isVisible());
        QTest::keyClick(m_list->mnuFile, Qt::Key_H);
        QTRY_VERIFY(shownWindow<PageHistoryWindow>());
        PageHistoryWindow *history = shownWindow<PageHistoryWindow>();
        QVERIFY(QTest::qWaitForWindowExposed(history));
        QCOMPARE(history->windowTitle(), QStringLiteral("Page History"));
        QStringList rows;
        QStringList times;
        for (int i = 0; i < history->Records->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = history->Records->topLevelItem(i);
            rows.append(QStringList{item->text(PageHistoryWindow::kSource),
                                    item->text(PageHistoryWindow::kName),
                                    item->text(PageHistoryWindow::kOutcome)}
                            .join(" | "));
            times.append(item->text(PageHistoryWindow::kTime));
        }
        QCOMPARE(rows, (QStringList{"Auto Notify |  | No Auto Notify contact",
                                    "Auto Notify | Joe Smith | Line busy",
                                    "Summora | Joe Smith | Paged"}));
        for (const QString &time : times)
            QVERIFY2(!time.isEmpty(), "every page shows when it was made");
    }

    // A launcher starts summora with a startup id; the one already running takes it on: the
    // window manager reads it from the list window (with the time of the launch in it), and the
    // launcher is told the launch is over, which ends its busy cursor.
    void aSecondStartAnswersTheLaunch_data()
    {
        QTest::addColumn<QByteArray>("startupId");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("as launchers make it")
            << QByteArray("summora-4242-host-summora-0_TIME1234567")
            << QByteArray("remove: ID=summora-4242-host-summora-0_TIME1234567");
        QTest::newRow("with a space and a quote")
            << QByteArray("a \"b\"_TIME1") << QByteArray("remove: ID=\"a \\\"b\\\"_TIME1\"");
    }

    void aSecondStartAnswersTheLaunch()
    {
        QFETCH(QByteArray, startupId);
        QFETCH(QByteArray, message);
        Launcher launcher(m_display);
        QProcessEnvironment token;
        token.insert("DESKTOP_STARTUP_ID", QString::fromUtf8(startupId));
        QProcess second;
        second.setProcessEnvironment(launchedEnvironment(token));
        second.start(QStringLiteral(SUMMORA_PROGRAM), {});
        // The first answers from this process's event loop.
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, kStartMs);
        QVERIFY2(second.exitCode() == 0, second.readAllStandardError().constData());
        QTRY_COMPARE(launcher.messages(), QList<QByteArray>{message});
        QCOMPARE(launcher.property(m_list->winId(), "_NET_STARTUP_ID"), startupId);
    }

private:
    static void activate(QWidget *window)
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    Form3 *openConfig()
    {
        QTest::mouseClick(m_list->Command5, Qt::LeftButton);
        Form3 *config = shownWindow<Form3>();
        return config && QTest::qWaitForWindowExposed(config) ? config : nullptr;
    }

    // Types the port into the configuration window and saves it.
    void setPort(const QString &port)
    {
        Form3 *config = openConfig();
        QVERIFY(config);
        activate(config);
        config->Combo1->setFocus();
        config->Combo1->lineEdit()->selectAll();
        QTest::keyClicks(config->Combo1->lineEdit(), port);
        QTest::mouseClick(config->Command1, Qt::LeftButton);
        QTRY_VERIFY(!config->isVisible());
        QVERIFY(m_home->read("configure.dzr").contains(port.toUtf8()));
    }

    // summora-notify as cron starts it: no display. Its exit status.
    int runNotify()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(name);
        QProcess notify;
        notify.setProcessEnvironment(env);
        notify.start(QStringLiteral(SUMMORA_NOTIFY), {});
        if (!notify.waitForFinished(30000))
            return -1;
        return notify.exitCode();
    }

    const bool m_onX;
    const QString m_display;
};

// The X server comes first: the application connects to it as it is made.
int main(int argc, char *argv[])
{
    XServer x;
    const bool onX = x.start();
    QTemporaryDir runtime;
    if (onX) {
        qputenv("DISPLAY", x.display().toUtf8());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    TestOnXServer test(onX, x.display());
    return QTest::qExec(&test, argc, argv);
}

#include "tst_on_x_server.moc"
