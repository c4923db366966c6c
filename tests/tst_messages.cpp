// SPDX-License-Identifier: GPL-3.0-or-later
// The messages as the user reads them where they are made of several sentences: each problem of
// a data file or the data folder told as what is wrong, then what to do for that file and that
// program; the other messages that share a sentence; and a count of one, in English and German.
#include <pwd.h>
#include <unistd.h>

#include <QtTest>
#include <cerrno>

#include "messages.h"
#include "translations.h"

// These declarations let the two types be columns of a test table. They have to stand outside any
// namespace and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(FileProblem)
Q_DECLARE_METATYPE(Messages::Program)

namespace {

using Program = Messages::Program;
using Type = FileProblem::FileType;

// The name of the effective user, looked up in the password database, which must have an entry for
// that user. The expected texts that address the user are built with it, so they hold for whoever
// runs the tests.
const QString kUser = QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);

// Each way a data file is made anew, each first step before it (none, moving away what is in
// its place, removing the link), and the kinds whose advice differs by program or detail.
void fileProblemRows(bool german)
{
    // The column names and types must match the QFETCH lines of both test functions that use this
    // table, and each row fills them in this order.
    QTest::addColumn<FileProblem>("problem");
    QTest::addColumn<Program>("program");
    QTest::addColumn<QString>("text");
    // newRow adds to the table of the test being prepared, so this works only when called from a
    // _data function.
    const auto row = [](const char *name, const FileProblem &problem, Program program,
                        const QString &text) { QTest::newRow(name) << problem << program << text; };
    const Program summora = Program::Summora;
    const Program notify = Program::Notify;
    if (german) {
        // The history needs no replacement file, as the next page starts one. The command
        // therefore only moves the folder away and has no touch after it.
        row("a folder in the history's place",
            {"/d/pagelog.dzr", FileProblem::NotRegular{Type::Folder}}, notify,
            "Die Datendatei /d/pagelog.dzr ist ein Ordner, keine Datendatei. Verschieben Sie sie "
            "an einen anderen Ort und stellen Sie die Datei dann aus einer Sicherung wieder her, "
            "oder lassen Sie den nächsten Ruf eine neue beginnen:\n"
            "mv '/d/pagelog.dzr' '/d/pagelog.dzr.moved'");
        // The German pronoun follows the noun: "ihn" for der Ordner here, "sie" for die Datei in
        // the row above. A sentence shared by both cases cannot simply be filled in with another
        // name.
        row("a pipe in the folder's place", {"/d", FileProblem::NotAFolder{Type::NamedPipe}},
            summora,
            "Der Datenordner /d ist eine benannte Pipe (FIFO), kein Ordner. Verschieben Sie ihn "
            "an einen anderen Ort, dann legt summora bei seinem nächsten Start einen neuen an:\n"
            "mv '/d' '/d.moved'");
        // %1 stands twice in the text and one arg() call fills both places. The path has a space
        // but is not quoted, because it is part of a sentence and not of a command.
        row("no folder, for summora-notify", {"/h/sum dat", FileProblem::FolderMissing{}}, notify,
            QStringLiteral("Summora ist für den Benutzer %1 nicht eingerichtet: Der Datenordner "
                           "/h/sum dat existiert nicht. Starten Sie summora als %1, stellen Sie "
                           "den Modem-Port in seinem Einstellungsfenster ein, legen Sie den zu "
                           "rufenden Kontakt an und kreuzen Sie das Kästchen "
                           "„Auto-Benachrichtigung“ an.")
                .arg(kUser));
        // The English rows below must not be added to the German table.
        return;
    }
    // The doubled backslashes put \r\n into the message as typed characters. It is the shell's
    // printf that turns them into a line end when the user runs the command.
    row("no settings", {"/d/configure.dzr", FileProblem::Missing{}}, summora,
        "The data file /d/configure.dzr does not exist. Restore it from a backup, or write the "
        "first-start settings into it (then set the Modem Port in Summora's Config window):\n"
        "printf '\"10\",\"2\",\"ATDT\"\\r\\n' > '/d/configure.dzr'");
    row("no history", {"/d/pagelog.dzr", FileProblem::Missing{}}, notify,
        "The data file /d/pagelog.dzr does not exist. Restore it from a backup, or let the next "
        "page start a new one.");
    // Restoring a backup would be no help for a file that is written and read back at once, so the
    // only advice is to try again.
    row("no page request", {"/d/page.tmp", FileProblem::Missing{}}, summora,
        "The data file /d/page.tmp does not exist: Summora writes it for itself and reads it back "
        "at once, and another program removed it in between. Try again.");
    // With && the empty file is made only if the move succeeded. The advice for summora-notify
    // adds that the contact must be marked again in Summora; the row for summora on the same file
    // says instead that no contact will be marked.
    row("a folder in the primary file's place, for summora-notify",
        {"/d/primary.dzr", FileProblem::NotRegular{Type::Folder}}, notify,
        "The data file /d/primary.dzr is a folder, not a data file. Move it away, then restore "
        "the file from a backup, or create it empty (then, in Summora, check the Auto Notify box "
        "of the contact to page):\nmv '/d/primary.dzr' '/d/primary.dzr.moved' && touch "
        "'/d/primary.dzr'");
    row("a pipe in the history's place",
        {"/d/pagelog.dzr", FileProblem::NotRegular{Type::NamedPipe}}, summora,
        "The data file /d/pagelog.dzr is a named pipe (FIFO), not a data file. Move it away, then "
        "restore the file from a backup, or let the next page start a new one:\n"
        "mv '/d/pagelog.dzr' '/d/pagelog.dzr.moved'");
    // After the move nothing is left under that name, and rm -f succeeds all the same, where a
    // plain rm would report an error.
    row("a page request too large", {"/d/page.tmp", FileProblem::TooLarge{}}, summora,
        "The data file /d/page.tmp is larger than 16 MiB, far more than a data file holds, so it "
        "is not the right file. Move it away, then restore the file from a backup, or remove "
        "it:\nmv '/d/page.tmp' '/d/page.tmp.moved' && rm -f '/d/page.tmp'");
    // The link has to go first: touch on a link to nothing would try to create /x/y, the target.
    // rm removes the link itself.
    row("a link to nothing for the primary file",
        {"/d/primary.dzr", FileProblem::DanglingLink{"/x/y"}}, summora,
        "The data file /d/primary.dzr is a link to /x/y, which does not exist, and Summora writes "
        "nothing through such a link. Remove the link, then restore the file from a backup, or "
        "create it empty, with no contact marked for Auto Notify:\nrm '/d/primary.dzr' && touch "
        "'/d/primary.dzr'");
    row("a link to nothing for the contacts",
        {"/d/pagerfile.dzr", FileProblem::DanglingLink{"/x/y"}}, summora,
        "The data file /d/pagerfile.dzr is a link to /x/y, which does not exist, and Summora "
        "writes nothing through such a link. Remove the link, then restore the file from a "
        "backup, or start with an empty list:\nrm '/d/pagerfile.dzr' && touch "
        "'/d/pagerfile.dzr'");
    // A page request behind a looping link needs no replacement, so unlike the rows above this one
    // offers neither a backup nor an empty file.
    row("a link loop for the page request", {"/d/page.tmp", FileProblem::LinkLoop{}}, summora,
        "The data file /d/page.tmp is a link that leads back to itself through links, to no file "
        "at all, and Summora reads and writes nothing through it. Remove the link:\n"
        "rm '/d/page.tmp'");
    // The 4 is the number of fields that the sentence names. Only summora is told to start again
    // afterwards; the next row is the same problem without that ending.
    row("a short record", {"/d/pagerfile.dzr", FileProblem::ShortRecord{4}}, summora,
        "The data file /d/pagerfile.dzr ends in an incomplete record: each record needs 4 fields, "
        "in double quotes and separated by commas. Complete its last record with a text editor, "
        "then start Summora again.");
    row("a short record, for summora-notify", {"/d/pagerfile.dzr", FileProblem::ShortRecord{4}},
        notify,
        "The data file /d/pagerfile.dzr ends in an incomplete record: each record needs 4 fields, "
        "in double quotes and separated by commas. Complete its last record with a text editor.");
    // With 0 the message gives no process number and suggests another machine that shares the
    // folder.
    row("locked from elsewhere", {"/d/pagerfile.dzr", FileProblem::Locked{0}}, summora,
        "The data file /d/pagerfile.dzr is locked by another program, which has held it too "
        "long. It may run on another machine that shares the data folder.");
    row("a regular file in the folder's place", {"/d", FileProblem::NotAFolder{Type::RegularFile}},
        summora,
        "The data folder /d is a regular file, not a folder. Move it away, and summora makes a "
        "new one at its next start:\nmv '/d' '/d.moved'");
    // An empty folder and a missing one get the same advice but a different reason: "is empty"
    // here, "does not exist" in the German row for a missing folder.
    row("a folder not set up", {"/h/sum dat", FileProblem::NotSetUp{}}, notify,
        QStringLiteral("Summora is not set up for the user %1: the data folder /h/sum dat is "
                       "empty. Start summora as %1, set the Modem Port in its Config window, add "
                       "the contact to page and check its Auto Notify box.")
            .arg(kUser));
    // 0777 is an octal literal, 511 in decimal, and the message must show it in octal with its
    // leading zero, the way chmod takes it. The path is quoted in the command because it contains
    // a space.
    row("a folder open to others", {"/h/sum dat", FileProblem::OpenToOthers{0777}}, summora,
        "The data folder /h/sum dat can be changed by other users (its mode is 0777). Make it "
        "yours alone:\nchmod 700 '/h/sum dat'");
}

}  // namespace

// The tests are tables: each row pairs a message with the full text the user should see, so a
// changed word, space or line break fails. The file problems are turned into text inside the test
// function, once in English and once in German. The other two tables build their messages while
// the rows are added, and their test functions only compare.
class TestMessages : public QObject {
    Q_OBJECT

private slots:
    // In English, with the English catalogue, as the programs start.
    void initTestCase()
    {
        // These three variables take precedence over LANG when the message language is chosen.
        // Left set, they would override the value given below and the one the German test sets.
        for (const char *variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            qunsetenv(variable);
        qputenv("LANG", "C.UTF-8");
        // LANG has to be set before this call for the catalogue to follow it.
        Translations::install();
    }

    void fileProblems_data() { fileProblemRows(false); }

    void fileProblems()
    {
        QFETCH(FileProblem, problem);
        QFETCH(Program, program);
        QFETCH(QString, text);
        QCOMPARE(Messages::fileProblem(problem, program), text);
    }

    // The German of the same sentences reads as one message in German's own order.
    void fileProblemsInGerman_data() { fileProblemRows(true); }

    void fileProblemsInGerman()
    {
        QFETCH(FileProblem, problem);
        QFETCH(Program, program);
        QFETCH(QString, text);
        // Setting LANG alone changes no text; the catalogue has to be installed again after it,
        // both here and on the way back.
        qputenv("LANG", "de_DE.UTF-8");
        Translations::install();
        const QString german = Messages::fileProblem(problem, program);
        // English is put back before the comparison. QCOMPARE leaves the function when it fails,
        // so a comparison made earlier would leave German on for the tests that follow.
        qputenv("LANG", "C.UTF-8");
        Translations::install();
        QCOMPARE(german, text);
    }

    // Messages of other subjects that share a sentence, or that name a field or a device in a
    // sentence of its own.
    void sharedSentences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The process number has to appear in the sentence, here as "process 42".
        PortFailure inUse{.kind = PortFailure::Kind::InUse, .pid = 42};
        QTest::newRow("a port in use")
            << Messages::portFailureReason(inUse)
            << "It is in use by another program (process 42). Wait for it to end, or choose "
               "another Modem Port in Summora's Config window.";
        QTest::newRow("the system's reason")
            << Messages::portFailureReason(
                   {.kind = PortFailure::Kind::Other, .systemText = "I/O error."})
            << "I/O error. Check the modem and its cable, or choose another Modem Port in "
               "Summora's Config window.";
        // The result takes two parts: the line about port 2 and, after a line break, the reason
        // and advice for a port that is no terminal. The row for COM9 below ends in the same
        // advice, reached through another message.
        PageResult unavailable{.outcome = PageResult::Outcome::PortUnavailable};
        unavailable.portText = "2";
        unavailable.portFailure.kind = PortFailure::Kind::NotATerminal;
        QTest::newRow("no port, for summora-notify")
            << Messages::pageResult(unavailable, "Joe", Program::Notify)
            << "Comm Port 2 not available. Change the CommPort property to another port in the "
               "main program.\nIt is not a serial port. Set the Modem Port in Summora's Config "
               "window to a number such as 1, or a device such as /dev/ttyUSB0.";
        QTest::newRow("a port read that is none")
            << Messages::unusableValue({DiallingRules::Field::ModemPort, "COM9"})
            << "The modem port \"COM9\" is not a serial port. Set the Modem Port in Summora's "
               "Config window to a number such as 1, or a device such as /dev/ttyUSB0.";
        QTest::newRow("a quote in the initialization")
            << Messages::refusal(
                   {DiallingRules::Field::InitString, "AT\"", DiallingRules::Refused::Why::Quote})
            << "The Initialization cannot contain a double quote (\"). Please remove it.";
        // The text gives the allowed range, 0 to 255, and does not repeat the refused value "ten".
        QTest::newRow("letters in the pager delay")
            << Messages::refusal(
                   {DiallingRules::Field::PagerDelay, "ten", DiallingRules::Refused::Why::Unusable})
            << "The Pager Delay must be a whole number of seconds from 0 to 255.";
        // No description is set in this entry, so the text falls back to "Serial device" with the
        // maker and the device path. The longer portText must not show up in it.
        SerialDevices::Entry nameless;
        nameless.manufacturer = "Acme";
        nameless.device = "/dev/ttyUSB0";
        nameless.portText = "/dev/serial/by-id/usb-Acme";
        QTest::newRow("a device that does not describe itself")
            << Messages::portEntryDescription(nameless) << "Serial device by Acme, /dev/ttyUSB0";
        QTest::newRow("summora on another machine")
            << Messages::otherMachine("/h/summdat", "box", 12)
            << "Summora is already running for /h/summdat on box (process 12).\nEnd it there, "
               "then start Summora again.";
        // The folder and its mount point are separate arguments: the sentence names /h/summdat,
        // while the remount command must name /h. The single quotes around /h sit inside the
        // double quotes that su -c needs.
        QTest::newRow("an unfinished edit on a read-only folder")
            << Messages::readOnlyFolder("/h/summdat", "/h", true)
            << "The data folder /h/summdat is on a file system mounted read-only: Summora shows "
               "the pager list and pages, but cannot add, edit or delete contacts, change the "
               "settings or keep the page history. An edit or a delete that was under way when "
               "Summora last ended is finished at its first start on a folder it can write. To "
               "make changes, mount the folder for writing, then start Summora again:\n"
               "su - -c \"mount -o remount,rw '/h'\"";
        // The order of the names matters: the first is the contact put back, the second the one
        // who keeps the mark.
        QTest::newRow("put back without its mark")
            << Messages::recoveredAtStart("Ann", "Bob")
            << "Ann's record was put back: Summora ended while it was being edited. Bob is "
               "already the primary contact, so Ann is no longer marked for Auto Notify.";
    }

    void sharedSentences()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    // A count is written once, for several; the English catalogue says it for one.
    void countsOfOne_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // One is written as a word and takes "holds" and "is"; two is written as a digit and takes
        // "hold" and "are". Both rows call the same function, so the choice rests on the count
        // alone.
        QTest::newRow("one line passed over")
            << Messages::pageLogLinesPassedOver(1, "pagelog.dzr")
            << "One line of pagelog.dzr holds no page record and is not listed.";
        QTest::newRow("two lines passed over")
            << Messages::pageLogLinesPassedOver(2, "pagelog.dzr")
            << "2 lines of pagelog.dzr hold no page record and are not listed.";
        PageResult noReply{.outcome = PageResult::Outcome::NoReply};
        // A limit of one second must read "1 second". Here the digit stays and only the noun
        // changes, unlike the line count above.
        noReply.replyLimit = std::chrono::seconds(1);
        QTest::newRow("one second without an answer")
            << Messages::pageResult(noReply, "Joe", Program::Notify)
            << "Paging Joe failed: the modem did not answer within 1 second.";
        QTest::newRow("a line stalled for one second")
            << Messages::lineStalled("Joe", std::chrono::seconds(1))
            << "Paging Joe failed: the page before it in the line for the modem has had the port "
               "for more than 1 second and has not ended. Look for a summora-notify that hangs, "
               "or end it.";
    }

    void countsOfOne()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }
};

// No widget is used here, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
