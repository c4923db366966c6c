// SPDX-License-Identifier: GPL-3.0-or-later
// services.dzr: the services' settings read with their defaults and checks, and written whole.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "data_directory.h"
#include "service_settings.h"
#include "test_support.h"

using namespace ServiceSettings;

namespace {

// Checks how the services file becomes a text service and an SMS service and how it is written
// back. Rows of raw file bytes go through read(), and the helpers here flatten each result to one
// line, so a whole record is compared as a single string. Further cases call write(), compare the
// exact bytes and mode of the file, and drive reading and writing into errors to search their
// messages for secrets. Each case makes its own DataHome and puts the file there before calling
// read() or write(), as neither takes a path.
QString settingName(Setting setting)
{
    switch (setting) {
        case Setting::Reach:
            return QStringLiteral("reach");
        case Setting::Number:
            return QStringLiteral("number");
        case Setting::Port:
            return QStringLiteral("port");
        case Setting::Password:
            return QStringLiteral("password");
        case Setting::Speed:
            return QStringLiteral("speed");
        case Setting::Framing:
            return QStringLiteral("framing");
        case Setting::LongestText:
            return QStringLiteral("longest");
        case Setting::Pin:
            return QStringLiteral("pin");
    }
    return QString();
}

// The brackets make an empty value visible: a speed of 1300 gives "bad speed [1300]", a rejected
// PIN "bad pin []". All three parts go in through one arg() call, so a percent sign in the value
// is not taken for a placeholder.
QString shown(const BadSetting &bad)
{
    return QStringLiteral("%1 %2 [%3]")
        .arg(
            bad.why == BadSetting::Why::Missing ? QStringLiteral("missing") : QStringLiteral("bad"),
            settingName(bad.setting), bad.value);
}

// A read service in one line, for a table to compare.
QString shown(const Read<TapService> &read)
{
    // The fault is looked at first, so a record that was found but rejected shows as its fault and
    // not as "none".
    if (read.bad)
        return shown(*read.bad);
    if (!read.service)
        return QStringLiteral("none");
    const TapService &s = *read.service;
    const bool dialled = s.reach == TapService::Reach::Dialled;
    // Both addresses are shown, the one in use before the bar. "dial 5551234| ..." therefore also
    // proves that the port text stayed empty, and a value put into the wrong field fails the
    // comparison.
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(dialled ? QStringLiteral("dial") : QStringLiteral("line"),
             dialled ? s.number + u'|' + s.portText : s.portText + u'|' + s.number,
             QString::fromLatin1(s.password), QString::number(s.line.baudRate), framingText(s.line),
             QString::number(s.longestText));
}

// An absent PIN leaves the space at the end, so a record with just a port is expected as "ttyUSB2
// " with that space.
QString shown(const Read<SmsService> &read)
{
    if (read.bad)
        return shown(*read.bad);
    if (!read.service)
        return QStringLiteral("none");
    return read.service->portText + u' ' + read.service->pin;
}

// What a person finds fault with in any text a result carries: the secrets, whole.
const QString kPassword = QStringLiteral("Zq7pw");
// Five digits lie between the four and eight that the table accepts, so this PIN is good until a
// case adds something to it.
const QString kPin = QStringLiteral("73915");

}  // namespace

class TestServiceSettings : public QObject {
    Q_OBJECT

private slots:
    void readsEachRecord_data();
    void readsEachRecord();
    void missingFileSetsUpNothing();
    void writeKeepsUnknownKindsAndReadsBack();
    void secretsStayOutOfEveryResult();
    void strayTemporariesOfTheFileAreRemoved();
};

// QtTest runs this before readsEachRecord and calls that once per row. Each row holds the file's
// bytes and the expected line for either service, so a row about one service also checks that the
// other is left alone.
void TestServiceSettings::readsEachRecord_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sms");

    QTest::newRow("dial, every field")
        << QByteArray("\"text\",\"dial\",\"5551234\",\"s3cret\",\"2400\",\"8N1\",\"80\"\r\n")
        << "dial 5551234| s3cret 2400 8N1 80"
        << "none";
    // The parity letter may be lower case in the file: 7o2 is shown as 7O2. The 1000 at the end is
    // also the highest length accepted, as 1001 is rejected further down.
    QTest::newRow("line, every field")
        << QByteArray("\"text\",\"line\",\"/dev/ttyUSB3\",\"pw\",\"9600\",\"7o2\",\"1000\"\r\n")
        << "line /dev/ttyUSB3| pw 9600 7O2 1000"
        << "none";
    // Empty fields count as left out, not as bad: password 000000, 1200 baud, 7E1 and 240
    // characters. The spaces around the number are trimmed.
    QTest::newRow("empty fields take the defaults")
        << QByteArray("\"text\",\"dial\",\" 5551234 \",\"\",\"\",\"\",\"\"\r\n")
        << "dial 5551234| 000000 1200 7E1 240"
        << "none";
    // Fields missing from the end act like empty ones, and a bare line feed ends a record as well
    // as CR LF does.
    QTest::newRow("a short record takes the defaults")
        << QByteArray("\"text\",\"line\",\"ttyS1\"\n\"sms\",\"ttyUSB2\"\n")
        << "line ttyS1| 000000 1200 7E1 240"
        << "ttyUSB2 ";
    // Each kind is settled by itself, even with the records interleaved. The later text record
    // replaces the earlier one whole: nothing of "dial" or "111" remains in the result.
    QTest::newRow("the last record of a kind counts")
        << QByteArray(
               "\"sms\",\"ttyUSB0\",\"1111\"\r\n"
               "\"text\",\"dial\",\"111\"\r\n"
               "\"sms\",\"ttyUSB1\",\"12345678\"\r\n"
               "\"text\",\"line\",\"ttyS0\",\"\",\"4800\"\r\n")
        << "line ttyS0| 000000 4800 7E1 240"
        << "ttyUSB1 12345678";
    // Falling back to the earlier record would run the service on settings that have been
    // replaced, so the fault in the last one is reported instead.
    QTest::newRow("a bad last record is not set up, the good one before it passed over")
        << QByteArray("\"text\",\"dial\",\"111\"\r\n\"text\",\"dial\",\"111\",\"\",\"1300\"\r\n")
        << "bad speed [1300]"
        << "none";
    QTest::newRow("an unknown kind is passed over")
        << QByteArray("\"fax\",\"ttyS3\"\r\n\"text\",\"dial\",\"42\"\r\n\"fax\"\r\n")
        << "dial 42| 000000 1200 7E1 240"
        << "none";
    // The second mark stands in the middle of the file, as when two marked files are joined, and
    // the blank line between is no record. The PIN stays text, so 0000 keeps its zeros.
    QTest::newRow("Windows line ends and byte-order marks")
        << QByteArray(
               "\xEF\xBB\xBF\"sms\",\"ttyACM0\",\"0000\"\r\n\r\n"
               "\xEF\xBB\xBF\"text\",\"dial\",\"9\"\r\n")
        << "dial 9| 000000 1200 7E1 240"
        << "ttyACM0 0000";

    // Being a QByteArray, this lets the rows build their input with +, which two plain literals do
    // not allow.
    const QByteArray dial = "\"text\",\"dial\",";
    QTest::newRow("no reach") << QByteArray("\"text\"\r\n") << "missing reach []"
                              << "none";
    QTest::newRow("unknown reach")
        << QByteArray("\"text\",\"modem\",\"1\"\r\n") << "bad reach [modem]"
        << "none";
    // An empty number is missing rather than bad, and unlike the password it has no default to
    // fall back on.
    QTest::newRow("no number") << dial + "\"\",\"pw\"\r\n"
                               << "missing number []"
                               << "none";
    QTest::newRow("number not dialable") << dial + "\"555-1234\"\r\n"
                                         << "bad number [555-1234]"
                                         << "none";
    QTest::newRow("number too long") << dial + "\"" + QByteArray(33, '5') + "\"\r\n"
                                     << "bad number [" + QString(33, u'5') + "]"
                                     << "none";
    QTest::newRow("no port") << QByteArray("\"text\",\"line\",\"\"\r\n") << "missing port []"
                             << "none";
    // A tty name is not enough: the console tty0 is turned down, while ttyS, ttyUSB and ttyACM
    // names pass in other rows.
    QTest::newRow("port not a serial device")
        << QByteArray("\"text\",\"line\",\"/dev/tty0\"\r\n") << "bad port [/dev/tty0]"
        << "none";
    // The brackets stay empty although the file holds a value. A rejected password is not repeated
    // in the result, because the result may be shown or logged.
    QTest::newRow("password not ASCII") << dial + "\"1\",\"pässwort\"\r\n"
                                        << "bad password []"
                                        << "none";
    QTest::newRow("password with a control character") << dial + "\"1\",\"pass\twort\"\r\n"
                                                       << "bad password []"
                                                       << "none";
    // 1000 is a valid number but no standard speed, so this row fails on a different check from
    // "fast" below.
    QTest::newRow("speed not standard") << dial + "\"1\",\"\",\"1000\"\r\n"
                                        << "bad speed [1000]"
                                        << "none";
    QTest::newRow("speed not a number") << dial + "\"1\",\"\",\"fast\"\r\n"
                                        << "bad speed [fast]"
                                        << "none";
    // One fault each: the data bits, the parity letter, the stop bits, a missing part, and extra
    // text after a complete framing.
    for (const char *framing : {"9N1", "7X1", "7E3", "7E", "7E1 1"}) {
        QTest::addRow("framing %s", framing) << dial + "\"1\",\"\",\"\",\"" + framing + "\"\r\n"
                                             << "bad framing [" + QString::fromLatin1(framing) + "]"
                                             << "none";
    }
    // 0 and 1001 sit just outside the accepted range of 1 to 1000, whose two ends are covered by
    // other rows.
    for (const char *longest : {"0", "1001", "-5", "ten"}) {
        QTest::addRow("longest text %s", longest)
            << dial + "\"1\",\"\",\"\",\"\",\"" + longest + "\"\r\n"
            << "bad longest [" + QString::fromLatin1(longest) + "]"
            << "none";
    }
    QTest::newRow("longest text at its bounds")
        << dial + "\"1\",\"\",\"\",\"\",\"1\"\r\n\"sms\",\"ttyUSB0\",\"1234\"\r\n"
        << "dial 1| 000000 1200 7E1 1"
        << "ttyUSB0 1234";
    QTest::newRow("sms without port") << QByteArray("\"sms\"\r\n") << "none"
                                      << "missing port []";
    QTest::newRow("sms port not a serial device")
        << QByteArray("\"sms\",\"/dev/console\"\r\n") << "none"
        << "bad port [/dev/console]";
    // Three and nine digits are one short of and one past the accepted four to eight. "12a4" has a
    // good length but holds a letter. As with the password, the value is withheld.
    for (const char *pin : {"123", "123456789", "12a4"}) {
        QTest::addRow("PIN %s", pin) << QByteArray("\"sms\",\"ttyUSB0\",\"") + pin + "\"\r\n"
                                     << "none"
                                     << "bad pin []";
    }
}

void TestServiceSettings::readsEachRecord()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    QFETCH(QString, sms);
    DataHome home;
    home.write(DataDirectory::kServicesFile, file);
    const Services services = read();
    // A bad field is not a problem in this sense: rows that expect "bad speed [1300]" must pass
    // here too. The problem stands for the file as a whole, the fault for one service.
    QVERIFY2(!services.problem, qPrintable(describe(services.problem)));
    QCOMPARE(shown(services.text), text);
    QCOMPARE(shown(services.sms), sms);
}

// Having no file is a normal state, not an error: read() reports no problem and neither service
// has a record.
void TestServiceSettings::missingFileSetsUpNothing()
{
    DataHome home;
    const Services services = read();
    QVERIFY(!services.problem);
    QVERIFY(!services.text.hasRecord());
    QVERIFY(!services.sms.hasRecord());
    // Nor does the folder count as not set up without it.
    QVERIFY(!DataDirectory::checkSetUp());
}

void TestServiceSettings::writeKeepsUnknownKindsAndReadsBack()
{
    DataHome home;
    // The unknown records stand before and after the known ones, so the comparison below shows
    // where each ends up: unknown kinds first in their old order, then text, then SMS.
    home.write(DataDirectory::kServicesFile,
               "\"fax\",\"ttyS3\",\"x\"\r\n\"text\",\"dial\",\"1\"\r\n\"sms\",\"ttyS4\"\r\n"
               "\"pager\"\r\n");
    TapService text;
    text.reach = TapService::Reach::Direct;
    text.portText = QStringLiteral("/dev/ttyUSB1");
    // The space and the tilde are the lowest and highest printable ASCII characters, and both must
    // come back unchanged.
    text.password = QByteArrayLiteral("A b~");
    text.line = {9600, QSerialPort::Data8, QSerialPort::OddParity, QSerialPort::TwoStop};
    text.longestText = 500;
    const SmsService sms{QStringLiteral("ttyACM2"), QStringLiteral("4321")};
    const auto problem = write(text, sms);
    QVERIFY2(!problem, qPrintable(describe(problem)));

    QCOMPARE(home.read(DataDirectory::kServicesFile),
             QByteArray("\"fax\",\"ttyS3\",\"x\"\r\n\"pager\"\r\n"
                        "\"text\",\"line\",\"/dev/ttyUSB1\",\"A b~\",\"9600\",\"8O2\",\"500\"\r\n"
                        "\"sms\",\"ttyACM2\",\"4321\"\r\n"));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(home.file(DataDirectory::kServicesFile)).constData(), &st),
             0);
    // The mask keeps the set-ID and sticky bits in the comparison along with the permissions. The
    // file holds a password and a PIN, so nobody but its owner may read it.
    QCOMPARE(int(st.st_mode & 07777), 0600);

    const Services back = read();
    QVERIFY(back.text.service && back.sms.service);
    QCOMPARE(shown(back.text), QStringLiteral("line /dev/ttyUSB1| A b~ 9600 8O2 500"));
    QCOMPARE(*back.sms.service, sms);

    // A dialled service writes its number; a service left out loses its record.
    TapService dialled;
    // Just the number is set. The record written below shows that the defaults of a new
    // TapService, the dialled reach included, are the ones that read() fills in for empty fields.
    dialled.number = QStringLiteral("5550100");
    QVERIFY(!write(dialled, std::nullopt));
    QCOMPARE(home.read(DataDirectory::kServicesFile),
             QByteArray("\"fax\",\"ttyS3\",\"x\"\r\n\"pager\"\r\n"
                        "\"text\",\"dial\",\"5550100\",\"000000\",\"1200\",\"7E1\",\"240\"\r\n"));
    QCOMPARE(shown(read().text), QStringLiteral("dial 5550100| 000000 1200 7E1 240"));
    QVERIFY(!read().sms.hasRecord());
}

// Collects every text that reading and writing give back, and all that is logged meanwhile,
// through a series of failures, then searches the lot for the two secrets. The cases share one
// path, so each clears away what the one before it left there.
void TestServiceSettings::secretsStayOutOfEveryResult()
{
    DataHome home;
    QStringList logged;
    // A message handler is a plain function pointer, so its lambda can capture nothing. It reaches
    // the local list through this static pointer, which is valid just while this method runs.
    static QStringList *sink = nullptr;
    sink = &logged;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { sink->append(text); });
    QStringList texts;
    // Takes both levels of a result: the description of the file's problem and the value kept with
    // each service's bad field.
    const auto keep = [&](const Services &services) {
        texts << describe(services.problem);
        for (const auto &bad : {services.text.bad, services.sms.bad}) {
            if (bad)
                texts << shown(*bad);
        }
    };
    // Password and PIN are good here, and the speed of 1300 is what makes the text record bad.
    const QByteArray secrets = "\"text\",\"dial\",\"1\",\"" + kPassword.toLatin1() +
                               "\",\"1300\"\r\n\"sms\",\"ttyUSB0\",\"" + kPin.toLatin1() + "\"\r\n";

    // A bad field beside the secrets, and the secrets themselves made bad.
    home.write(DataDirectory::kServicesFile, secrets);
    keep(read());
    // The two added bytes are a UTF-8 letter, which makes the password non-ASCII, and the x makes
    // the PIN more than digits. Now the secrets themselves are the rejected values.
    home.write(DataDirectory::kServicesFile, "\"text\",\"dial\",\"1\",\"" + kPassword.toUtf8() +
                                                 "\xC3\xBC\"\r\n\"sms\",\"ttyUSB0\",\"" +
                                                 kPin.toLatin1() + "x\"\r\n");
    keep(read());
    // A file that cannot be read: too large, and a folder in its place.
    QByteArray large = secrets;
    // Doubling stops at the first size above 16 MiB: the 59 bytes of the two records reach
    // 30,932,992 after 19 rounds.
    while (large.size() <= 16 * 1024 * 1024)
        large += large;
    home.write(DataDirectory::kServicesFile, large);
    const Services tooLarge = read();
    QVERIFY(tooLarge.problem);
    keep(tooLarge);
    TapService text;
    text.number = QStringLiteral("1");
    text.password = kPassword.toLatin1();
    const SmsService sms{QStringLiteral("ttyUSB0"), kPin};
    texts << describe(write(text, sms));
    QFile::remove(home.file(DataDirectory::kServicesFile));
    // A password that the file cannot hold.
    TapService quoted = text;
    // A quote mark delimits the fields in the file, so write() has to report this password instead
    // of storing it.
    quoted.password = kPassword.toLatin1() + '"';
    const auto unstorable = write(quoted, sms);
    QVERIFY(unstorable);
    texts << describe(unstorable);
    // A link into a folder other users may change.
    QTemporaryDir open;
    QVERIFY(::chmod(QFile::encodeName(open.path()).constData(), 0777) == 0);
    QVERIFY(writeFile(open.filePath("s"), secrets));
    // The link can be made because nothing is at that path: the file was removed above and the
    // refused write left none.
    QVERIFY(QFile::link(open.filePath("s"), home.file(DataDirectory::kServicesFile)));
    const auto unsafe = write(text, sms);
    QVERIFY(unsafe);
    texts << describe(unsafe);
    keep(read());
    // This removes the link and not the file it points to. The path must be free for the folder
    // made next.
    QFile::remove(home.file(DataDirectory::kServicesFile));
    QVERIFY(QDir().mkdir(home.file(DataDirectory::kServicesFile)));
    const Services folder = read();
    QVERIFY(folder.problem);
    keep(folder);
    texts << describe(write(text, sms));
    // rmdir takes an empty folder alone, so this also shows that the write left nothing inside.
    QVERIFY(QDir().rmdir(home.file(DataDirectory::kServicesFile)));
    // A folder that cannot be written to (root writes to it all the same: the case is run as
    // another user too).
    if (::geteuid() != 0) {
        QVERIFY(::chmod(QFile::encodeName(home.dir()).constData(), 0500) == 0);
        const auto readOnly = write(text, sms);
        // The mode is put back before the result is checked, because a failed check returns at
        // once and would leave the folder read-only.
        QVERIFY(::chmod(QFile::encodeName(home.dir()).constData(), 0700) == 0);
        QVERIFY(readOnly);
        texts << describe(readOnly);
    }
    // Has to come before the list goes out of scope, since the handler writes to it through the
    // static pointer.
    qInstallMessageHandler(previous);

    texts << logged;
    for (const QString &shownText : std::as_const(texts)) {
        QVERIFY2(!shownText.contains(kPassword), qPrintable(shownText));
        QVERIFY2(!shownText.contains(kPin), qPrintable(shownText));
    }
}

// Removing leftovers must find the temporary that belongs to this file and leave the file itself,
// byte for byte, as it was.
void TestServiceSettings::strayTemporariesOfTheFileAreRemoved()
{
    DataHome home;
    home.write(DataDirectory::kServicesFile, "\"sms\",\"ttyUSB0\"\r\n");
    // What a replace that died leaves beside the file.
    const QString stray = leaveReplaceLeftover(home.file(DataDirectory::kServicesFile));
    // An empty path would make the later check pass without a leftover ever having existed.
    QVERIFY(!stray.isEmpty());
    DataDirectory::removeStrayTemporaries();
    QVERIFY(!QFile::exists(stray));
    QCOMPARE(home.read(DataDirectory::kServicesFile), QByteArray("\"sms\",\"ttyUSB0\"\r\n"));
}

// Starts a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestServiceSettings)
#include "tst_service_settings.moc"
