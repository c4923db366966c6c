// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small fixtures shared by the tests: a private data directory, and answering message boxes.
#include <QApplication>
#include <QByteArray>
#include <QMessageBox>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

#include "records.h"

// A fresh data home for one test: XDG_DATA_HOME points at a temporary folder, and the data
// directory is set up as on first run.
class DataHome {
public:
    DataHome();
    // Two contacts, Ann marked for Auto Notify, and the primary file in step with them.
    void writeAnnOnCall() const;
    QString dir() const;  // the summdat folder
    QString file(const QString &name) const;
    QByteArray read(const QString &name) const;  // "<missing>" when the file does not exist
    void write(const QString &name, const QByteArray &bytes) const;

private:
    std::unique_ptr<QTemporaryDir> m_home;
};

// What a message box showed, and which button answered it.
struct AnsweredBox {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bool selectable = false;  // its text can be selected with the mouse, and copied
    QString seen;             // its text as a person sees it (see seenText())
};

// The configuration file (configure.dzr) as summora writes it: the pager delay in seconds, the
// modem port and the dial command.
QByteArray configuration(const QByteArray &delay, const QString &port,
                         const QByteArray &init = "ATDT");

// Writes a file whole, as a person or another program leaves it; false when it cannot.
bool writeFile(const QString &path, const QByteArray &bytes);

// Leaves beside a data file what a program that died while replacing it leaves: its temporary
// file, no longer held. Its path; empty when it could not be made.
QString leaveReplaceLeftover(const QString &path);

class QLabel;
// A label's text as a person sees it: its text when shown as written, else what the markup
// leaves of it ("<i>Ann</i>" set in italics is "Ann").
QString seenText(const QLabel *label);
// The same for a tooltip, which is shown as markup whenever it looks like markup.
QString seenToolTip(const QString &toolTip);

// Arranges for the next modal message box to be answered with the given button; the returned
// record is filled in when it has been. whileShown, if given, runs while the box is on show,
// before it is answered.
std::shared_ptr<AnsweredBox> answerNextBox(QMessageBox::StandardButton button,
                                           std::function<void()> whileShown = {});

// Long enough to tell a program that is only slow from one that never answers or ends.
constexpr int kHangMs = 5000;
constexpr int kStartMs = 10000;

// A program of the tests run with its own data home, offscreen, without a launcher's token, that
// says "ready" on standard output once its work is under way. It is killed if still running when
// this goes.
class ReadyProcess {
public:
    // extra is added to the environment (a fault to inject, a token, say).
    ReadyProcess(const QString &program, const QStringList &arguments, const DataHome &home,
                 const QProcessEnvironment &extra = {});
    ~ReadyProcess();

    // Reads lines until one says word; false when the program ends or kStartMs passes first.
    bool waitForLine(const QByteArray &word);
    bool waitForReady() { return waitForLine("ready"); }

    // Ends it by a signal ("SIGTERM", "SIGINT", "SIGHUP") or by a word on its standard input,
    // and waits for it to be gone. The time taken from the trigger to the end, or -1 when it did
    // not end by itself within kHangMs.
    qint64 endBy(const QString &way);

    QString errors() { return QString::fromUtf8(process.readAllStandardError()); }

    QProcess process;
};

// What a program under test meets on a disk or in a lock that misbehaves, injected into it
// (tests/fault_injection.cpp): fsync() slowed by fsyncMs, flock() of the file named lockFile
// failing with lockError, a flock() that waits starting its wait lockLateMs late (whatever
// signal comes meanwhile), timer_settime() failing with timerError, pwrite() into the file named
// writeFile with writeError, accept4() with acceptError while the file acceptFailsWhile exists,
// and the first file named removed taken away right after it is written.
struct Faults {
    int fsyncMs = 0;
    QString lockFile = {};
    int lockError = 0;
    QString writeFile = {};
    int writeError = 0;
    QString acceptFailsWhile = {};
    int acceptError = 0;
    QString removed = {};
    int lockLateMs = 0;
    int timerError = 0;
};
// The variables that inject them, added to env.
QProcessEnvironment withFaults(QProcessEnvironment env, const Faults &faults);

// The system's environment for a program started as cron or a mail filter starts it: no display,
// no platform chosen, standard error not the journal; XDG_DATA_HOME is dataHome.
QProcessEnvironment withoutDisplay(const QString &dataHome);

// The environment of a program a launcher starts from the desktop: this process's (its display,
// its data home), no platform chosen, and no launcher's token but those in tokens.
QProcessEnvironment launchedEnvironment(const QProcessEnvironment &tokens = {});

// A program run to its end: its exit status (-1 when it did not end by itself within limitMs, or
// crashed) and what it wrote on standard output and standard error.
struct ProgramRun {
    int status = -1;
    QString output;
    QString errors;
};
// With this environment and nothing on its standard input.
ProgramRun runToEnd(const QString &program, const QStringList &arguments,
                    const QProcessEnvironment &environment, int limitMs = kStartMs);
// Without a display (withoutDisplay()).
ProgramRun runWithoutDisplay(const QString &program, const QString &dataHome,
                             const QStringList &arguments = {}, int limitMs = kStartMs);

// File systems of the test's own, mounted where it says, and unmounted when this goes. The
// first one moves this process, and the programs it starts from then on, into a mount namespace
// of its own, so that nothing it mounts outlives it or shows to the rest of the machine.
class Mounts {
public:
    Mounts() = default;
    Mounts(const Mounts &) = delete;
    Mounts &operator=(const Mounts &) = delete;
    ~Mounts();
    // Runs mount with these arguments, the last being where; false, with the reason in
    // reason(), where this machine cannot (mounting takes root, a loop device, the file
    // system's tools).
    bool mount(const QStringList &arguments);
    // Runs a command that prepares one (mkfs.btrfs, say), with the same reasons.
    bool run(const QStringList &command);
    // A folder mounted over itself read-only, as it holds now.
    bool mountReadOnly(const QString &folder);
    QString reason() const { return m_reason; }

private:
    QStringList m_points;
    QString m_reason;
};

class Form2;
class QModelIndex;
class QWidget;
// The names the list window's list shows, from the top.
QStringList listedNames(const Form2 *list);
// The row of the list window's list that shows exactly that name; invalid when the name is not
// there once.
QModelIndex listedContact(const Form2 *list, const QString &name);
// Clicks the name in the list window's list, as a user selects it; false when it is not there
// once, or did not become the selection.
bool selectContact(Form2 *list, const QString &name);
// The list window's configuration window lists no serial device of the machine after the
// numbered ports: a test must not have the system probe the machine's legacy serial ports.
void listNoMachinePorts(Form2 *list);
// The visible top-level window of that object name, or null.
QWidget *visibleWindow(const char *objectName);
// The top-level windows of that class, all of them or the visible ones only.
template <typename Window>
QList<Window *> windowsOf(bool visibleOnly = true)
{
    QList<Window *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(widget);
            window && (!visibleOnly || window->isVisible()))
            found.append(window);
    }
    return found;
}
// The first visible top-level window of that class, or null.
template <typename Window>
Window *shownWindow()
{
    return windowsOf<Window>().value(0, nullptr);
}
// Whether a message box's text can be selected with the mouse, and so copied.
bool textSelectable(const QMessageBox *box);

// The number of the signal SIGTERM, SIGINT or SIGHUP is named by; 0 for any other name.
int signalNamed(const QString &name);

// A file problem as summora words it, or an empty text when there is none: for test failures.
QString describe(const std::optional<FileProblem> &problem);

// CI (CI=true, as .ci/run runs the tests) runs every test: there, what a test needs of the
// machine (root, a tool, a mount) is installed or given, and a test that cannot have it fails.
// Elsewhere it skips, saying why.
bool mustRunEverything();
#define SUMMORA_SKIP_UNLESS_CI(why)          \
    do {                                     \
        if (mustRunEverything())             \
            QFAIL(qPrintable(QString(why))); \
        QSKIP(qPrintable(QString(why)));     \
    } while (false)

// A page history of that many records of pages that went out, named "<namePrefix> 0" onwards,
// oldest first, as the programs write them.
QByteArray pageHistory(int records, const QString &namePrefix);

// An X server of the test's own (Xvfb), for what must run on a real one. It needs no event loop,
// so that a test can start it before its application exists. It ends with this.
class XServer {
public:
    XServer() = default;
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;
    ~XServer();
    // False when Xvfb is not installed (scripts/test installs it) or did not come up.
    bool start();
    QString display() const { return m_display; }  // ":N"

private:
    qint64 m_pid = -1;
    QString m_display;
};

// What this process writes to standard error while this lives (summora writes its lines there).
class StandardErrorCapture {
public:
    StandardErrorCapture();
    StandardErrorCapture(const StandardErrorCapture &) = delete;
    StandardErrorCapture &operator=(const StandardErrorCapture &) = delete;
    ~StandardErrorCapture();
    QString text() const;

private:
    QTemporaryDir m_folder;
    int m_saved = -1;
    int m_file = -1;
};

class SummoraProgram;
// What the window tests share: a data home of the test's own, and summora running in the test's
// process on it, as a user starts it.
class ProgramFixture {
protected:
    ProgramFixture();
    ~ProgramFixture();
    // summora started on the data home as the test has left it, up to its splash; false when it
    // did not start.
    bool startProgram();
    // summora ended, then the data home removed.
    void endProgram();

    std::unique_ptr<DataHome> m_home;
    std::unique_ptr<SummoraProgram> m_program;
    Form2 *m_list = nullptr;  // the list window, once started
};
