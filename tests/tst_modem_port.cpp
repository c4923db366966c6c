// SPDX-License-Identifier: GPL-3.0-or-later
// The modem port: which device a port text selects, and the port itself over the simulator's
// pseudo-terminal.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "messages.h"
#include "modem_port.h"
#include "modem_sim_fixture.h"
#include "test_support.h"

// Drives ModemPort against a simulator at the other end of a pseudo-terminal, so opening, locking,
// writing and losing a line go through real terminal devices. A test that needs a line starts its
// own simulator, acts on the port, then polls the simulator's log of commands or a signal spy,
// because the far end answers in its own time. Table-driven tests take their cases from the
// function of the same name ending in _data. Failures are judged by kind and, in the tests about
// advice, by the full text Messages makes of them. The declaration here lets a failure kind be a
// column of such a table.
Q_DECLARE_METATYPE(PortFailure::Kind)

class TestModemPort : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests in the order declared here. A slot ending in _data
    // is no test of its own: it fills the table for its namesake, which then runs once per row.
    void deviceFor_data();
    void deviceFor();
    void closedPortFailsHarmlessly();
    void readAndClearInput();
    void writeThenCloseReachesTheLine();
    void openIsExclusive();
    void openFollowsLinkToTheRealDevice();
    void openFailureSaysWhy_data();
    void openFailureSaysWhy();
    void permissionAdviceFollowsTheDevice_data();
    void permissionAdviceFollowsTheDevice();
    void fullOutputBufferIsWaitedOut();
    void lostLineReportedOnce();
};

// Both columns may hold a placeholder in angle brackets. The temporary files and the
// pseudo-terminal have no path until the test runs, so deviceFor() fills them in.
void TestModemPort::deviceFor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("device");  // empty: selects nothing

    // Ports by number: mapping only, nothing here is opened.
    QTest::newRow("port 1") << "1"
                            << "/dev/ttyS0";
    QTest::newRow("spaces around") << " 2 "
                                   << "/dev/ttyS1";
    // Read as decimal in spite of the zeros: 8, less one, gives ttyS7. Read as octal, "008" would
    // be no number at all.
    QTest::newRow("leading zeros") << "008"
                                   << "/dev/ttyS7";
    QTest::newRow("decimal") << "2.0"
                             << "/dev/ttyS1";
    // Cut, not rounded: 2.7 becomes 2 and so ttyS1, where rounding would give 3 and ttyS2.
    QTest::newRow("fraction dropped") << "2.7"
                                      << "/dev/ttyS1";
    QTest::newRow("plus sign") << "+2"
                               << "/dev/ttyS1";
    QTest::newRow("point at the end") << "2."
                                      << "/dev/ttyS1";
    QTest::newRow("tab around") << "\t3\t"
                                << "/dev/ttyS2";
    // With a second point the text is no longer a number, so it is taken as a name under /dev.
    QTest::newRow("two points") << "2.0.1"
                                << "/dev/2.0.1";
    QTest::newRow("sign alone") << "+"
                                << "/dev/+";
    // The top of the accepted range. Port numbers start at 1 and the devices at 0, hence 32766.
    QTest::newRow("highest") << "32767"
                             << "/dev/ttyS32766";
    QTest::newRow("zero") << "0"
                          << "";
    // Dropping the fraction leaves 0, which is below the first port.
    QTest::newRow("below one") << "0.5"
                               << "";
    // A number out of range selects nothing. It must not fall back to being a name, as the lone
    // "+" above does, and end up as /dev/-3.
    QTest::newRow("negative") << "-3"
                              << "";
    QTest::newRow("too high") << "32768"
                              << "";
    // Too large for a 32-bit int, yet still a number: a failed conversion must not turn it into
    // the name /dev/99999999999.
    QTest::newRow("overflows int") << "99999999999"
                                   << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blank") << "   "
                           << "";

    // Names under /dev, and paths anywhere.
    QTest::newRow("bare name") << "ttyUSB0"
                               << "/dev/ttyUSB0";
    QTest::newRow("full path") << "/dev/ttyACM0"
                               << "/dev/ttyACM0";
    QTest::newRow("name with spaces around") << " ttyACM1 "
                                             << "/dev/ttyACM1";
    QTest::newRow("pseudo-terminal bare") << "pts/5"
                                          << "/dev/pts/5";
    QTest::newRow("folder under /dev") << "serial/by-id/usb-modem"
                                       << "/dev/serial/by-id/usb-modem";
    // Taken from /dev this would come to /dev/x, still inside the folder, and it selects nothing
    // all the same: the ".." is enough in a relative name.
    QTest::newRow("climbs out of /dev") << "abc/../x"
                                        << "";
    QTest::newRow("climbs out at once") << "../etc/passwd"
                                        << "";
    // A tab is trimmed at the ends, as in "tab around", but refused inside a name.
    QTest::newRow("control character") << "tty\tUSB0"
                                       << "";
    // A path where nothing exists is still selected. That it is missing comes out when the port is
    // opened, with a reason to show the user.
    QTest::newRow("missing path outside /dev") << "/tmp/summora-no-such-modem"
                                               << "/tmp/summora-no-such-modem";
    QTest::newRow("home folder") << "~/vmodem"
                                 << "<home>/vmodem";
    // The link itself is the answer, not its target. The target is found at opening, as
    // openFollowsLinkToTheRealDevice() checks.
    QTest::newRow("link outside /dev") << "<link>"
                                       << "<link>";
    QTest::newRow("terminal itself") << "<terminal>"
                                     << "<terminal>";

    // What exists but is no serial line.
    QTest::newRow("regular file") << "<file>"
                                  << "";
    QTest::newRow("directory") << "<folder>"
                               << "";
    // A link is judged by what it leads to, here the plain file modem.txt.
    QTest::newRow("link to a regular file") << "<link to file>"
                                            << "";
    QTest::newRow("path climbing to a file") << "/dev/../etc/passwd"
                                             << "";
    // A character device like a serial line, but not a terminal, so being a device is not enough.
    QTest::newRow("not a terminal") << "/dev/null"
                                    << "";
    // The consoles tty0 to tty63 are refused; these rows take both ends of the range and one
    // between.
    QTest::newRow("virtual console 0") << "tty0"
                                       << "";
    QTest::newRow("virtual console 63") << "/dev/tty63"
                                        << "";
    QTest::newRow("virtual console 9") << "tty9"
                                       << "";
    // Not a console's name: devices of their own, looked at by what they are.
    QTest::newRow("beyond the consoles") << "tty64"
                                         << "/dev/tty64";
    QTest::newRow("a leading zero") << "tty05"
                                    << "/dev/tty05";
    // This name stands for the controlling terminal of whichever process opens it, not for a line
    // of its own.
    QTest::newRow("controlling terminal") << "/dev/tty"
                                          << "";
    QTest::newRow("console") << "console"
                             << "";
    QTest::newRow("printk") << "ttyprintk"
                            << "";
    // Opening the master makes a new pseudo-terminal each time, so it names no particular line.
    QTest::newRow("pseudo-terminal master") << "/dev/ptmx"
                                            << "";
}

void TestModemPort::deviceFor()
{
    QFETCH(QString, text);
    QFETCH(QString, device);
    ModemSimFixture sim;
    QVERIFY(sim.start());
    QTemporaryDir scratch;
    const QString file = scratch.filePath("modem.txt");
    QFile(file).open(QIODevice::WriteOnly);
    // ttyV0 leads to a real terminal and ttyV1 to a plain file, so the two links differ in nothing
    // but their targets.
    QVERIFY(QFile::link(sim.devicePath(), scratch.filePath("ttyV0")));
    QVERIFY(QFile::link(file, scratch.filePath("ttyV1")));
    // Takes its string by value because replace() changes it in place. Text without a placeholder
    // comes back as it was, so "~/vmodem" reaches deviceFor() with its tilde unexpanded.
    const auto fill = [&](QString s) {
        return s.replace("<home>", QDir::homePath())
            .replace("<link to file>", scratch.filePath("ttyV1"))
            .replace("<link>", scratch.filePath("ttyV0"))
            .replace("<terminal>", sim.devicePath())
            .replace("<file>", file)
            .replace("<folder>", scratch.path());
    };
    // No selection becomes an empty string, which is how the table writes "selects nothing".
    QCOMPARE(ModemPort::deviceFor(fill(text)).value_or(QString()), fill(device));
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

    // A failed open must leave the port as closed as before: the write below is refused again.
    QVERIFY(!port.open(QStringLiteral("ttyNoSuchSummoraPort0")));
    QCOMPARE(port.failure().kind, PortFailure::Kind::NoSuchDevice);
    QVERIFY(!port.write("ATH\r"));
}

void TestModemPort::readAndClearInput()
{
    ModemSimFixture sim;
    QVERIFY(sim.start());
    ModemPort port;
    QVERIFY2(port.open(sim.devicePath()), qPrintable(Messages::portFailureReason(port.failure())));

    QVERIFY(port.write("AT\r"));
    // Six bytes are CR LF, "OK", CR LF. Waiting for the full count keeps read() from taking half
    // an answer.
    QTRY_COMPARE(port.bytesWaiting(), 6);
    QCOMPARE(port.read(), QByteArray("\r\nOK\r\n"));
    QCOMPARE(port.bytesWaiting(), 0);

    QVERIFY(port.write("AT\r"));
    QVERIFY(port.write("ATH\r"));
    // Two answers of six bytes each. Both must be in before the input is cleared, or the second
    // could arrive afterwards and break the checks for emptiness.
    QTRY_COMPARE(port.bytesWaiting(), 12);
    port.clearInput();
    QCOMPARE(port.bytesWaiting(), 0);
    QVERIFY(port.read().isEmpty());
    // Clearing drops the answers waiting here, not what was sent: the simulator has logged all
    // three commands, without their carriage returns.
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
    // The test does not go back to the event loop between the writes and this call, so anything
    // still queued has to be sent by the close itself.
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
    // Both ports live in this process, so the refusal must work between two objects and not just
    // between two programs.
    QVERIFY(!second.open(sim.devicePath()));
    QCOMPARE(second.failure().kind, PortFailure::Kind::InUse);

    // Closing releases the port for the next program.
    first.close();
    QVERIFY2(second.open(sim.devicePath()),
             qPrintable(Messages::portFailureReason(second.failure())));
    QVERIFY(second.write("ATH\r"));
    QTRY_COMPARE(sim.commands(), QStringList({"ATH"}));
}

void TestModemPort::openFollowsLinkToTheRealDevice()
{
    ModemSimFixture sim;
    QVERIFY(sim.start());
    // A link where a virtual modem puts it, outside /dev.
    QTemporaryDir scratch;
    const QString link = scratch.filePath("ttyV0");
    QVERIFY(QFile::link(sim.devicePath(), link));

    ModemPort holder;
    QVERIFY(holder.open(sim.devicePath()));
    ModemPort viaLink;
    QVERIFY2(!viaLink.open(link), "the link must lead to the lock of the device it names");
    // The resolved device name is available even though the open failed.
    QCOMPARE(viaLink.deviceName(), sim.devicePath());

    holder.close();
    QVERIFY2(viaLink.open(link), qPrintable(Messages::portFailureReason(viaLink.failure())));
    QVERIFY(viaLink.write("AT\r"));
    QTRY_COMPARE(sim.commands(), QStringList({"AT"}));
}

void TestModemPort::openFailureSaysWhy_data()
{
    // Either a keyword that openFailureSaysWhy() turns into a situation, or, when it starts with a
    // slash, the path to open.
    QTest::addColumn<QString>("how");
    QTest::addColumn<PortFailure::Kind>("kind");
    QTest::addColumn<QString>("reason");  // <pid>: the holder's process number

    const QString unplugged = QStringLiteral(
        "There is no such device. Check that the modem is plugged in, or choose another Modem "
        "Port in Summora's Config window.");
    const QString notStarted = QStringLiteral(
        "There is no such device. Start what makes it at that path (the modem simulator, socat "
        "or another program), or choose another Modem Port in Summora's Config window.");
    const QString inUse = QStringLiteral(
        "It is in use by another program (process <pid>). Wait for it to end, or choose another "
        "Modem Port in Summora's Config window.");
    QTest::newRow("missing device") << "missing" << PortFailure::Kind::NoSuchDevice << unplugged;
    // Another program trying the same missing device holds its lock file for an instant.
    QTest::newRow("missing device that another program tries too")
        << "missing, locked" << PortFailure::Kind::NoSuchDevice << unplugged;
    // What a program makes while it runs (a virtual modem's link, a pseudo-terminal) is started,
    // a device under /dev plugged in, wherever the links lead from.
    QTest::newRow("link outside /dev that leads nowhere")
        << "dangling link" << PortFailure::Kind::NothingAtPath << notStarted;
    QTest::newRow("nothing at a path outside /dev")
        << "nothing there" << PortFailure::Kind::NothingAtPath << notStarted;
    // Under /dev, yet judged like a path outside it, since a pseudo-terminal exists while some
    // program keeps it.
    QTest::newRow("pseudo-terminal that is gone")
        << "/dev/pts/999999" << PortFailure::Kind::NothingAtPath << notStarted;
    QTest::newRow("link to a device unplugged")
        << "link to missing device" << PortFailure::Kind::NoSuchDevice << unplugged;
    QTest::newRow("no serial device")
        << "/dev/null" << PortFailure::Kind::NotATerminal
        << "It is not a serial port. Set the Modem Port in Summora's Config window to a number "
           "such as 1, or a device such as /dev/ttyUSB0.";
    // Here the holder is a ModemPort in this process; in the next row it is the simulator, which
    // holds its own terminal. The process number in the text differs accordingly.
    QTest::newRow("locked by another port") << "locked" << PortFailure::Kind::InUse << inUse;
    QTest::newRow("held exclusively by another process")
        << "exclusive" << PortFailure::Kind::InUse << inUse;
    // The user's own device, which the user has made unreadable: no group to join.
    QTest::newRow("no permission")
        << "no permission" << PortFailure::Kind::PermissionDenied
        << "Permission denied: you may not open it. Choose another Modem Port in Summora's "
           "Config window.";
}

void TestModemPort::openFailureSaysWhy()
{
    QFETCH(QString, how);
    QFETCH(PortFailure::Kind, kind);
    QFETCH(QString, reason);
    // Root opens what is exclusive or forbidden to others.
    if ((how == "exclusive" || how == "no permission") && ::geteuid() == 0)
        QSKIP("root is let in regardless; tst_modem_port_unprivileged runs this as nobody");

    ModemSimFixture sim;
    QVERIFY(sim.start(how == "exclusive" ? QStringList{"--exclusive"} : QStringList{}));
    QTemporaryDir scratch;
    QString portText = sim.devicePath();
    qint64 holderPid = 0;
    ModemPort holder;
    std::unique_ptr<QFile> lock;
    // A failed check returns from the function at once, so the lock file is removed by a guard and
    // not by a last statement. Declared after the pointer, the guard runs before the pointer is
    // destroyed.
    const auto removeLock = qScopeGuard([&lock] {
        if (lock)
            lock->remove();
    });
    if (how.startsWith("missing")) {
        portText = "ttyNoSuchSummoraPort0";
        if (how == "missing, locked") {
            // Where QSerialPort takes its lock on Debian, with this process as the holder.
            lock = std::make_unique<QFile>("/var/lock/LCK.." + portText);
            if (!lock->open(QIODevice::WriteOnly))
                SUMMORA_SKIP_UNLESS_CI("/var/lock cannot be written");
            // The process number is padded on the left to ten characters: 4242 gets six spaces
            // before it.
            lock->write(QByteArray::number(QCoreApplication::applicationPid()).rightJustified(10) +
                        "\nsummora\nroot\n");
            // The file stays open while the port looks at it, so the buffered text must be pushed
            // out first.
            lock->flush();
        }
    } else if (how == "dangling link") {
        portText = scratch.filePath("ttyV0");
        // Nothing is ever made at "gone", so the link exists but its target does not.
        QVERIFY(QFile::link(scratch.filePath("gone"), portText));
    } else if (how == "nothing there") {
        portText = scratch.filePath("ttyV0");
    } else if (how == "link to missing device") {
        portText = scratch.filePath("modem");
        QVERIFY(QFile::link("/dev/ttyNoSuchSummoraPort0", portText));
    } else if (how.startsWith('/')) {
        portText = how;
    } else if (how == "locked") {
        QVERIFY(holder.open(portText));
        holderPid = QCoreApplication::applicationPid();
    } else if (how == "exclusive") {
        holderPid = sim.processId();
    } else if (how == "no permission") {
        // With no permission bits left, even the owner is refused, unless that is root, for whom
        // this row was skipped above.
        QVERIFY(QFile::setPermissions(portText, {}));
    }

    ModemPort port;
    QVERIFY(!port.open(portText));
    QCOMPARE(port.failure().kind, kind);
    // Rows without <pid> pass through unchanged, so the 0 that holderPid starts with does not show
    // up in them.
    QCOMPARE(Messages::portFailureReason(port.failure()),
             reason.replace("<pid>", QString::number(holderPid)));
    QVERIFY(!port.isOpen());
    // A failed open must not have sent anything down the line.
    QVERIFY(sim.commands().isEmpty());
}

// A device the user may not open: the advice follows whose it is. (tst_advice follows the
// dialout group's with a user of the machine.)
void TestModemPort::permissionAdviceFollowsTheDevice_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("reason");  // <me>: the user's name
    QTest::newRow("a serial line")
        << "root"
        << "dialout"
        << "Permission denied: only members of the dialout group may open it. Choose another "
           "Modem Port in Summora's Config window, or join the group (then log in again) with "
           "root's password:\nsu - -c \"adduser <me> dialout\"";
    QTest::newRow("another user's pseudo-terminal")
        << "someone"
        << "tty"
        << "Permission denied: /dev/pts/7 belongs to someone (group tty), and you may not open "
           "it. Choose another Modem Port in Summora's Config window, or start what makes that "
           "device (the modem simulator, socat) as your own user.";
}

// Builds the failure by hand and opens nothing. Both rows use the same device path, so the
// difference in advice comes from owner and group alone.
void TestModemPort::permissionAdviceFollowsTheDevice()
{
    QFETCH(QString, owner);
    QFETCH(QString, group);
    QFETCH(QString, reason);
    PortFailure failure;
    failure.kind = PortFailure::Kind::PermissionDenied;
    failure.device = "/dev/pts/7";
    failure.owner = owner;
    failure.group = group;
    // The entry is in storage the C library owns and may overwrite at the next lookup, so it is
    // used at once and not freed.
    const struct passwd *me = ::getpwuid(::geteuid());
    QVERIFY(me);
    QCOMPARE(Messages::portFailureReason(failure),
             reason.replace("<me>", QString::fromLocal8Bit(me->pw_name)));
}

void TestModemPort::fullOutputBufferIsWaitedOut()
{
    ModemSimFixture sim;
    // The simulator takes nothing for a while: the line's buffer fills and writes are refused
    // for a time (EAGAIN), which is no lost port.
    QVERIFY(sim.start({"--read-pause", "300"}));
    ModemPort port;
    // Connected before the port is opened, so that no early signal is missed.
    QSignalSpy lost(&port, &ModemPort::lost);
    QVERIFY(port.open(sim.devicePath()));
    // "AT" and 262144 letters, 262146 bytes in all, far more than a terminal's buffer takes while
    // its reader pauses for 300 milliseconds.
    const QByteArray longCommand = "AT" + QByteArray(256 * 1024, 'Z');
    QVERIFY(port.write(longCommand + "\r"));
    QVERIFY(port.write("AT\r"));
    QTRY_COMPARE(sim.commands().size(), 2);
    // Equal length shows that the refused writes were resumed where they stopped, with nothing
    // dropped or sent twice. The line end is not counted in the log.
    QCOMPARE(sim.commands().first().size(), longCommand.size());
    QCOMPARE(lost.count(), 0);
    QVERIFY(port.isOpen());
    port.hangUp();
    // value() gives an empty string while the third command has not arrived, so polling is
    // harmless where indexing would be out of range.
    QTRY_COMPARE(sim.commands().value(2), QStringLiteral("ATH"));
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
    // The port has closed itself on the loss; the test never calls close().
    QVERIFY(!port.isOpen());
    QVERIFY(!port.write("ATH\r"));
    // A hung-up line must not go on reporting itself.
    QVERIFY(!lost.wait(200));
    QCOMPARE(lost.count(), 1);
}

// Makes an application object without a GUI, which still gives the signals and the polling macros
// the event loop they need.
QTEST_GUILESS_MAIN(TestModemPort)
#include "tst_modem_port.moc"
