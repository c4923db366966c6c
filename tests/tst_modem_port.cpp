// The modem port: which device a port text selects, and the port itself over the simulator's
// pseudo-terminal.
#include <unistd.h>

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include "modem_port.h"
#include "modem_sim_fixture.h"

class TestModemPort : public QObject {
    Q_OBJECT

private slots:
    void deviceFor_data();
    void deviceFor();
    void closedPortFailsHarmlessly();
    void readAndClearInput();
    void writeThenCloseReachesTheLine();
    void openIsExclusive();
    void openFollowsLinkToTheRealDevice();
    void lostLineReportedOnce();
};

void TestModemPort::deviceFor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("device");  // empty: selects nothing

    // Mapping only: nothing here is opened.
    QTest::newRow("port 1") << "1"
                            << "/dev/ttyS0";
    QTest::newRow("spaces around") << " 2 "
                                   << "/dev/ttyS1";
    QTest::newRow("leading zeros") << "008"
                                   << "/dev/ttyS7";
    QTest::newRow("highest") << "32767"
                             << "/dev/ttyS32766";
    QTest::newRow("zero") << "0"
                          << "";
    QTest::newRow("negative") << "-3"
                              << "";
    QTest::newRow("too high") << "32768"
                              << "";
    QTest::newRow("overflows int") << "99999999999"
                                   << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blank") << "   "
                           << "";
    QTest::newRow("plain word") << "abc"
                                << "";
    QTest::newRow("climbs out") << "abc/../x"
                                << "";
    QTest::newRow("climbs out of /dev") << "/dev/../etc/passwd"
                                        << "";
    QTest::newRow("outside /dev") << "/tmp/ttyUSB0"
                                  << "";
    QTest::newRow("not a serial device") << "/dev/null"
                                         << "";
    QTest::newRow("bare name") << "ttyUSB0"
                               << "/dev/ttyUSB0";
    QTest::newRow("full path") << "/dev/ttyACM0"
                               << "/dev/ttyACM0";
    QTest::newRow("name with spaces around") << " ttyACM1 "
                                             << "/dev/ttyACM1";
    QTest::newRow("pseudo-terminal") << "/dev/pts/5"
                                     << "/dev/pts/5";
    QTest::newRow("pseudo-terminal bare") << "pts/5"
                                          << "/dev/pts/5";
    QTest::newRow("space inside") << "tty USB0"
                                  << "";
}

void TestModemPort::deviceFor()
{
    QFETCH(QString, text);
    QFETCH(QString, device);
    QCOMPARE(ModemPort::deviceFor(text).value_or(QString()), device);
}

void TestModemPort::closedPortFailsHarmlessly()
{
    ModemPort port;
    QVERIFY(!port.isOpen());
    QVERIFY(!port.write("ATH\r"));
    QVERIFY(port.read().isEmpty());
    QCOMPARE(port.bytesWaiting(), 0);
    port.clearInput();
    port.close();

    QVERIFY(!port.open(QStringLiteral("ttyNoSuchSummoraPort0")));
    QVERIFY(!port.errorString().isEmpty());
    QVERIFY(!port.write("ATH\r"));
}

void TestModemPort::readAndClearInput()
{
    ModemSimFixture sim;
    QVERIFY(sim.start());
    ModemPort port;
    QVERIFY2(port.open(sim.devicePath()), qPrintable(port.errorString()));

    QVERIFY(port.write("AT\r"));
    QTRY_COMPARE(port.bytesWaiting(), 6);
    QCOMPARE(port.read(), QByteArray("\r\nOK\r\n"));
    QCOMPARE(port.bytesWaiting(), 0);

    QVERIFY(port.write("AT\r"));
    QVERIFY(port.write("ATH\r"));
    QTRY_COMPARE(port.bytesWaiting(), 12);
    port.clearInput();
    QCOMPARE(port.bytesWaiting(), 0);
    QVERIFY(port.read().isEmpty());
    QCOMPARE(sim.commands(), QStringList({"AT", "AT", "ATH"}));
}

void TestModemPort::writeThenCloseReachesTheLine()
{
    ModemSimFixture sim;
    QVERIFY(sim.start());
    ModemPort port;
    QVERIFY(port.open(sim.devicePath()));
    QVERIFY(port.write("ATDT 5551212;\r"));
    QVERIFY(port.write("ATH\r"));
    port.close();
    QVERIFY(!port.isOpen());
    QTRY_COMPARE(sim.commands(), QStringList({"ATDT 5551212;", "ATH"}));
}

void TestModemPort::openIsExclusive()
{
    ModemSimFixture sim;
    QVERIFY(sim.start());
    ModemPort first;
    ModemPort second;
    QVERIFY(first.open(sim.devicePath()));
    QVERIFY(!second.open(sim.devicePath()));
    QVERIFY(!second.errorString().isEmpty());

    // Closing releases the port for the next program.
    first.close();
    QVERIFY2(second.open(sim.devicePath()), qPrintable(second.errorString()));
    QVERIFY(second.write("ATH\r"));
    QTRY_COMPARE(sim.commands(), QStringList({"ATH"}));
}

void TestModemPort::openFollowsLinkToTheRealDevice()
{
    ModemSimFixture sim;
    QVERIFY(sim.start());
    // A link under /dev, as /dev/modem would be; /dev/shm is the one place a test may write.
    const QString link = QStringLiteral("/dev/shm/summora-test-modem-%1").arg(getpid());
    if (!QFile::link(sim.devicePath(), link))
        QSKIP("cannot create a link under /dev/shm");
    const auto removeLink = qScopeGuard([&] { QFile::remove(link); });

    ModemPort holder;
    QVERIFY(holder.open(sim.devicePath()));
    ModemPort viaLink;
    QVERIFY2(!viaLink.open(link), "the link must lead to the lock of the device it names");
    QCOMPARE(viaLink.deviceName(), sim.devicePath());

    holder.close();
    QVERIFY2(viaLink.open(link), qPrintable(viaLink.errorString()));
    QVERIFY(viaLink.write("AT\r"));
    QTRY_COMPARE(sim.commands(), QStringList({"AT"}));
}

void TestModemPort::lostLineReportedOnce()
{
    ModemSimFixture sim;
    QVERIFY(sim.start({"--drop-after", "1"}));
    ModemPort port;
    QSignalSpy lost(&port, &ModemPort::lost);
    QVERIFY(port.open(sim.devicePath()));
    QVERIFY(port.write("AT\r"));
    // The simulator closes the line on the first command.
    QTRY_COMPARE(lost.count(), 1);
    QVERIFY(!port.isOpen());
    QVERIFY(!port.write("ATH\r"));
    // A hung-up line must not go on reporting itself.
    QVERIFY(!lost.wait(200));
    QCOMPARE(lost.count(), 1);
}

QTEST_GUILESS_MAIN(TestModemPort)
#include "tst_modem_port.moc"
