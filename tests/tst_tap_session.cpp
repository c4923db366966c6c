// SPDX-License-Identifier: GPL-3.0-or-later
// Text pages by TAP against the simulator's TAP service over a real pseudo-terminal, with the
// protocol's timers shortened.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>
#include <chrono>

#include "modem_port.h"
#include "modem_sim_fixture.h"
#include "tap_session.h"

using namespace std::chrono_literals;
using Outcome = TapResult::Outcome;
using Step = TapResult::Step;
using State = TapSession::State;

// Drives whole TAP sessions against a simulated service and compares both ends: the result that
// the session reports and the lines that the simulator printed. Each case starts a simulator with
// options for one behaviour, builds a Rig around a port and a session, and waits for the finished
// signal before looking at either side. Other cases check the block, its checksum and the
// rewriting of text to ASCII without a line. The enums are made metatypes so that they can be
// columns of the data tables.
Q_DECLARE_METATYPE(TapResult::Outcome)
Q_DECLARE_METATYPE(TapResult::Step)
Q_DECLARE_METATYPE(TapSession::State)

namespace {

const QString kServiceNumber = QStringLiteral("5550100");
const QString kPagerId = QStringLiteral("123456");
// The simulator's output is matched by this and the marks below, so they must agree with what it
// prints to the letter, the space included.
const QString kPageMark = QStringLiteral("PAGE ");
const QString kParityError = QStringLiteral("PARITY ERROR");
const QString kBlockStart = QStringLiteral("<STX>");
const QString kEot = QStringLiteral("<EOT>");

// The tests wait with QTRY_COMPARE, which gives up after five seconds by default. A session that
// gets no reply has to run through its timers within that time.
TapTimings shortTimings()
{
    TapTimings timings;
    timings.t1 = 100ms;
    timings.t3 = 1000ms;
    timings.t5 = 500ms;
    timings.connectLimit = 2000ms;
    return timings;
}

// A session on its port, and what it reported.
struct Rig {
    // Whether the port is open is noted inside the signal, not after it: the session must have
    // closed the port by the time it reports. A caller may want to open it again from that very
    // signal.
    Rig() : session(port, shortTimings()), finished(&session, &TapSession::finished)
    {
        QObject::connect(&session, &TapSession::finished, &session, [this](const TapResult &r) {
            results.append(r);
            portOpenAtEnd = port.isOpen();
        });
    }

    TapResult result() const
    {
        // Without a report, the made-up reason "no result" tells this value from a genuine
        // UnusableValue.
        return results.value(0, {.outcome = Outcome::UnusableValue, .reason = "no result"});
    }

    // The order matters. Members are built from top to bottom and destroyed in reverse: the
    // session holds on to the port and the spy watches the session.
    ModemPort port;
    TapSession session;
    QSignalSpy finished;
    QList<TapResult> results;
    // Starts as true, so a session that never reports fails the check for a closed port.
    bool portOpenAtEnd = true;
};

// Device and number are filled in either way, so the reach alone decides how the session connects.
// Password, framing and longest text keep their defaults.
TapService serviceFor(const ModemSimFixture &sim, bool dialled)
{
    TapService service;
    service.reach = dialled ? TapService::Reach::Dialled : TapService::Reach::Direct;
    service.portText = sim.devicePath();
    service.number = kServiceNumber;
    return service;
}

// What the simulator printed as pages it accepted: "<pager ID> <text>" each.
QStringList acceptedPages(ModemSimFixture &sim)
{
    QStringList pages;
    for (const QString &line : sim.commands()) {
        // "PAGE 123456 db1 disk full" becomes "123456 db1 disk full", the form that the table
        // expects.
        if (line.startsWith(kPageMark))
            pages.append(line.mid(kPageMark.size()));
    }
    return pages;
}

// Counts each block that arrived, accepted or not, so repeats after a NAK show here although they
// add no page.
qsizetype blocksReceived(ModemSimFixture &sim)
{
    qsizetype blocks = 0;
    for (const QString &line : sim.commands())
        blocks += line.startsWith(kBlockStart) ? 1 : 0;
    return blocks;
}

}  // namespace

class TestTapSession : public QObject {
    Q_OBJECT

private slots:
    void checksum();
    void lineText_data();
    void lineText();
    void exchange_data();
    void exchange();
    void stopInEachPhase_data();
    void stopInEachPhase();
    void unusableValueSendsNothing();
    void portUnavailable();
};

void TestTapSession::checksum()
{
    // Worked by hand: 0x02 + '1' '2' '3' (150) + CR + 'A' 'B' 'C' (198) + CR + 0x03 = 379 = 0x17B.
    const QByteArray block = TapSession::block("123", "ABC");
    // The sum 0x17B is sent as three characters, four bits each plus 0x30: 1 gives '1', 7 gives
    // '7' and B gives ';'. In the second check 0x13CF loses its top digit, and 3, C, F become
    // "3<?". The literal is split because a hex escape would otherwise swallow the digits after
    // it.
    QCOMPARE(block, QByteArray("\x02"
                               "123\rABC\r\x03"
                               "17;\r"));
    // The sum is kept to its low 12 bits: 40 characters of 0x7E and the frame are 0x13CF.
    QCOMPARE(TapSession::checksum(QByteArray(40, '\x7e') + QByteArray("\x02\x03\r\r")),
             QByteArray("3<?"));
}

void TestTapSession::lineText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("ASCII as it is") << "db1: disk 97% full!" << QByteArray("db1: disk 97% full!");
    // These letters are spelled out in the German way, not stripped of their dots like the
    // accented ones in the next row.
    QTest::newRow("German letters as two") << QStringLiteral("Tür öffnen, Ärger, Übel, Straße")
                                           << QByteArray("Tuer oeffnen, Aerger, Uebel, Strasse");
    // "Ångström" meets both rules in one word: the ring is dropped, but ö still becomes oe.
    QTest::newRow("accents dropped")
        << QStringLiteral("café naïve Ångström ç ñ") << QByteArray("cafe naive Angstroem c n");
    QTest::newRow("compatibility forms") << QStringLiteral("ﬁle …") << QByteArray("file ...");
    // A carriage return ends a field within a block, so one left in the text would break the
    // frame. Each white-space character gives one space.
    QTest::newRow("white space as a space")
        << QStringLiteral("a\nb\tc\rd\u00a0e") << QByteArray("a b c d e");
    // The six spaces between the dropped characters stay, which is why six stand before the full
    // stop. The half sign goes entirely; turning it into its digits would change the message.
    QTest::newRow("no ASCII form dropped")
        << QStringLiteral("5 € — ½ 漢 😀 \x01\x7f.") << QByteArray("5      .");
}

void TestTapSession::lineText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, line);
    QCOMPARE(TapSession::lineText(text), line);
}

// A row gives the simulator's options and the service to use, then what both ends must show
// afterwards. The step says how far the session came, and the block count tells a page that was
// never sent from one that was sent and turned down.
void TestTapSession::exchange_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("dialled");
    QTest::addColumn<bool>("eightBits");  // the line runs 8N1 rather than 7E1
    QTest::addColumn<QString>("text");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<Step>("step");
    QTest::addColumn<QStringList>("pages");  // what the simulator accepted
    QTest::addColumn<int>("blocks");         // how many blocks reached it
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("cut");

    const QString text = QStringLiteral("db1 disk full");
    const QStringList paged{kPagerId + u' ' + text};
    const QStringList none;
    const QStringList dialled{"--tap-number", kServiceNumber};
    const QStringList line{"--tap-line"};

    // The plain good case: one block, one accepted page, no reason. The other rows each change
    // something from here.
    QTest::newRow("dialled") << dialled << true << false << text << Outcome::Paged << Step::Block
                             << paged << 1 << "" << false;
    QTest::newRow("direct") << line << false << false << text << Outcome::Paged << Step::Block
                            << paged << 1 << "" << false;
    QTest::newRow("response codes before every reply")
        << dialled + QStringList{"--tap-codes"} << true << false << text << Outcome::Paged
        << Step::Block << paged << 1 << "" << false;
    QTest::newRow("8N1 line") << line + QStringList{"--tap-framing", "8N1"} << false << true << text
                              << Outcome::Paged << Step::Block << paged << 1 << "" << false;
    // Two blocks but one page: the repeat is what gets accepted, and the page is not delivered
    // twice.
    QTest::newRow("NAK once") << line + QStringList{"--tap-nak-once", "--tap-codes"} << false
                              << false << text << Outcome::Paged << Step::Block << paged << 2 << ""
                              << false;
    // One first try and three repeats, after which the session gives up.
    QTest::newRow("NAK always: sent four times")
        << line + QStringList{"--tap-nak-always"} << false << false << text
        << Outcome::BlockRejected << Step::Block << none << 4 << "" << false;
    // A refusal is final, unlike a NAK: the block goes out once, and the service's own words come
    // back as the reason.
    QTest::newRow("RS with a reason")
        << line + QStringList{"--tap-codes", "--tap-refuse", "512 Invalid pager ID"} << false
        << false << text << Outcome::Refused << Step::Block << none << 1 << "512 Invalid pager ID"
        << false;
    QTest::newRow("ESC EOT at logon")
        << dialled + QStringList{"--tap-end-at-logon"} << true << false << text
        << Outcome::EndedByService << Step::Logon << none << 0 << "" << false;
    QTest::newRow("no ID=") << line + QStringList{"--tap-no-id"} << false << false << text
                            << Outcome::NoReply << Step::Logon << none << 0 << "" << false;
    // The simulator wants 424242 while the service still has its default password.
    QTest::newRow("wrong password")
        << line + QStringList{"--tap-password", "424242"} << false << false << text
        << Outcome::LogonRefused << Step::Logon << none << 0 << "" << false;
    // The simulator counts the block from its first character, so one that was cut off still makes
    // 1.
    QTest::newRow("line drops mid-block")
        << line + QStringList{"--tap-drop-mid-block"} << false << false << text << Outcome::LineLost
        << Step::Block << none << 1 << "" << false;
    QTest::newRow("busy") << dialled + QStringList{"--result", "BUSY"} << true << false << text
                          << Outcome::ModemFailed << Step::Dialling << none << 0 << "" << false;
    // The simulator answers at 5559999, but serviceFor dials 5550100, so the call ends without a
    // carrier.
    QTest::newRow("data call unanswered")
        << QStringList{"--tap-number", "5559999"} << true << false << text << Outcome::ModemFailed
        << Step::Dialling << none << 0 << "" << false;
    // Dropping the dash leaves the spaces on both sides of it, hence the two in the expected page.
    QTest::newRow("non-ASCII text")
        << dialled << true << false << QStringLiteral("Tür zu — Straße 5 €, café") << Outcome::Paged
        << Step::Block << QStringList{kPagerId + " Tuer zu  Strasse 5 , cafe"} << 1 << "" << false;
    // 245 characters once written in ASCII: cut at the service's 240.
    const QString longText = QStringLiteral("ü").repeated(5) + QString(235, u'x');
    // The text has 240 characters as typed, just at the limit, and goes over it when five letters
    // become two each. It must be cut after the rewriting: 10 characters of "ue" and 230 of x make
    // 240.
    QTest::newRow("over the limit")
        << line << false << false << longText << Outcome::Paged << Step::Block
        << QStringList{kPagerId + u' ' + QStringLiteral("ue").repeated(5) + QString(230, u'x')} << 1
        << "" << true;
}

// Runs one row and checks the session's report first, then what the simulator saw.
void TestTapSession::exchange()
{
    QFETCH(QStringList, options);
    QFETCH(bool, dialled);
    QFETCH(bool, eightBits);
    QFETCH(QString, text);
    QFETCH(Outcome, outcome);
    QFETCH(Step, step);
    QFETCH(QStringList, pages);
    QFETCH(int, blocks);
    QFETCH(QString, reason);
    QFETCH(bool, cut);

    ModemSimFixture sim;
    QVERIFY(sim.start(options));
    Rig rig;
    TapService service = serviceFor(sim, dialled);
    // Changes the session's side of the line. The simulator gets its framing through the row's
    // options, and both must agree.
    if (eightBits)
        service.line = {1200, QSerialPort::Data8, QSerialPort::NoParity, QSerialPort::OneStop};
    rig.session.start(service, {kPagerId, text});
    QTRY_COMPARE(rig.finished.size(), 1);

    const TapResult result = rig.result();
    QCOMPARE(result.outcome, outcome);
    QCOMPARE(result.step, step);
    QCOMPARE(result.reason, reason);
    QCOMPARE(result.textCut, cut);
    QVERIFY(!rig.portOpenAtEnd);
    if (outcome == Outcome::ModemFailed)
        QCOMPARE(result.modemCode, QByteArray(options.contains("BUSY") ? "BUSY" : "NO CARRIER"));
    // What reached the service is what the session says it sent.
    if (!pages.isEmpty())
        QCOMPARE(kPagerId + u' ' + result.sentText, pages.value(0));

    // The session can finish before the simulator's last output has been read, so this first look
    // at its blocks is repeated until the count fits.
    QTRY_COMPARE(blocksReceived(sim), blocks);
    QCOMPARE(acceptedPages(sim), pages);
    // Every byte carried its even parity bit: the service saw 7E1 characters.
    QVERIFY2(!sim.commands().contains(kParityError), qPrintable(sim.commands().join(u'|')));
    // Once connected, the service is told the end, unless it ended the session or went away.
    const bool told = result.step != Step::Dialling && outcome != Outcome::EndedByService &&
                      outcome != Outcome::LineLost;
    // Compares both ways: an end mark must be there when the service should be told, and must be
    // missing when it should not. A wrong password counts as told, since the line was still up.
    QCOMPARE(sim.commands().contains(kEot), told);
}

void TestTapSession::stopInEachPhase_data()
{
    QTest::addColumn<bool>("dialled");
    QTest::addColumn<State>("phase");
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("last");  // the last the simulator received

    // There is no connection yet, so the modem is told to hang up and no end mark is sent. The
    // phases below are past that point and end with EOT.
    QTest::newRow("dialling") << true << State::Dialling << Step::Dialling << "ATH";
    QTest::newRow("logon, dialled") << true << State::LoggingOn << Step::Logon << kEot;
    QTest::newRow("logon, direct") << false << State::WaitingLogon << Step::Logon << kEot;
    QTest::newRow("block") << true << State::WaitingBlock << Step::Block << kEot;
}

// Stops the session from inside its own stateChanged signal, the moment the wanted phase is
// entered, and checks that it ends there and then.
void TestTapSession::stopInEachPhase()
{
    QFETCH(bool, dialled);
    QFETCH(State, phase);
    QFETCH(Step, step);
    QFETCH(QString, last);

    ModemSimFixture sim;
    QVERIFY(sim.start(dialled ? QStringList{"--tap-number", kServiceNumber}
                              : QStringList{"--tap-line"}));
    Rig rig;
    // Below zero means that the stop has not been called yet. The handler tests this so that it
    // stops the session once, even if the phase is signalled again.
    qint64 stopNs = -1;
    bool endedWithinStop = false;
    QObject::connect(&rig.session, &TapSession::stateChanged, &rig.session, [&](State state) {
        if (state != phase || stopNs >= 0)
            return;
        QElapsedTimer clock;
        clock.start();
        rig.session.stop();
        stopNs = clock.nsecsElapsed();
        // Read before control returns to the event loop, so it is true just when stop() itself
        // sent the finished signal.
        endedWithinStop = rig.finished.size() == 1;
    });
    rig.session.start(serviceFor(sim, dialled), {kPagerId, "stopped"});
    QTRY_COMPARE(rig.finished.size(), 1);

    // Comes before the time check because a phase that was never reached leaves stopNs at -1,
    // which would pass as under a second.
    QVERIFY(endedWithinStop);
    QVERIFY(stopNs < std::chrono::nanoseconds(1s).count());
    QCOMPARE(rig.result().outcome, Outcome::Stopped);
    QCOMPARE(rig.result().step, step);
    QVERIFY(!rig.portOpenAtEnd);
    // Nothing reaches the line after the stop: what the simulator saw last stays the last.
    QTRY_COMPARE(sim.commands().value(sim.commands().size() - 1), last);
    // Waits three times the shortened t1, so that a retry still pending after the stop would have
    // time to show.
    QTest::qWait(300);
    QCOMPARE(sim.commands().last(), last);
    // WaitingBlock is entered with the block already sent, so one has arrived. In the earlier
    // phases none may have left.
    QCOMPARE(blocksReceived(sim), phase == State::WaitingBlock ? 1 : 0);
}

void TestTapSession::unusableValueSendsNothing()
{
    ModemSimFixture sim;
    QVERIFY(sim.start({"--tap-line"}));
    // An empty ID, one with a letter and one of 17 digits, each turned down before anything is
    // sent.
    for (const QString &pagerId : {QString(), QStringLiteral("12a4"), QString(17, u'1')}) {
        // A new Rig each time, so the count of finished signals starts again at zero.
        Rig rig;
        rig.session.start(serviceFor(sim, false), {pagerId, "text"});
        QTRY_COMPARE(rig.finished.size(), 1);
        QCOMPARE(rig.result().outcome, Outcome::UnusableValue);
    }
    // That nothing was sent cannot be polled for, as an empty list would pass at once. The wait
    // gives stray bytes time to arrive.
    QTest::qWait(100);
    QCOMPARE(sim.commands(), QStringList());
}

// The simulator is here just to fill in a valid service, whose device is then replaced by one that
// does not exist. The report must give the kind of failure and the port's name.
void TestTapSession::portUnavailable()
{
    ModemSimFixture sim;
    QVERIFY(sim.start({"--tap-line"}));
    Rig rig;
    TapService gone = serviceFor(sim, false);
    gone.portText = QStringLiteral("/dev/ttyNoSuchTapLine");
    rig.session.start(gone, {kPagerId, "text"});
    QTRY_COMPARE(rig.finished.size(), 1);
    QCOMPARE(rig.result().outcome, Outcome::PortUnavailable);
    QCOMPARE(rig.result().portFailure.kind, PortFailure::Kind::NoSuchDevice);
    QCOMPARE(rig.result().portText, gone.portText);
}

// A core application is enough: the waits run its event loop, which the port and the timers need.
QTEST_GUILESS_MAIN(TestTapSession)
#include "tst_tap_session.moc"
