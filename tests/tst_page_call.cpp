// SPDX-License-Identifier: GPL-3.0-or-later
// A page call against the modem simulator over a real pseudo-terminal, with short waits.
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <memory>
#include <vector>

#include "messages.h"
#include "modem_port.h"
#include "modem_sim_fixture.h"
#include "page_call.h"

using namespace std::chrono_literals;
using Outcome = PageResult::Outcome;
using State = PageCall::State;

namespace {

// The fixed part of the message for a port that cannot be opened. portUnavailable() puts "Comm
// Port " and the port's text before it, and a line break and the reason after it.
const QString kTail =
    QStringLiteral(" not available. Change the CommPort property to another port.");
// One second of pager delay as the call counts it, so a configured delay of "2" has to last at
// least 2 * 20 = 40 ms.
constexpr std::chrono::milliseconds kSecond{20};
// Checked only as a lower bound, and short enough that a whole call ends well within QTRY's five
// seconds.
constexpr std::chrono::milliseconds kFinalWait{100};
// Longer than QTRY's five seconds: a call that ends while this is set did not wait it out.
constexpr std::chrono::milliseconds kNeverReached{30000};
// What the simulator logs for alice() dialled with "ATDT", without the closing carriage return.
// The message command differs from the dial command by the "#" before the semicolon.
const QString kDial = QStringLiteral("ATDT 5551212;");
const QString kMessage = QStringLiteral("ATDT 9115569#;");
const QString kHangUp = QStringLiteral("ATH");

// A call on its port, what it reported, and when it entered each state.
struct Rig {
    // The timings are, in order, the length of a second, the final wait and the reply limit;
    // portInUseIsWaitedFor() adds two more for a busy port. The default reply limit is 0, and the
    // tests with a silent modem count on it not ending the wait.
    explicit Rig(PageCallTimings timings = {kSecond, kFinalWait, 0ms})
        : call(port, timings), finished(&call, &PageCall::finished)
    {
        // Started before the connections are made, so that the first recorded state change already
        // has a valid time.
        clock.start();
        // Sender and receiver live in one thread, so this runs during the state change itself and
        // the recorded time is that of the change. The lambda keeps a pointer to this Rig, which
        // therefore has to stay where it was built.
        QObject::connect(&call, &PageCall::stateChanged, &call, [this](State state) {
            // Both lists grow together: the time at an index belongs to the state at the same
            // index, which timeIn() relies on.
            states.append(state);
            enteredNs.append(clock.nsecsElapsed());
        });
        QObject::connect(&call, &PageCall::beepRequested, &call, [this] { ++beeps; });
        // The port is sampled inside the signal. That shows what a listener sees at the moment it
        // hears of the end; a check made later by the test could miss a port that was closed too
        // late.
        QObject::connect(&call, &PageCall::finished, &call, [this](const PageResult &result) {
            results.append(result);
            portOpenAtEnd = port.isOpen();
        });
    }

    // From entering one state to entering the next one after it.
    std::chrono::nanoseconds timeIn(State state) const
    {
        // Looks at the first entry of the state only. If it was entered at 5 ms and the next state
        // at 45 ms, the result is 40 ms.
        const qsizetype at = states.indexOf(state);
        // A state never entered, or never left, counts as endless. A check for an upper bound then
        // fails, but one for a lower bound passes, so it needs a separate check that the call went
        // through the state.
        if (at < 0 || at + 1 >= states.size())
            return std::chrono::nanoseconds::max();
        return std::chrono::nanoseconds(enteredNs.at(at + 1) - enteredNs.at(at));
    }

    PageResult result() const
    {
        return results.value(0, {.outcome = Outcome::UnusableValue, .portText = "no result"});
    }
    // What summora's dialer window says of the result.
    QString message() const
    {
        // The name is fixed, so tests that check the text have to page the contact called Alice.
        return Messages::pageResult(result(), "Alice", Messages::Program::Summora);
    }

    // The order of these members matters: they are built from top to bottom, the call takes the
    // port, and the spy takes the call. Destruction runs the other way, so the port outlives the
    // call that uses it.
    ModemPort port;
    PageCall call;
    QSignalSpy finished;
    QElapsedTimer clock;
    QList<State> states;
    QList<qint64> enteredNs;
    int beeps = 0;
    QList<PageResult> results;
    bool portOpenAtEnd = false;
};

// The two numbers are the ones in kDial and kMessage; change them together.
PageTarget alice()
{
    return {"Alice", "5551212", "9115569"};
}

// Pager delay, modem port and initialization string, in that order. The delay of "2" is what
// cancelAtEachStep() counts on when it expects two seconds of pager delay.
ConfigRecord configFor(const QString &port)
{
    return {"2", port, "ATDT"};
}

// Proves nothing else reached the simulator: a command of our own arrives as the only one.
void verifyNothingDialled(ModemSimFixture &sim)
{
    // Call this last in a test, after the call has ended. A failing check here returns from this
    // helper only, and the calling test would run on.
    ModemPort other;
    QVERIFY2(other.open(sim.devicePath()), "the call must not leave the port open or locked");
    QVERIFY(other.write("AT\r"));
    // The log has to be exactly this one command. Anything the call had sent would stand before
    // it, so there is no need to wait some arbitrary time for commands that should not come.
    QTRY_COMPARE(sim.commands(), QStringList({"AT"}));
}

}  // namespace

class TestPageCall : public QObject {
    Q_OBJECT

private slots:
    void completeCall_data();
    void completeCall();
    void fractionOfPagerDelayDropped_data();
    void fractionOfPagerDelayDropped();
    void echoIsNotAReply();
    void staleInputIsNotAReply();
    void noiseKeptBounded();
    void cancelWhileWaitingForModem_data();
    void cancelWhileWaitingForModem();
    void cancelAtEachStep_data();
    void cancelAtEachStep();
    void stopEndsAtOnceAfterTheHangUp_data();
    void stopEndsAtOnceAfterTheHangUp();
    void portUnavailable_data();
    void portUnavailable();
    void portInUseIsWaitedFor_data();
    void portInUseIsWaitedFor();
    void manyAlertsAtOnceAllWaitTheirTurn();
    void modemFailureCode_data();
    void modemFailureCode();
    void replyToMessage_data();
    void replyToMessage();
    void lineLost_data();
    void lineLost();
    void messageHeldBackByTheModem_data();
    void messageHeldBackByTheModem();
    void noReplyWithinLimit();
    void badSetting_data();
    void badSetting();
};

void TestPageCall::completeCall_data()
{
    // The options go to the simulator and the other columns to the call. A reply limit of 0 is the
    // ordinary case; expected is the simulator's whole log, in order.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("delay");
    QTest::addColumn<QString>("initString");
    QTest::addColumn<int>("replyLimitMs");
    QTest::addColumn<QStringList>("expected");

    const QStringList normal{kDial, kMessage, kHangUp};
    QTest::newRow("plain") << QStringList() << "5551212"
                           << "9115569"
                           << "2"
                           << "ATDT" << 0 << normal;
    QTest::newRow("reply in pieces") << QStringList{"--split"} << "5551212"
                                     << "9115569"
                                     << "2"
                                     << "ATDT" << 0 << normal;
    QTest::newRow("echoing modem") << QStringList{"--echo"} << "5551212"
                                   << "9115569"
                                   << "2"
                                   << "ATDT" << 0 << normal;
    QTest::newRow("noise before reply") << QStringList{"--noise", "100000"} << "5551212"
                                        << "9115569"
                                        << "2"
                                        << "ATDT" << 0 << normal;
    QTest::newRow("noise and reply in pieces")
        << QStringList{"--noise", "5000", "--split"} << "5551212"
        << "9115569"
        << "2"
        << "ATDT" << 0 << normal;
    // The answer is held back by 150 against a limit of 5000 ms: a limit that is set but not
    // reached must not disturb the call.
    QTest::newRow("slow modem within reply limit") << QStringList{"--ok-delay", "150"} << "5551212"
                                                   << "9115569"
                                                   << "1"
                                                   << "ATDT" << 5000 << normal;
    // The pager delay state is still passed through, since completeCall() expects the same states
    // for every row; only its least duration becomes 0.
    QTest::newRow("no pager delay") << QStringList() << "5551212"
                                    << "9115569"
                                    << "0"
                                    << "ATDT" << 0 << normal;
    // Numbers are handled as text. Read as integers, these would be dialled as 171234 and 7.
    QTest::newRow("leading zeros kept")
        << QStringList() << "0171234"
        << "007"
        << "2"
        << "ATDT" << 0 << QStringList{"ATDT 0171234;", "ATDT 007#;", kHangUp};
    QTest::newRow("spaces and plus sign dropped")
        << QStringList() << " 42 "
        << "+7"
        << "2"
        << "ATDT" << 0 << QStringList{"ATDT 42;", "ATDT 7#;", kHangUp};
    // The minus sign takes the place of the space after the initialization string: "42" gives
    // "ATDT 42;" but "-42" gives "ATDT-42;".
    QTest::newRow("minus sign kept") << QStringList() << "-42"
                                     << "9115569"
                                     << "2"
                                     << "ATDT" << 0 << QStringList{"ATDT-42;", kMessage, kHangUp};
    QTest::newRow("32 digits") << QStringList() << "01234567890123456789012345678901"
                               << "1"
                               << "2"
                               << "ATDT" << 0
                               << QStringList{"ATDT 01234567890123456789012345678901;", "ATDT 1#;",
                                              kHangUp};
    // Sixteen characters, which have to appear in full before both the pager number and the
    // message.
    QTest::newRow("longest initialization string")
        << QStringList() << "5551212"
        << "9115569"
        << "2"
        << "ATE0V1X4&C1&D2DT" << 0
        << QStringList{"ATE0V1X4&C1&D2DT 5551212;", "ATE0V1X4&C1&D2DT 9115569#;", kHangUp};
    QTest::newRow("pulse dialling")
        << QStringList() << "5551212"
        << "9115569"
        << "2"
        << "ATDP" << 0 << QStringList{"ATDP 5551212;", "ATDP 9115569#;", kHangUp};
}

void TestPageCall::completeCall()
{
    QFETCH(QStringList, options);
    QFETCH(QString, number);
    QFETCH(QString, message);
    QFETCH(QString, delay);
    QFETCH(QString, initString);
    QFETCH(int, replyLimitMs);
    QFETCH(QStringList, expected);

    ModemSimFixture sim;
    QVERIFY(sim.start(options));
    Rig rig({kSecond, kFinalWait, std::chrono::milliseconds(replyLimitMs)});
    rig.call.start({"Alice", number, message}, {delay, sim.devicePath(), initString});
    QVERIFY(rig.call.isRunning());
    QVERIFY(rig.results.isEmpty());  // start() returns before anything happens

    // Runs the event loop until the result arrives, for at most five seconds. With a delay of "2"
    // the call's own waits add up to about 40 + 100 ms.
    QTRY_COMPARE(rig.results.size(), 1);
    QCOMPARE(rig.result().outcome, Outcome::Paged);
    QVERIFY(rig.message().isEmpty());
    QCOMPARE(rig.finished.count(), 1);
    QCOMPARE(rig.beeps, 1);
    QVERIFY(!rig.portOpenAtEnd);
    QVERIFY(!rig.call.isRunning());
    // The hang-up was flushed before the port closed: it reaches the line.
    QTRY_COMPARE(sim.commands(), expected);

    // The whole path of a call that finds its port free, so waiting for the port must not appear.
    // The closing Idle also gives timeIn() the end of the final wait.
    QCOMPARE(rig.states, QList<State>({State::Starting, State::WaitingForModem, State::PagerDelay,
                                       State::FinalWait, State::Idle}));
    // Lower bounds only: timers may fire late on a busy machine, but never count as a failure for
    // that. A delay of "2" has to take at least 2 * 20 = 40 ms.
    QVERIFY(rig.timeIn(State::PagerDelay) >= delay.toInt() * kSecond);
    QVERIFY(rig.timeIn(State::FinalWait) >= kFinalWait);
}

void TestPageCall::fractionOfPagerDelayDropped_data()
{
    // Every value has to come out as zero whole seconds, whether a fraction is cut off or zero is
    // merely written in an unusual way.
    QTest::addColumn<QString>("delay");

    QTest::newRow("0.9") << "0.9";
    QTest::newRow(".5") << ".5";
    QTest::newRow("0.") << "0.";
    QTest::newRow("leading zeros") << "000";
    QTest::newRow("spaces and plus") << " +0 ";
}

void TestPageCall::fractionOfPagerDelayDropped()
{
    QFETCH(QString, delay);
    ModemSimFixture sim;
    QVERIFY(sim.start());
    // A second of pager delay outlasts QTRY: rounding up to one second would time out.
    Rig rig({kNeverReached, kFinalWait, 0ms});
    rig.call.start(alice(), {delay, sim.devicePath(), "ATDT"});
    QTRY_COMPARE(rig.results.size(), 1);
    QCOMPARE(rig.result().outcome, Outcome::Paged);
    QTRY_COMPARE(sim.commands(), QStringList({kDial, kMessage, kHangUp}));
}

void TestPageCall::echoIsNotAReply()
{
    ModemSimFixture sim;
    // The simulator sends back what it receives but gives no result, so whatever the call reads
    // here is echo.
    QVERIFY(sim.start({"--echo", "--silent"}));
    Rig rig;
    QSignalSpy arrived(&rig.port, &ModemPort::dataArrived);
    rig.call.start(alice(), configFor(sim.devicePath()));
    // The echo of the dial command has been read by the call once it arrived.
    QTRY_VERIFY(arrived.count() > 0);
    QTRY_VERIFY(rig.call.reply().contains(kDial.toLatin1()));
    // Had the echo passed for an answer, the call would have moved on to the pager delay and asked
    // for a beep.
    QCOMPARE(rig.call.state(), State::WaitingForModem);
    QCOMPARE(rig.beeps, 0);
    rig.call.cancel();
    QTRY_COMPARE(rig.results.size(), 1);
    QCOMPARE(rig.result().outcome, Outcome::Cancelled);
}

void TestPageCall::staleInputIsNotAReply()
{
    ModemSimFixture sim;
    // The answer to the call's own dial command is held back far longer than the test runs. If the
    // call moves on, it can only have taken the stale answer for its own.
    QVERIFY(sim.start({"--ok-delay", "60000", "--log-results"}));
    // Leave an answer unread on the line, as an earlier program might have.
    {
        // The block closes this handle before the call opens the device. Without buffering, the
        // three bytes go out at once instead of when the file is closed.
        QFile line(sim.devicePath());
        QVERIFY(line.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
        QCOMPARE(line.write("AT\r"), 3);
        // Waits for the simulator to log its answer; otherwise the call might open the line before
        // there was anything stale on it.
        QTRY_COMPARE(sim.resultLog().size(), 1);
    }
    Rig rig;
    rig.call.start(alice(), configFor(sim.devicePath()));
    // "AT" is the command written above, and the dial command is the call's only one so far.
    QTRY_COMPARE(sim.commands(), QStringList({"AT", kDial}));
    QCOMPARE(rig.call.state(), State::WaitingForModem);
    QCOMPARE(rig.beeps, 0);
    rig.call.cancel();
    QTRY_COMPARE(rig.results.size(), 1);
    QCOMPARE(rig.result().outcome, Outcome::Cancelled);
}

void TestPageCall::noiseKeptBounded()
{
    ModemSimFixture sim;
    // RING is no result the call waits for: it keeps reading noise.
    QVERIFY(sim.start({"--noise", "1000000", "--result", "RING"}));
    Rig rig;
    rig.call.start(alice(), configFor(sim.devicePath()));
    // The newest bytes have to survive. Together with the size limit below, this means that the
    // oldest noise is dropped when the buffer fills up.
    QTRY_VERIFY(rig.call.reply().endsWith("\r\nRING\r\n"));
    QVERIFY(rig.call.reply().size() <= 4096);
    QCOMPARE(rig.call.state(), State::WaitingForModem);
    // RING never ends the wait and this Rig sets no reply limit, so the test has to end the call
    // itself.
    rig.call.cancel();
    QTRY_COMPARE(rig.results.size(), 1);
}

void TestPageCall::cancelWhileWaitingForModem_data()
{
    QTest::addColumn<bool>("windowHangsUp");

    QTest::newRow("call hangs up") << false;
    // The window's Cancel button hangs up and closes the port itself; the call's own hang-up
    // then fails harmlessly.
    QTest::newRow("window hangs up first") << true;
}

void TestPageCall::cancelWhileWaitingForModem()
{
    QFETCH(bool, windowHangsUp);
    ModemSimFixture sim;
    QVERIFY(sim.start({"--silent"}));
    Rig rig;
    rig.call.start(alice(), configFor(sim.devicePath()));
    // Cancel only once the dial command has arrived; earlier, the call would be cancelled in
    // another step and the log would differ.
    QTRY_COMPARE(sim.commands(), QStringList({kDial}));
    QCOMPARE(rig.call.state(), State::WaitingForModem);

    // Does on the call's port what the window does, before the call hears of the cancel. The last
    // check expects a single ATH in both rows, so the two hang-ups must not add up.
    if (windowHangsUp) {
        QVERIFY(rig.port.write("ATH\r"));
        rig.port.close();
    }
    rig.call.cancel();
    QTRY_COMPARE(rig.results.size(), 1);
    QCOMPARE(rig.result().outcome, Outcome::Cancelled);
    // A cancelled call has nothing to report, so the window gets an empty text.
    QVERIFY(rig.message().isEmpty());
    QCOMPARE(rig.beeps, 0);
    QVERIFY(!rig.portOpenAtEnd);
    // No message command; straight to the final wait, then one hang-up.
    QCOMPARE(rig.states, QList<State>({State::Starting, State::WaitingForModem, State::FinalWait,
                                       State::Idle}));
    QVERIFY(rig.timeIn(State::FinalWait) >= kFinalWait);
    QTRY_COMPARE(sim.commands(), QStringList({kDial, kHangUp}));
}

void TestPageCall::cancelAtEachStep_data()
{
    // The state on whose entry the call is cancelled, then how it has to end and what the
    // simulator has to have received by then.
    QTest::addColumn<State>("at");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QStringList>("commands");

    // Before the whole message reached the line: hung up at once, nothing keyed in, cancelled;
    // the call still runs out its waits (the Page command ends with it).
    QTest::newRow("starting") << State::Starting << Outcome::Cancelled << QStringList();
    QTest::newRow("pager delay") << State::PagerDelay << Outcome::Cancelled
                                 << QStringList({kDial, kHangUp});
    // After it: the page went out.
    QTest::newRow("final wait") << State::FinalWait << Outcome::Paged
                                << QStringList({kDial, kMessage, kHangUp});
}

void TestPageCall::cancelAtEachStep()
{
    QFETCH(State, at);
    QFETCH(Outcome, outcome);
    QFETCH(QStringList, commands);
    ModemSimFixture sim;
    QVERIFY(sim.start());
    Rig rig;
    // Taken right after cancel() returns, because a look at the end of the call could not tell an
    // immediate hang-up from one after the final wait.
    bool hungUpAtCancel = false;
    // Connected after the Rig's own recorder, which therefore runs first. The state that triggers
    // the cancel is recorded before any change cancel() makes, and the recorded order stays true.
    QObject::connect(&rig.call, &PageCall::stateChanged, &rig.call, [&](State state) {
        if (state != at)
            return;
        // This calls back into the call from within its own signal, so the call has to cope with
        // being cancelled while it is still announcing a state.
        rig.call.cancel();
        hungUpAtCancel = !rig.port.isOpen();
    });
    rig.call.start(alice(), configFor(sim.devicePath()));
    QTRY_COMPARE(rig.results.size(), 1);
    QCOMPARE(rig.result().outcome, outcome);
    QVERIFY(hungUpAtCancel);
    QVERIFY(!rig.portOpenAtEnd);
    QTRY_COMPARE(sim.commands(), commands);
    if (at == State::PagerDelay) {
        // The delay and the final wait run out, with nothing written.
        QVERIFY(rig.timeIn(State::PagerDelay) >= 2 * kSecond);
        QVERIFY(rig.timeIn(State::FinalWait) >= kFinalWait);
    }
}

void TestPageCall::stopEndsAtOnceAfterTheHangUp_data()
{
    // Same columns as in cancelAtEachStep_data(), but the call is stopped from outside while it
    // rests in the state, not from within the state's signal.
    QTest::addColumn<State>("at");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QStringList>("commands");

    QTest::newRow("waiting for the modem")
        << State::WaitingForModem << Outcome::Cancelled << QStringList({kDial, kHangUp});
    QTest::newRow("pager delay") << State::PagerDelay << Outcome::Cancelled
                                 << QStringList({kDial, kHangUp});
    QTest::newRow("final wait") << State::FinalWait << Outcome::Paged
                                << QStringList({kDial, kMessage, kHangUp});
}

// The program is ending: the call ends before stop() returns, its line hung up and its port
// closed before anyone hears of the end.
void TestPageCall::stopEndsAtOnceAfterTheHangUp()
{
    QFETCH(State, at);
    QFETCH(Outcome, outcome);
    QFETCH(QStringList, commands);
    ModemSimFixture sim;
    // Only the row that stops in the wait for the modem needs a late answer. The other rows have
    // to get past that state, so there the modem answers without delay.
    QVERIFY(sim.start({"--ok-delay", at == State::WaitingForModem ? "30000" : "0"}));
    // Each step lasts until the call is stopped in it.
    Rig rig({kSecond, kNeverReached, 0ms});
    // 255 seconds of 20 ms make 5100 ms, just longer than QTRY's five seconds, so the pager delay
    // cannot run out before the stop. The other rows skip through it with 0.
    const QString delay = at == State::PagerDelay ? "255" : "0";
    rig.call.start(alice(), {delay, sim.devicePath(), "ATDT"});
    QTRY_COMPARE(rig.call.state(), at);
    rig.call.stop();
    // Deliberately not a QTRY: the event loop does not run between stop() and this line, so the
    // result has to be there when stop() returns.
    QCOMPARE(rig.results.size(), 1);
    QCOMPARE(rig.result().outcome, outcome);
    QVERIFY(!rig.portOpenAtEnd);
    QCOMPARE(rig.call.state(), State::Idle);
    // This one does wait, since the simulator may read the hang-up a little after it was sent.
    QTRY_COMPARE(sim.commands(), commands);
}

void TestPageCall::portUnavailable_data()
{
    QTest::addColumn<QString>("portText");  // empty: the simulator's device
    QTest::addColumn<bool>("heldByOther");
    QTest::addColumn<QString>("reason");  // <pid>: the holder's process

    const QString unplugged = QStringLiteral(
        "There is no such device. Check that the modem is plugged in, or choose another Modem "
        "Port in Summora's Config window.");
    // A name without a folder gets the same advice as a path under /dev: plug the modem in.
    QTest::newRow("no such device") << "ttyNoSuchSummoraPort0" << false << unplugged;
    QTest::newRow("no such device, spaces kept")
        << " /dev/ttyNoSuchSummoraPort1 " << false << unplugged;
    // What a program makes, a virtual modem's link, say: the cure is to start it.
    QTest::newRow("nothing at a path outside /dev")
        << "/tmp/summora-no-such-modem" << false
        << "There is no such device. Start what makes it at that path (the modem simulator, "
           "socat or another program), or choose another Modem Port in Summora's Config window.";
    // The holder is a second ModemPort in this very test, so the process named in the message is
    // the test's own; portUnavailable() fills in its number.
    QTest::newRow("in use by another program")
        << "" << true
        << "It is in use by another program (process <pid>). Wait for it to end, or choose "
           "another Modem Port in Summora's Config window.";
}

void TestPageCall::portUnavailable()
{
    QFETCH(QString, portText);
    QFETCH(bool, heldByOther);
    QFETCH(QString, reason);
    ModemSimFixture sim;
    QVERIFY(sim.start());
    // The device path is known only once the simulator runs, so the row cannot hold it.
    if (portText.isEmpty())
        portText = sim.devicePath();
    ModemPort other;
    // Has to happen before the call starts, and the port stays held until the test ends.
    if (heldByOther)
        QVERIFY(other.open(portText));

    Rig rig;
    rig.call.start(alice(), configFor(portText));
    QTRY_COMPARE(rig.results.size(), 1);
    QCOMPARE(rig.result().outcome, Outcome::PortUnavailable);
    // The port's text is expected exactly as it was configured, with its outer spaces, although
    // the reason shows that the device was looked up without them.
    QCOMPARE(rig.message(),
             "Comm Port " + portText + kTail + "\n" +
                 reason.replace("<pid>", QString::number(QCoreApplication::applicationPid())));
    QVERIFY(!rig.result().device.isEmpty());
    QCOMPARE(rig.beeps, 0);
    QVERIFY(!rig.port.isOpen());
    // Without a busy limit the call does not wait for the port.
    QVERIFY(!rig.states.contains(State::WaitingForPort));

    // The failed attempt must leave the holder alone: its line still works, and the simulator has
    // received nothing but the holder's command.
    if (heldByOther) {
        QVERIFY(other.write("AT\r"));
        QTRY_COMPARE(sim.commands(), QStringList({"AT"}));
    }
}

void TestPageCall::portInUseIsWaitedFor_data()
{
    QTest::addColumn<int>("releasedAfterMs");  // -1: never
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<Outcome>("outcome");

    // 250 ms lies inside the busy limit of 600 ms, so the call gets the port on a later try.
    QTest::newRow("released in time") << 250 << false << Outcome::Paged;
    QTest::newRow("held past the limit") << -1 << false << Outcome::PortUnavailable;
    QTest::newRow("cancelled while waiting") << -1 << true << Outcome::Cancelled;
}

// A second alert while the first holds the modem: the call tries again until the port is free
// or the limit has passed.
void TestPageCall::portInUseIsWaitedFor()
{
    QFETCH(int, releasedAfterMs);
    QFETCH(bool, cancelled);
    QFETCH(Outcome, outcome);
    ModemSimFixture sim;
    QVERIFY(sim.start());
    ModemPort other;
    QVERIFY(other.open(sim.devicePath()));
    // The close runs from the event loop while the checks below wait. Tying the timer to the other
    // port keeps it from firing after that port is gone.
    if (releasedAfterMs >= 0)
        QTimer::singleShot(releasedAfterMs, &other, &ModemPort::close);

    // Longer than the 250 ms after which the first row frees the port, and far shorter than QTRY's
    // five seconds, so that reaching it can be seen in the last possible moment of the wait.
    constexpr std::chrono::milliseconds kBusyLimit{600};
    Rig rig({kSecond, kFinalWait, 0ms, kBusyLimit, 50ms});
    rig.call.start(alice(), configFor(sim.devicePath()));
    QTRY_COMPARE(rig.call.state(), State::WaitingForPort);
    if (cancelled)
        rig.call.cancel();
    QTRY_COMPARE(rig.results.size(), 1);
    QCOMPARE(rig.result().outcome, outcome);
    switch (outcome) {
        case Outcome::Paged:
            QTRY_COMPARE(sim.commands(), QStringList({kDial, kMessage, kHangUp}));
            // The release timer starts before the call enters this state, so the time measured
            // here can fall a little short of 250 ms. With 50 ms of slack, at least 200 ms are
            // required.
            QVERIFY(rig.timeIn(State::WaitingForPort) >=
                    std::chrono::milliseconds(releasedAfterMs) - std::chrono::milliseconds(50));
            break;
        case Outcome::PortUnavailable:
            QCOMPARE(rig.result().portFailure.kind, PortFailure::Kind::InUse);
            QVERIFY(rig.timeIn(State::WaitingForPort) >= kBusyLimit);
            QVERIFY(sim.commands().isEmpty());
            break;
        // The cancelled row. The wait has to end by the cancel and not by the limit, and the dial
        // command must never have gone out.
        default:
            QVERIFY(rig.timeIn(State::WaitingForPort) < kBusyLimit);
            QVERIFY(sim.commands().isEmpty());
            break;
    }
    QVERIFY(!rig.portOpenAtEnd);
}

// Alerts at once take the port from each other again and again, each the moment another lets
// go: none may see a port that is held, or has just been let go of, as a broken one.
void TestPageCall::manyAlertsAtOnceAllWaitTheirTurn()
{
    constexpr int kWorkers = 6;
    constexpr int kRounds = 25;
    ModemSimFixture sim;
    QVERIFY(sim.start());
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < kWorkers; ++i) {
        workers.push_back(std::make_unique<QProcess>());
        workers.back()->start(PAGE_WORKER, {sim.devicePath(), QString::number(kRounds)});
    }
    for (const auto &worker : workers) {
        QVERIFY(worker->waitForFinished(120000));
        QVERIFY2(worker->exitStatus() == QProcess::NormalExit && worker->exitCode() == 0,
                 worker->readAllStandardOutput().constData());
    }
    QTRY_COMPARE(sim.commands().size(), kWorkers * kRounds * 3);
}

void TestPageCall::modemFailureCode_data()
{
    QTest::addColumn<QString>("code");

    // The answers that end a call when they follow the dial command. No dial tone is covered in
    // both spellings, with and without the space.
    for (const char *code :
         {"ERROR", "NO CARRIER", "NO DIALTONE", "NO DIAL TONE", "BUSY", "NO ANSWER"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

void TestPageCall::modemFailureCode()
{
    QFETCH(QString, code);
    ModemSimFixture sim;
    QVERIFY(sim.start({"--result", code}));
    Rig rig;
    rig.call.start(alice(), configFor(sim.devicePath()));
    QTRY_COMPARE(rig.results.size(), 1);
    QCOMPARE(rig.result().outcome, Outcome::ModemFailed);
    // The bare code, without the line ends around it, since the message quotes it as it is.
    QCOMPARE(rig.result().modemCode, code.toLatin1());
    QCOMPARE(rig.message(), "Paging Alice failed: the modem answered " + code + ".");
    QCOMPARE(rig.beeps, 0);
    QVERIFY(!rig.portOpenAtEnd);
    // The message command is never sent, but the line is still hung up after a failure.
    QTRY_COMPARE(sim.commands(), QStringList({kDial, kHangUp}));
}

void TestPageCall::replyToMessage_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<Outcome>("outcome");

    // After the message command only ERROR fails the call. NO CARRIER and BUSY, which are failures
    // after the dial command in modemFailureCode(), leave the page counted as sent.
    QTest::newRow("ERROR refuses the message") << "ERROR" << Outcome::ModemFailed;
    QTest::newRow("NO CARRIER does not count") << "NO CARRIER" << Outcome::Paged;
    QTest::newRow("BUSY does not count") << "BUSY" << Outcome::Paged;
}

void TestPageCall::replyToMessage()
{
    QFETCH(QString, reply);
    QFETCH(Outcome, outcome);
    ModemSimFixture sim;
    QVERIFY(sim.start({"--message-result", reply}));
    // A refused message ends the call at once, long before the final wait would.
    Rig rig({kSecond, outcome == Outcome::Paged ? kFinalWait : kNeverReached, 0ms});
    rig.call.start(alice(), configFor(sim.devicePath()));
    QTRY_COMPARE(rig.results.size(), 1);
    QCOMPARE(rig.result().outcome, outcome);
    // The beep belongs to the answer to the dial command, which was good in every row, so a
    // message refused afterwards does not change the count.
    QCOMPARE(rig.beeps, 1);
    QVERIFY(!rig.portOpenAtEnd);
    if (outcome == Outcome::ModemFailed) {
        QCOMPARE(rig.result().modemCode, QByteArray("ERROR"));
        QCOMPARE(rig.message(), "Paging Alice failed: the modem answered ERROR.");
    }
    QTRY_COMPARE(sim.commands(), QStringList({kDial, kMessage, kHangUp}));
}

void TestPageCall::lineLost_data()
{
    QTest::addColumn<int>("dropAfter");
    QTest::addColumn<QStringList>("received");
    QTest::addColumn<Outcome>("outcome");

    QTest::newRow("waiting for the modem") << 1 << QStringList{kDial} << Outcome::LineLost;
    // The message had reached the modem: the page went out, and a retry would page twice.
    QTest::newRow("in the final wait") << 2 << QStringList{kDial, kMessage} << Outcome::Paged;
}

void TestPageCall::lineLost()
{
    QFETCH(int, dropAfter);
    QFETCH(QStringList, received);
    QFETCH(Outcome, outcome);
    ModemSimFixture sim;
    QVERIFY(sim.start({"--drop-after", QString::number(dropAfter)}));
    Rig rig({kSecond, kNeverReached, 0ms});
    rig.call.start(alice(), configFor(sim.devicePath()));
    QTRY_COMPARE(rig.results.size(), 1);
    QCOMPARE(rig.result().outcome, outcome);
    const bool paged = outcome == Outcome::Paged;
    QCOMPARE(rig.result().lineLostAfterMessage, paged);
    QCOMPARE(rig.message(),
             paged ? QString()
                   : QStringLiteral("Paging Alice failed: the connection to the modem was lost."));
    QCOMPARE(
        Messages::pageRecordReason(
            rig.result(), Messages::pageResult(rig.result(), "Alice", Messages::Program::Summora)),
        paged ? QStringLiteral("The message had gone out; then the connection to the modem "
                               "was lost during the final wait.")
              : rig.message());
    QVERIFY(!rig.portOpenAtEnd);
    QVERIFY(!rig.call.isRunning());
    QCOMPARE(sim.commands(), received);
}

void TestPageCall::messageHeldBackByTheModem_data()
{
    QTest::addColumn<int>("holdMs");
    QTest::addColumn<QString>("ending");  // "" runs out its waits; "cancel" or "stop" in them
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QStringList>("commands");

    // Taken within the final wait: the page went out once the modem took it.
    QTest::newRow("taken late") << 150 << "" << Outcome::Paged
                                << QStringList({kDial, kMessage, kHangUp});
    // Still held when the call is cancelled or stopped: it never reached the modem.
    QTest::newRow("cancelled while held")
        << 30000 << "cancel" << Outcome::Cancelled << QStringList({kDial});
    QTest::newRow("stopped while held")
        << 30000 << "stop" << Outcome::Cancelled << QStringList({kDial});
    // Held past the final wait: the modem took nothing for that long.
    QTest::newRow("held past the final wait")
        << 30000 << "" << Outcome::LineLost << QStringList({kDial});
}

// A modem that holds back what is sent (flow control): the message command waits in the port's
// buffer, and the page counts as gone out only once the modem has taken it all.
void TestPageCall::messageHeldBackByTheModem()
{
    QFETCH(int, holdMs);
    QFETCH(QString, ending);
    QFETCH(Outcome, outcome);
    QFETCH(QStringList, commands);
    ModemSimFixture sim;
    QVERIFY(sim.start({"--hold-message", QString::number(holdMs)}));
    // A stop ends the call at once, long before the final wait would.
    Rig rig({kSecond, ending == "stop" ? kNeverReached : 300ms, 0ms});
    bool heldInTheFinalWait = false;
    QObject::connect(&rig.call, &PageCall::stateChanged, &rig.call, [&](State state) {
        if (state != State::FinalWait)
            return;
        heldInTheFinalWait = rig.port.outputPending();
        if (ending.isEmpty())
            return;
        if (ending == "cancel")
            rig.call.cancel();
        else
            rig.call.stop();
    });
    rig.call.start(alice(), configFor(sim.devicePath()));
    QTRY_COMPARE(rig.results.size(), 1);
    QCOMPARE(rig.result().outcome, outcome);
    QVERIFY(heldInTheFinalWait);
    QVERIFY(!rig.portOpenAtEnd);
    QTRY_COMPARE(sim.commands(), commands);
    // Nothing held back arrives later either.
    QTest::qWait(50);
    QCOMPARE(sim.commands(), commands);
}

void TestPageCall::noReplyWithinLimit()
{
    ModemSimFixture sim;
    QVERIFY(sim.start({"--silent"}));
    // Also fixes the text below: 200 ms has to be shown as 0.2 seconds.
    constexpr std::chrono::milliseconds kLimit{200};
    // With a final wait that is never reached, the test passes only if a missing answer ends the
    // call without that wait.
    Rig rig({kSecond, kNeverReached, kLimit});
    rig.call.start(alice(), configFor(sim.devicePath()));
    QTRY_COMPARE(rig.results.size(), 1);
    QCOMPARE(rig.result().outcome, Outcome::NoReply);
    QCOMPARE(rig.message(),
             QStringLiteral("Paging Alice failed: the modem did not answer within 0.2 seconds."));
    QVERIFY(rig.timeIn(State::WaitingForModem) >= kLimit);
    QVERIFY(!rig.portOpenAtEnd);
    QTRY_COMPARE(sim.commands(), QStringList({kDial, kHangUp}));
}

// Which values are unusable, and what the refusals say, is a table of pure cases in
// tst_dialling_rules. Here: a call given one refuses it before anything reaches the line or the
// file named as its port.
void TestPageCall::badSetting_data()
{
    // The field picks the one setting that badSetting() replaces; the others stay usable, so the
    // refusal can only be about this one.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("named");  // how the message names the field
    QTest::newRow("number with dash") << "number"
                                      << "55-12"
                                      << "pager number";
    // The literal is split because a hexadecimal escape takes in all the hex digits that follow
    // it: in one piece, the D would become part of the escape.
    QTest::newRow("init with escape character") << "initString"
                                                << "AT\x1b"
                                                   "DT"
                                                << "initialization string";
    QTest::newRow("port regular file") << "modemPort"
                                       << "<file>"
                                       << "modem port";
}

void TestPageCall::badSetting()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, named);
    ModemSimFixture sim;
    QVERIFY(sim.start());
    QTemporaryDir scratch;
    const QString file = scratch.filePath("modem");
    // An empty file to offer as the modem port. Its size is checked at the end to show that
    // nothing was written to it.
    QFile(file).open(QIODevice::WriteOnly);
    value.replace("<file>", file);
    PageTarget target = alice();
    ConfigRecord config = configFor(sim.devicePath());
    // Stands for the last branch below; the other two replace it with their own field.
    DiallingRules::Field expected = DiallingRules::Field::ModemPort;
    if (field == "number") {
        target.number = value;
        expected = DiallingRules::Field::PagerNumber;
    } else if (field == "initString") {
        config.initString = value;
        expected = DiallingRules::Field::InitString;
    } else {
        config.modemPort = value;
    }

    Rig rig;
    rig.call.start(target, config);
    QTRY_COMPARE(rig.results.size(), 1);
    QCOMPARE(rig.result().outcome, Outcome::UnusableValue);
    // Checked before the next line looks into it, since it holds a field only when a value was
    // refused.
    QVERIFY(rig.result().unusable);
    QCOMPARE(rig.result().unusable->field, expected);
    QVERIFY2(rig.message().contains(named, Qt::CaseInsensitive), qPrintable(rig.message()));
    // Control characters are shown, not sent to a terminal as they are.
    const QString shown = QString(value).replace("\x1b", "\\x1b");
    QVERIFY2(rig.message().contains('"' + shown + '"'), qPrintable(rig.message()));
    QCOMPARE(rig.beeps, 0);
    QVERIFY(!rig.port.isOpen());
    QCOMPARE(QFileInfo(file).size(), 0);
    // Opens the simulator's device itself, which works only because the call has left it closed.
    verifyNothingDialled(sim);
}

// No display is needed, but the application object is: the timers and the QTRY checks depend on
// its event loop.
QTEST_GUILESS_MAIN(TestPageCall)
#include "tst_page_call.moc"
