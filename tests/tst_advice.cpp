// SPDX-License-Identifier: GPL-3.0-or-later
// Every message that tells the user what to do, followed literally: the command it ends with is
// run in a shell as the user would paste it, or what it says to do in Summora is done through the
// real windows; then the next start works: summora opens its list window, summora-notify pages.
// summora and summora-notify are run as programs, as a user and a caller meet them.
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "config_window.h"
#include "entry_window.h"
#include "list_window.h"
#include "messages.h"
#include "modem_sim_fixture.h"
#include "summora_program.h"
#include "test_support.h"

namespace {

const QString kMessageCommand = QStringLiteral("ATDT 9115569#;");
// A user of this machine the tests may run programs as, when they run as root.
const QString kOtherUser = QStringLiteral("nobody");

QString nameOf(uid_t uid)
{
    const struct passwd *entry = ::getpwuid(uid);
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(uid);
}

// The command a message gives: the line after its colon and line break, which ends the message
// (where the message is one line, as summora-notify writes it, what follows its last colon).
QString commandIn(const QString &message)
{
    const qsizetype lineBreak = message.indexOf(QStringLiteral(":\n"));
    if (lineBreak >= 0)
        return message.mid(lineBreak + 2).section(u'\n', 0, 0);
    const QString line = message.trimmed();
    const qsizetype colon = line.lastIndexOf(QStringLiteral(": "));
    return colon < 0 ? QString() : line.mid(colon + 2);
}

// Runs a command as the user pastes it into a shell: $USER is who they are.
bool runInShell(const QString &command, const QString &user)
{
    QProcess shell;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("USER", user);
    shell.setProcessEnvironment(env);
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    if (!shell.waitForFinished(kStartMs))
        return false;
    if (shell.exitStatus() != QProcess::NormalExit || shell.exitCode() != 0) {
        qWarning("%s: %s", qPrintable(command), shell.readAllStandardError().constData());
        return false;
    }
    return true;
}

// As another user, when the test runs as root: setpriv, with that user's own groups only when
// they have logged in again.
QStringList asUser(const QString &user, bool loggedInAgain, const QStringList &command)
{
    if (user.isEmpty())
        return command;
    const struct passwd *entry = ::getpwnam(user.toLocal8Bit().constData());
    const QString group = entry ? QString::number(entry->pw_gid) : user;
    return QStringList{
               QStringLiteral("setpriv"), "--reuid=" + user, "--regid=" + group,
               loggedInAgain ? QStringLiteral("--init-groups") : QStringLiteral("--clear-groups")} +
           command;
}

// What a start of summora came to: its list window, or a message on standard error.
struct Start {
    bool opened = false;
    QString said;
};

Start startSummora(const DataHome &home, const QString &user = {})
{
    const QStringList command = asUser(user, false, {QStringLiteral(SUMMORA_SCENARIO), "list"});
    ReadyProcess summora(command.first(), command.mid(1), home);
    Start start;
    QString output;
    (void)QTest::qWaitFor(
        [&] {
            output += QString::fromUtf8(summora.process.readAllStandardOutput());
            start.said += summora.errors();
            return output.contains("ready") || start.said.contains("summora: ");
        },
        kStartMs);
    start.opened = output.contains("ready");
    // From the message on: a command it gives is on the line after it.
    const qsizetype at = start.said.indexOf("summora: ");
    start.said = at < 0 ? QString() : start.said.mid(at + 9);
    summora.endBy("SIGTERM");
    return start;
}

// summora-notify as cron starts it: its status and its one line, after the "summora-notify: ".
struct Notify {
    int status = -1;
    QString said;
};

// Runs summora-notify; when it pages, ends it (by SIGTERM, which counts the page as gone out)
// once the message has been keyed in, rather than waiting for the call's last ten seconds.
Notify runNotify(const DataHome &home, ModemSimFixture &sim, const QString &user = {},
                 bool loggedInAgain = false)
{
    QProcess notify;
    notify.setProcessEnvironment(withoutDisplay(home.dir().section('/', 0, -2)));
    const QStringList command = asUser(user, loggedInAgain, {QStringLiteral(SUMMORA_NOTIFY)});
    notify.start(command.first(), command.mid(1));
    (void)QTest::qWaitFor(
        [&] {
            return notify.state() == QProcess::NotRunning ||
                   sim.commands().contains(kMessageCommand);
        },
        kStartMs);
    if (notify.state() != QProcess::NotRunning)
        ::kill(static_cast<pid_t>(notify.processId()), SIGTERM);
    Notify run;
    const bool ended = notify.state() == QProcess::NotRunning || notify.waitForFinished(kHangMs);
    if (ended && notify.exitStatus() == QProcess::NormalExit)
        run.status = notify.exitCode();
    else
        notify.kill();
    const QString errors = QString::fromUtf8(notify.readAllStandardError());
    const qsizetype at = errors.indexOf("summora-notify: ");
    run.said = at < 0 ? QString() : errors.mid(at + 16).section('\n', 0, 0);
    return run;
}

void chmodPath(const QString &path, mode_t mode)
{
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

}  // namespace

class TestAdvice : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<DataHome>();
        m_home->writeAnnOnCall();
        m_sim = std::make_unique<ModemSimFixture>();
        QVERIFY(m_sim->start());
        m_home->write("configure.dzr", configuration("0", m_sim->devicePath()));
    }

    void cleanup()
    {
        m_sim.reset();
        m_home.reset();
    }

    // What summora says at start, and the command that mends it.
    void summoraAtStart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        QTest::newRow("contact file missing") << "missing"
                                              << "does not exist";
        QTest::newRow("contact file a folder") << "folder"
                                               << "is a folder";
        QTest::newRow("contact file over 16 MiB") << "large"
                                                  << "is larger than 16 MiB";
        QTest::newRow("contact file unreadable") << "unreadable"
                                                 << "cannot be read";
        QTest::newRow("contact file a link into a folder others may change") << "open link"
                                                                             << "is a link to";
        QTest::newRow("data folder others may change") << "open folder"
                                                       << "can be changed";
        QTest::newRow("data folder of another user") << "foreign folder"
                                                     << "belongs to another";
        QTest::newRow("data folder a file") << "file folder"
                                            << "is a regular file";
        QTest::newRow("contact file a link that leads back to itself")
            << "loop link"
            << "is a link that leads back to itself";
        QTest::newRow("lock file a link that leads back to itself")
            << "loop lock"
            << "is a link that leads back to itself";
        QTest::newRow("lock file another file's second name") << "linked lock"
                                                              << "has 2 names (hard links)";
    }

    void summoraAtStart()
    {
        QFETCH(QString, kind);
        QFETCH(QString, says);
        const bool root = ::geteuid() == 0;
        if (kind == "foreign folder" && !root)
            SUMMORA_SKIP_UNLESS_CI("only root can give a folder away");
        const QString contacts = m_home->file("pagerfile.dzr");
        QTemporaryDir elsewhere;
        // Unreadable to its owner: as root nothing is, so the program runs as another user.
        QString user;
        if (kind == "missing") {
            QVERIFY(QFile::remove(contacts));
        } else if (kind == "folder") {
            QVERIFY(QFile::remove(contacts));
            QVERIFY(QDir().mkdir(contacts));
        } else if (kind == "large") {
            QFile file(contacts);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.resize(17 * 1000 * 1000));
        } else if (kind == "unreadable") {
            if (root) {
                user = kOtherUser;
                const QString home = m_home->dir().section('/', 0, -2);
                QVERIFY(runInShell("chown -R " + user + ": '" + home + "'", "root"));
            }
            chmodPath(contacts, 0);
        } else if (kind == "open link") {
            chmodPath(elsewhere.path(), 01777);
            const QString target = elsewhere.filePath("pagerfile.dzr");
            QVERIFY(QFile::rename(contacts, target));
            QVERIFY(QFile::link(target, contacts));
        } else if (kind == "open folder") {
            chmodPath(m_home->dir(), 0777);
        } else if (kind == "foreign folder") {
            QCOMPARE(::chown(QFile::encodeName(m_home->dir()).constData(), 4321, 4321), 0);
        } else if (kind == "loop link" || kind == "loop lock") {
            const QString link = kind == "loop link" ? contacts : m_home->file(".summora.lock");
            QVERIFY(!QFile::exists(link) || QFile::remove(link));
            QVERIFY(QFile::link(elsewhere.filePath("back"), link));
            QVERIFY(QFile::link(link, elsewhere.filePath("back")));
        } else if (kind == "linked lock") {
            const QString notes = elsewhere.filePath("notes.txt");
            QVERIFY(writeFile(notes, "milk, eggs\n"));
            QCOMPARE(::link(QFile::encodeName(notes).constData(),
                            QFile::encodeName(m_home->file(".summora.lock")).constData()),
                     0);
        } else if (kind == "file folder") {
            QVERIFY(QDir(m_home->dir()).removeRecursively());
            QFile file(m_home->dir());
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        const Start first = startSummora(*m_home, user);
        QVERIFY(!first.opened);
        QVERIFY2(first.said.contains(says), qPrintable(first.said));
        const QString command = commandIn(first.said);
        QVERIFY2(!command.isEmpty(), qPrintable(first.said));
        QVERIFY(runInShell(command, user.isEmpty() ? nameOf(::geteuid()) : user));

        const Start next = startSummora(*m_home, user);
        QVERIFY2(next.opened, qPrintable(command + " did not help: " + next.said));
    }

    // A last record cut short has no command to mend it: a text editor does.
    void anIncompleteRecordIsCompletedByHand()
    {
        const QByteArray contacts = m_home->read("pagerfile.dzr");
        m_home->write("pagerfile.dzr", contacts + "\"Cy\",\"5553333\"\r\n");
        const Start first = startSummora(*m_home);
        QVERIFY(!first.opened);
        QVERIFY2(first.said.contains("each record needs 4 fields, in double quotes and "
                                     "separated by commas. Complete its last record"),
                 qPrintable(first.said));
        m_home->write("pagerfile.dzr", contacts + "\"Cy\",\"5553333\",\"42\",\"0\"\r\n");
        QVERIFY(startSummora(*m_home).opened);
    }

    // What summora-notify says, and what the user does about it: a command, then what the
    // message says to do in Summora or with the modem; then it pages.
    void notify_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        QTest::newRow("not set up for this user") << "no folder" << 3 << "is not set up";
        QTest::newRow("data folder empty") << "empty folder" << 3 << "is not set up";
        QTest::newRow("configure.dzr missing") << "no settings" << 3 << "does not exist";
        QTest::newRow("primary.dzr missing") << "no primary" << 3 << "does not exist";
        QTest::newRow("primary.dzr a folder") << "primary folder" << 3 << "is a folder";
        QTest::newRow("data folder others may change") << "open folder" << 3 << "can be changed";
        QTest::newRow("nobody marked for Auto Notify")
            << "nobody marked" << 2 << "No contact is marked for Auto Notify.";
        QTest::newRow("the modem's device not allowed")
            << "dialout" << 1 << "Permission denied: only members of the dialout group";
        QTest::newRow("a modem port that leads nowhere")
            << "nothing there" << 1 << "There is no such device. Start what makes it";
        // Left by another user's program that crashed: only root may remove it.
        QTest::newRow("a stale lock file of the port")
            << "stale lock" << 1 << "It is not in use: its lock file /run/lock/LCK..";
    }

    void notify()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QString, says);
        QString user;
        QTemporaryDir scratch;
        // Where a virtual modem's link would be, and the simulator that makes it there.
        const QString link = scratch.filePath("ttyV0");
        ModemSimFixture linked;
        ModemSimFixture *modem = m_sim.get();
        QString lockFile;
        const auto removeLockFile = qScopeGuard([&lockFile] {
            if (!lockFile.isEmpty())
                QFile::remove(lockFile);
        });
        if (kind == "no folder") {
            QVERIFY(QDir(m_home->dir()).removeRecursively());
        } else if (kind == "empty folder") {
            for (const QString &name : QDir(m_home->dir()).entryList(QDir::Files))
                QVERIFY(QFile::remove(m_home->file(name)));
        } else if (kind == "no settings") {
            QVERIFY(QFile::remove(m_home->file("configure.dzr")));
        } else if (kind == "no primary") {
            QVERIFY(QFile::remove(m_home->file("primary.dzr")));
        } else if (kind == "primary folder") {
            QVERIFY(QFile::remove(m_home->file("primary.dzr")));
            QVERIFY(QDir().mkdir(m_home->file("primary.dzr")));
        } else if (kind == "open folder") {
            chmodPath(m_home->dir(), 0777);
        } else if (kind == "nobody marked") {
            m_home->write("pagerfile.dzr",
                          "\"Ann\",\"5551212\",\"9115569\",\"0\"\r\n"
                          "\"Bob\",\"5550000\",\"1234\",\"0\"\r\n");
            m_home->write("primary.dzr", "");
        } else if (kind == "dialout") {
            if (::geteuid() != 0)
                SUMMORA_SKIP_UNLESS_CI(
                    "only root can make a user and give a device to the dialout group");
            user = m_user.create();
            QVERIFY(!user.isEmpty());
            QVERIFY(runInShell("chown -R " + user + ": '" + m_home->dir().section('/', 0, -2) +
                                   "' && chgrp dialout '" + m_sim->devicePath() +
                                   "' && chmod 660 '" + m_sim->devicePath() + "'",
                               "root"));
        } else if (kind == "nothing there") {
            m_home->write("configure.dzr", configuration("0", link));
        } else if (kind == "stale lock") {
            if (::geteuid() != 0)
                SUMMORA_SKIP_UNLESS_CI(
                    "only root can leave a lock file that the user may not remove");
            user = kOtherUser;
            QProcess ended;
            ended.start("sh", {"-c", "echo $$"});
            QVERIFY(ended.waitForFinished());
            lockFile =
                "/var/lock/LCK.." + QString(m_sim->devicePath()).remove("/dev/").replace('/', '_');
            QVERIFY(runInShell("chown -R " + user + ": '" + m_home->dir().section('/', 0, -2) +
                                   "' && chmod 666 '" + m_sim->devicePath() +
                                   "' && printf '%10d\\n' " +
                                   ended.readAllStandardOutput().trimmed() + " > " + lockFile,
                               "root"));
        }

        const Notify first = runNotify(*m_home, *modem, user);
        QCOMPARE(first.status, status);
        QVERIFY2(first.said.contains(says), qPrintable(first.said));
        QVERIFY(!m_sim->commands().contains(kMessageCommand));

        // The command, if the message gives one.
        const QString command = commandIn(first.said);
        if (kind == "no folder" || kind == "empty folder") {
            QVERIFY2(first.said.contains(
                         QStringLiteral("Start summora as %1, set the Modem Port in its Config "
                                        "window, add the contact to page and check its Auto "
                                        "Notify box.")
                             .arg(nameOf(::geteuid()))),
                     qPrintable(first.said));
        } else if (kind == "nobody marked" || kind == "nothing there") {
            // What to do is in words.
        } else {
            QVERIFY2(!command.isEmpty(), qPrintable(first.said));
            QVERIFY(runInShell(command, user.isEmpty() ? nameOf(::geteuid()) : user));
        }
        // Then what it says to do in Summora, or with what makes the modem port.
        if (kind == "no folder" || kind == "empty folder" || kind == "no settings")
            QVERIFY(setModemPort());
        if (kind == "no folder" || kind == "empty folder")
            QVERIFY(addMarkedContact());
        if (kind == "no primary" || kind == "primary folder") {
            QVERIFY2(first.said.contains("in Summora, check the Auto Notify box of the contact "
                                         "to page"),
                     qPrintable(first.said));
            QVERIFY(markForAutoNotify());
        }
        if (kind == "nobody marked") {
            QVERIFY2(first.said.endsWith("In Summora, select the contact to page, press Edit, "
                                         "check its Auto Notify box and press OK."),
                     qPrintable(first.said));
            QVERIFY(markForAutoNotify());
        }
        if (kind == "nothing there") {
            QVERIFY2(first.said.contains("(the modem simulator, socat or another program)"),
                     qPrintable(first.said));
            QVERIFY(linked.start({"--link", link}));
            modem = &linked;
        }

        const Notify next = runNotify(*m_home, *modem, user, true);
        QVERIFY2(next.status == 0, qPrintable(next.said));
        QVERIFY(modem->commands().contains(kMessageCommand));
    }

    // The page request, which Page writes and the dialer reads back at once, taken away in
    // between by another program (one that cleans the folder): the message says to try again,
    // and the next Page pages.
    void aPageRequestTakenAwayIsTriedAgain()
    {
        ReadyProcess first(SUMMORA_SCENARIO, {"call", "Ann"}, *m_home,
                           withFaults({}, {.removed = "page.tmp"}));
        QString said;
        QTRY_VERIFY_WITH_TIMEOUT((said += first.errors()).contains("Try again.\n"), kStartMs);
        const QString message = said.mid(said.indexOf("summora: ") + 9).section('\n', 0, 0);
        QCOMPARE(message, "The data file " + m_home->file("page.tmp") +
                              " does not exist: Summora writes it for itself and reads it back "
                              "at once, and another program removed it in between. Try again.");
        first.endBy("SIGTERM");
        QVERIFY(!m_sim->commands().contains(kMessageCommand));

        ReadyProcess again(SUMMORA_SCENARIO, {"call", "Ann"}, *m_home);
        QVERIFY(again.waitForReady());
        QTRY_VERIFY(m_sim->commands().contains(kMessageCommand));
        again.endBy("SIGTERM");
    }

    // A message box shows the command it gives on a line of its own, whole, and lets it be
    // selected and copied; what is copied mends what the box says.
    void aBoxGivesItsCommandOnALineOfItsOwn()
    {
        chmodPath(m_home->dir(), 0777);
        QString text;
        bool selectable = false;
        {
            SummoraProgram program;
            QVERIFY(!program.start());
            const auto *box = qobject_cast<QMessageBox *>(visibleWindow("FatalErrorBox"));
            QVERIFY(box);
            text = box->text();
            selectable = textSelectable(box);
        }
        QVERIFY(selectable);
        const QString command = "chmod 700 " + Messages::shellQuoted(m_home->dir());
        QVERIFY2(text.split('\n').contains(command), qPrintable(text));
        QVERIFY(runInShell(command, nameOf(::geteuid())));
        SummoraProgram program;
        QVERIFY(program.start());
    }

    // The guide's first page: the simulator started with its link at ~/vmodem, then summora
    // for the first time; ~/vmodem typed as the Modem Port, a contact added and paged.
    void theGuidesFirstPage()
    {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        const auto restoreHome = qScopeGuard([&] { qputenv("HOME", oldHome); });
        QVERIFY(QDir(m_home->dir()).removeRecursively());
        ModemSimFixture simulator;
        QVERIFY(simulator.start({"--link", home.filePath("vmodem")}));

        QVERIFY(setModemPort("~/vmodem"));
        QCOMPARE(m_home->read("configure.dzr"), QByteArray("\"0\",\"~/vmodem\",\"ATDT\"\r\n"));
        SummoraProgram program;
        QVERIFY(program.start());
        QTest::mouseClick(program.listWindow()->Command1, Qt::LeftButton);
        Form1 *entry = program.listWindow()->entryWindow();
        QTest::keyClicks(entry->Text1, "Ann");
        QTest::keyClicks(entry->Text2, "5551212");
        QTest::keyClicks(entry->Text3, "9115569");
        QTest::mouseClick(entry->Command1, Qt::LeftButton);
        QVERIFY(selectContact(program.listWindow(), "Ann"));
        QTest::mouseClick(program.listWindow()->Command4, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(simulator.commands().contains(kMessageCommand), kStartMs);
        QCOMPARE(simulator.commands().first(), QStringLiteral("ATDT 5551212;"));
    }

    // A page from the window to a modem port that leads nowhere: the box says to start what
    // makes it, and names the Modem Port in the Config window; started, the next page goes out.
    void aPortThatLeadsNowhereIsStarted()
    {
        QTemporaryDir scratch;
        const QString link = scratch.filePath("vmodem");
        m_home->write("configure.dzr", configuration("0", link));
        SummoraProgram program;
        QVERIFY(program.start());
        QVERIFY(selectContact(program.listWindow(), "Ann"));
        auto box = answerNextBox(QMessageBox::Ok);
        QTest::mouseClick(program.listWindow()->Command4, Qt::LeftButton);
        QTRY_VERIFY(box->shown);
        QVERIFY(box->selectable);
        const QStringList lines = box->text.split('\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], "Comm Port " + link +
                               " not available. Change the CommPort property to another port.");
        QVERIFY2(lines[1].contains("Start what makes it at that path (the modem simulator, "
                                   "socat or another program), or choose another Modem Port in "
                                   "Summora's Config window."),
                 qPrintable(lines[1]));
        QTRY_VERIFY(!program.listWindow()->dialerWindow());

        ModemSimFixture linked;
        QVERIFY(linked.start({"--link", link}));
        QTest::mouseClick(program.listWindow()->Command4, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(linked.commands().contains(kMessageCommand), kStartMs);
    }

private:
    // In Summora's Config window: that Modem Port (the simulator's device unless said), no
    // pager delay.
    bool setModemPort(QString port = {})
    {
        if (port.isEmpty())
            port = m_sim->devicePath();
        SummoraProgram program;
        if (!program.start())
            return false;
        listNoMachinePorts(program.listWindow());
        QTest::mouseClick(program.listWindow()->Command5, Qt::LeftButton);
        auto *config = qobject_cast<Form3 *>(visibleWindow("Form3"));
        if (!config)
            return false;
        config->Combo2->setEditText(QString());
        QTest::keyClicks(config->Combo2, "0");
        config->Combo1->setEditText(QString());
        QTest::keyClicks(config->Combo1, port);
        QTest::mouseClick(config->Command1, Qt::LeftButton);
        return !config->isVisible();
    }

    // Add, then Ann with her Auto Notify box checked.
    bool addMarkedContact()
    {
        SummoraProgram program;
        if (!program.start())
            return false;
        QTest::mouseClick(program.listWindow()->Command1, Qt::LeftButton);
        Form1 *entry = program.listWindow()->entryWindow();
        QTest::keyClicks(entry->Text1, "Ann");
        QTest::keyClicks(entry->Text2, "5551212");
        QTest::keyClicks(entry->Text3, "9115569");
        QTest::mouseClick(entry->Check1, Qt::LeftButton);
        QTest::mouseClick(entry->Command1, Qt::LeftButton);
        return !entry->isVisible();
    }

    // Edit Ann, her Auto Notify box checked, OK.
    bool markForAutoNotify()
    {
        SummoraProgram program;
        if (!program.start() || !selectContact(program.listWindow(), "Ann"))
            return false;
        QTest::mouseClick(program.listWindow()->Command2, Qt::LeftButton);
        Form1 *entry = program.listWindow()->entryWindow();
        if (!entry->Check1->isChecked())
            QTest::mouseClick(entry->Check1, Qt::LeftButton);
        QTest::mouseClick(entry->Command1, Qt::LeftButton);
        return !entry->isVisible();
    }

    // A user of the machine made for a test, and removed after it.
    class ScopedUser {
    public:
        ~ScopedUser()
        {
            if (!m_name.isEmpty())
                runInShell("userdel " + m_name, "root");
        }
        QString create()
        {
            const QString name = QStringLiteral("summora-advice");
            runInShell("userdel " + name + " 2>/dev/null; true", "root");
            if (!runInShell("useradd --no-create-home --shell /usr/sbin/nologin " + name, "root"))
                return {};
            m_name = name;
            return name;
        }

    private:
        QString m_name;
    };

    std::unique_ptr<DataHome> m_home;
    std::unique_ptr<ModemSimFixture> m_sim;
    ScopedUser m_user;
};

QTEST_MAIN(TestAdvice)
#include "tst_advice.moc"
