// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_support.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>
#include <cstdio>
#include <string>
#include <vector>

// Gives the tests their surroundings in two ways: inside the test process it sets up the data
// directory, runs summora, finds its windows and answers its message boxes from a timer; outside
// it, it builds environments and runs child programs under time limits. DataHome names its folder
// in XDG_DATA_HOME, and ReadyProcess hands the same folder to its child, so test and program work
// on the same files. Child programs, mounts, the X server and the redirected standard error are
// cleaned up by destructors, so their objects have to outlive what uses them. Failures come back
// as return values, leaving the test to fail or skip.
extern char **environ;

#include "data_directory.h"
#include "list_window.h"
#include "messages.h"
#include "page_log.h"
#include "safe_file.h"
#include "splash_window.h"
#include "summora_program.h"
#include "translations.h"

namespace {

// Every test speaks as the programs do from their start: in the language the environment asks
// for (English, under CTest), with its catalogue loaded.
void speakAsTheProgramsDo()
{
    Translations::install();
}

}  // namespace

// Qt calls the function when the application object is constructed, so a test that links this
// needs no call of its own, but has no catalogue before that point.
Q_COREAPP_STARTUP_FUNCTION(speakAsTheProgramsDo)

DataHome::DataHome() : m_home(std::make_unique<QTemporaryDir>())
{
    // Set before the directory is created, so that it is created in the temporary folder. The
    // variable belongs to the whole process, and programs started with the system environment
    // inherit it.
    qputenv("XDG_DATA_HOME", m_home->path().toUtf8());
    DataDirectory::createIfMissing();
}

void DataHome::writeAnnOnCall() const
{
    // The fourth field marks Ann ("1") and not Bob ("0"). The primary file repeats Ann's first
    // three fields, so a change to her here has to be made in both writes.
    write("pagerfile.dzr",
          "\"Ann\",\"5551212\",\"9115569\",\"1\"\r\n"
          "\"Bob\",\"5550000\",\"1234\",\"0\"\r\n");
    write("primary.dzr", "\"Ann\",\"5551212\",\"9115569\"\r\n");
}

QString DataHome::dir() const
{
    return DataDirectory::path();
}

QString DataHome::file(const QString &name) const
{
    return dir() + QLatin1Char('/') + name;
}

QByteArray DataHome::read(const QString &name) const
{
    QFile f(file(name));
    // The marker keeps a file that cannot be opened apart from an empty one, which gives an empty
    // array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void DataHome::write(const QString &name, const QByteArray &bytes) const
{
    writeFile(file(name), bytes);
}

QByteArray configuration(const QByteArray &delay, const QString &port, const QByteArray &init)
{
    // configuration("5", "COM1") gives "5","COM1","ATDT" and a line end. Nothing is escaped, so a
    // quote in an argument reaches the file as it is.
    return "\"" + delay + "\",\"" + port.toUtf8() + "\",\"" + init + "\"\r\n";
}

QString leaveReplaceLeftover(const QString &path)
{
    // The descriptor is what holds the temporary file. Closing it gives up the hold and leaves the
    // file in place, as the death of its program would.
    const SafeFile::HeldTemporary left = SafeFile::createHeldTemporary(path);
    if (left.fd < 0)
        return {};
    ::close(left.fd);
    return left.path;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

std::shared_ptr<AnsweredBox> answerNextBox(QMessageBox::StandardButton button,
                                           std::function<void()> whileShown)
{
    // Shared between the caller and the timer's lambda, so the record stays valid whichever lets
    // go first. Call this before the action that opens the box: a modal box runs its own event
    // loop, and only the timer gets a turn in it.
    auto answered = std::make_shared<AnsweredBox>();
    auto *timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answered, button, whileShown] {
        // A modal window that is not a message box gives null here, so the timer leaves it alone
        // and goes on polling.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped before whileShown runs, because that may spin an event loop in which another
        // tick would answer the box a second time. The timer is deleted later since this code is
        // running from its own signal.
        timer->stop();
        timer->deleteLater();
        answered->shown = true;
        answered->title = box->windowTitle();
        answered->text = box->text();
        answered->icon = box->icon();
        answered->buttons = box->standardButtons();
        if (box->defaultButton())
            answered->defaultButton = box->standardButton(box->defaultButton());
        answered->selectable = textSelectable(box);
        // This is the object name QMessageBox itself gives its text label. If no label has it,
        // seen stays empty.
        if (const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            answered->seen = seenText(label);
        if (whileShown)
            whileShown();
        // A box without the wanted button is rejected, so that its loop ends and the test goes on
        // to its checks instead of hanging.
        if (QAbstractButton *b = box->button(button))
            b->click();
        else
            box->reject();
    });
    timer->start();
    return answered;
}

ReadyProcess::ReadyProcess(const QString &program, const QStringList &arguments,
                           const DataHome &home, const QProcessEnvironment &extra)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Drops the last folder of the path: /tmp/x/summdat gives /tmp/x, from which the child finds
    // the same summdat folder.
    env.insert("XDG_DATA_HOME", home.dir().section('/', 0, -2));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // A launcher's token the test itself was started with is not the program's.
    env.remove("XDG_ACTIVATION_TOKEN");
    env.remove("DESKTOP_STARTUP_ID");
    // Comes last so that the caller's values win, for instance a token put in after the inherited
    // ones were removed.
    env.insert(extra);
    process.setProcessEnvironment(env);
    process.start(program, arguments);
}

QProcessEnvironment withFaults(QProcessEnvironment env, const Faults &faults)
{
    env.insert("LD_PRELOAD", QStringLiteral(SUMMORA_FAULTS));
    // A sanitizer build wants its runtime first; the faults come first instead.
    const QString asan = env.value("ASAN_OPTIONS");
    // Options already set are kept in front: "a=1" becomes "a=1:verify_asan_link_order=0".
    env.insert("ASAN_OPTIONS",
               (asan.isEmpty() ? QString() : asan + ':') + "verify_asan_link_order=0");
    if (faults.fsyncMs > 0)
        env.insert("SUMMORA_FAULT_FSYNC_MS", QString::number(faults.fsyncMs));
    // The value is the error number, a colon and the file, as in "11:pagerfile.dzr". The number is
    // filled in first, so a percent sign in the file name is not taken for a place marker.
    if (!faults.lockFile.isEmpty())
        env.insert("SUMMORA_FAULT_FLOCK",
                   QStringLiteral("%1:%2").arg(faults.lockError).arg(faults.lockFile));
    if (!faults.writeFile.isEmpty())
        env.insert("SUMMORA_FAULT_PWRITE",
                   QStringLiteral("%1:%2").arg(faults.writeError).arg(faults.writeFile));
    if (!faults.acceptFailsWhile.isEmpty())
        env.insert("SUMMORA_FAULT_ACCEPT",
                   QStringLiteral("%1:%2").arg(faults.acceptError).arg(faults.acceptFailsWhile));
    if (!faults.removed.isEmpty())
        env.insert("SUMMORA_FAULT_REMOVED", faults.removed);
    if (faults.lockLateMs > 0)
        env.insert("SUMMORA_FAULT_FLOCK_LATE_MS", QString::number(faults.lockLateMs));
    if (faults.timerError > 0)
        env.insert("SUMMORA_FAULT_TIMER_SETTIME", QString::number(faults.timerError));
    return env;
}

ReadyProcess::~ReadyProcess()
{
    if (process.state() != QProcess::NotRunning) {
        ::kill(static_cast<pid_t>(process.processId()), SIGCONT);  // a stopped one ends too
        process.kill();
        process.waitForFinished();
    }
}

bool ReadyProcess::waitForLine(const QByteArray &word)
{
    // One deadline covers all the lines, so a program that keeps printing other things cannot
    // stretch the wait. Lines that do not match are dropped, so wait for words in the order they
    // are printed.
    const QDeadlineTimer deadline(kStartMs);
    for (;;) {
        // Output may arrive in pieces, so one wake-up does not mean a whole line is there.
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
                return false;
        }
        if (process.readLine().trimmed() == word)
            return true;
    }
}

qint64 ReadyProcess::endBy(const QString &way)
{
    QElapsedTimer sinceTrigger;
    sinceTrigger.start();
    // Not running, it has no process: a signal to process 0 would reach the test itself.
    if (process.state() == QProcess::NotRunning)
        return 0;
    // Any name signalNamed() does not know gives 0 and is sent as a line on standard input, such
    // as "exit".
    if (const int number = signalNamed(way)) {
        ::kill(static_cast<pid_t>(process.processId()), number);
    } else {
        process.write(way.toUtf8() + '\n');
        process.waitForBytesWritten();
    }
    if (!process.waitForFinished(kHangMs))
        return -1;
    return sinceTrigger.elapsed();
}

QString seenText(const QLabel *label)
{
    const bool markup = label->textFormat() == Qt::RichText ||
                        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!markup)
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

QString seenToolTip(const QString &toolTip)
{
    if (!Qt::mightBeRichText(toolTip))
        return toolTip;
    QTextDocument document;
    document.setHtml(toolTip);
    return document.toPlainText();
}

bool textSelectable(const QMessageBox *box)
{
    const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    return label && label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse);
}

int signalNamed(const QString &name)
{
    if (name == QLatin1String("SIGTERM"))
        return SIGTERM;
    if (name == QLatin1String("SIGINT"))
        return SIGINT;
    if (name == QLatin1String("SIGHUP"))
        return SIGHUP;
    // No signal has the number 0, so endBy() can read it as "not a signal".
    return 0;
}

QByteArray pageHistory(int records, const QString &namePrefix)
{
    QByteArray bytes;
    for (int i = 0; i < records; ++i) {
        const PageTarget target{QStringLiteral("%1 %2").arg(namePrefix).arg(i), "5551212",
                                "9115569"};
        // Made by PageLog itself, so the history follows the programs' format. Two records for
        // "Ann" are named "Ann 0" and "Ann 1"; a count of zero gives an empty history.
        bytes += PageLog::line(
                     PageLog::record(PageLog::Source::Notify, target, PageLog::Outcome::Paged, {}))
                     .toUtf8() +
                 "\r\n";
    }
    return bytes;
}

QString describe(const std::optional<FileProblem> &problem)
{
    return problem ? Messages::fileProblem(*problem, Messages::Program::Summora) : QString();
}

QProcessEnvironment withoutDisplay(const QString &dataHome)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "JOURNAL_STREAM"})
        env.remove(name);
    env.insert("XDG_DATA_HOME", dataHome);
    return env;
}

QProcessEnvironment launchedEnvironment(const QProcessEnvironment &tokens)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"})
        env.remove(name);
    // Added after the removal, so that only the launcher's tokens given here reach the program.
    env.insert(tokens);
    return env;
}

ProgramRun runToEnd(const QString &program, const QStringList &arguments,
                    const QProcessEnvironment &environment, int limitMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // A program that reads its standard input meets the end of it at once instead of waiting for
    // the time limit.
    process.closeWriteChannel();
    ProgramRun run;
    // Also false when the program could not be started. Then, as after a timeout or a crash, the
    // status keeps its initial -1.
    if (!process.waitForFinished(limitMs)) {
        process.kill();
        process.waitForFinished();
    } else if (process.exitStatus() == QProcess::NormalExit) {
        run.status = process.exitCode();
    }
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

ProgramRun runWithoutDisplay(const QString &program, const QString &dataHome,
                             const QStringList &arguments, int limitMs)
{
    return runToEnd(program, arguments, withoutDisplay(dataHome), limitMs);
}

Mounts::~Mounts()
{
    // Unmounts in reverse order, since a later mount may lie inside an earlier one. MNT_DETACH
    // takes a mount out of the tree even while something still uses it.
    for (auto point = m_points.crbegin(); point != m_points.crend(); ++point)
        ::umount2(QFile::encodeName(*point).constData(), MNT_DETACH);
}

bool Mounts::run(const QStringList &command)
{
    const ProgramRun run =
        runToEnd(command.first(), command.mid(1), QProcessEnvironment::systemEnvironment());
    if (run.status == 0)
        return true;
    // A status of -1 with nothing on standard error is worded "cannot be run"; otherwise the
    // command's own error text is the reason.
    m_reason = command.join(u' ') + ": " +
               (run.status < 0 && run.errors.isEmpty() ? QStringLiteral("cannot be run")
                                                       : run.errors.trimmed());
    return false;
}

bool Mounts::mount(const QStringList &arguments)
{
    // Once for the whole test program: its own mounts, which go with it.
    static const int unshared = [] {
        if (::unshare(CLONE_NEWNS) != 0)
            return errno;
        // The new namespace starts as a copy whose mounts may still be shared with the old one.
        // Making them all private keeps later mounts from spreading to the rest of the machine.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return errno;
        return 0;
    }();
    // The result is kept for the life of the process, so after one failure every later call ends
    // here with the same reason.
    if (unshared != 0) {
        m_reason = QStringLiteral("no mount namespace of the test's own (%1): mounting takes root")
                       .arg(qt_error_string(unshared));
        return false;
    }
    if (!run(QStringList{QStringLiteral("mount")} + arguments))
        return false;
    // Noted only after success, so the destructor unmounts nothing that this object did not mount.
    m_points.append(arguments.last());
    return true;
}

bool Mounts::mountReadOnly(const QString &folder)
{
    return mount(
        {QStringLiteral("--bind"), QStringLiteral("-o"), QStringLiteral("ro"), folder, folder});
}

QStringList listedNames(const Form2 *list)
{
    const QAbstractItemModel *model = list->List1->model();
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names.append(model->index(row, 0).data().toString());
    return names;
}

QModelIndex listedContact(const Form2 *list, const QString &name)
{
    const QAbstractItemModel *model = list->List1->model();
    // The -1 asks for every match, not just the first. That is how a name listed twice is noticed
    // and turned into an invalid index.
    const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, name, -1,
                                               Qt::MatchExactly | Qt::MatchCaseSensitive);
    return found.size() == 1 ? found.first() : QModelIndex();
}

bool selectContact(Form2 *list, const QString &name)
{
    const QModelIndex row = listedContact(list, name);
    if (!row.isValid())
        return false;
    // The click needs the row on screen, so scrolling comes before visualRect(), whose coordinates
    // are those of the viewport that receives the click.
    list->List1->scrollTo(row);
    QTest::mouseClick(list->List1->viewport(), Qt::LeftButton, {},
                      list->List1->visualRect(row).center());
    return list->selectedName() == name;
}

void listNoMachinePorts(Form2 *list)
{
    list->setPortSource([] { return QList<SerialDevices::Entry>{}; });
}

QWidget *visibleWindow(const char *objectName)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String(objectName) && window->isVisible())
            return window;
    }
    return nullptr;
}

XServer::~XServer()
{
    // The guard matters: kill() with -1, the value before a start, would signal every process this
    // user may signal. Waiting afterwards leaves no zombie.
    if (m_pid > 0) {
        ::kill(static_cast<pid_t>(m_pid), SIGTERM);
        ::waitpid(static_cast<pid_t>(m_pid), nullptr, 0);
    }
}

bool XServer::start()
{
    const QByteArray server = QFile::encodeName(QStandardPaths::findExecutable("Xvfb"));
    if (server.isEmpty())
        return false;
    // Xvfb writes its display number to this pipe once it takes connections.
    int ready[2];
    if (::pipe(ready) != 0)
        return false;
    ::fcntl(ready[0], F_SETFD, FD_CLOEXEC);  // only the writing end goes to the server
    std::string fd = std::to_string(ready[1]);
    // No display number is given, so the server picks a free one and reports it through the pipe.
    std::vector<std::string> args{
        server.toStdString(), "-displayfd", fd, "-nolisten", "tcp", "-screen", "0", "1280x1024x24"};
    std::vector<char *> argv;
    // These pointers lead into the strings of args, so args must be complete before this loop and
    // stay unchanged until the spawn.
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // The parent's copy of the writing end is closed right afterwards. If the server dies, the
    // read below then meets the end of the pipe instead of waiting out the deadline.
    const int spawned = ::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    ::close(ready[1]);
    if (spawned != 0) {
        ::close(ready[0]);
        return false;
    }
    // Kept before the wait, so that the destructor ends the server even when start() returns false
    // from here on.
    m_pid = pid;
    QByteArray number;
    const QDeadlineTimer deadline(kStartMs);
    // The newline shows that the number is whole: "1" might be the start of "12". "12" and a
    // newline give the display ":12".
    while (!number.endsWith('\n') && !deadline.hasExpired()) {
        pollfd wait{ready[0], POLLIN, 0};
        if (::poll(&wait, 1, static_cast<int>(deadline.remainingTime())) <= 0)
            break;
        char c = 0;
        if (::read(ready[0], &c, 1) != 1)
            break;
        number += c;
    }
    ::close(ready[0]);
    if (!number.endsWith('\n'))
        return false;
    m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    return true;
}

StandardErrorCapture::StandardErrorCapture()
{
    std::fflush(stderr);
    m_saved = ::dup(STDERR_FILENO);
    m_file = ::open(QFile::encodeName(m_folder.filePath("stderr")).constData(),
                    O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // Redirects only when both descriptors are there, since without the saved one there would be
    // no way back.
    if (m_saved >= 0 && m_file >= 0)
        ::dup2(m_file, STDERR_FILENO);
}

StandardErrorCapture::~StandardErrorCapture()
{
    // Flushed before the switch, so that buffered text still lands in the capture and not on the
    // restored standard error.
    std::fflush(stderr);
    if (m_saved >= 0) {
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    if (m_file >= 0)
        ::close(m_file);
}

QString StandardErrorCapture::text() const
{
    std::fflush(stderr);
    // Opened anew to have a read position of its own. m_file shares its position with standard
    // error, so reading through it would move where the next line is written.
    QFile file(m_folder.filePath("stderr"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Both are defined here, where SummoraProgram is a complete type. The header only declares it, and
// unique_ptr needs the full type to delete it.
ProgramFixture::ProgramFixture() = default;
ProgramFixture::~ProgramFixture() = default;

bool ProgramFixture::startProgram()
{
    m_program = std::make_unique<SummoraProgram>();
    if (!m_program->start())
        return false;
    m_list = m_program->listWindow();
    if (!m_list)
        return false;
    listNoMachinePorts(m_list);
    // As a user sees it: the splash follows once the list has been drawn.
    return QTest::qWaitFor([] { return shownWindow<frmSplash>() != nullptr; }, kStartMs);
}

void ProgramFixture::endProgram()
{
    // The list window belongs to the program, so the pointer is cleared before the program goes.
    // The data home goes last, because the program works on its files until it has ended.
    m_list = nullptr;
    m_program.reset();
    m_home.reset();
}

bool mustRunEverything()
{
    // Only the exact text "true" counts; CI=1 or no CI at all lets tests skip.
    return qgetenv("CI") == "true";
}
