// SPDX-License-Identifier: GPL-3.0-or-later
// summora native on a real Wayland compositor (sway on its headless backend, run by the test)
// with Qt's Wayland platform: its windows open and close as the compositor sees them, and a
// second start brings the first forward with the token a launcher hands it, as a launcher does
// it: the token asked of the compositor, the program started with it. What the compositor shows
// and focuses is asked of it (swaymsg), not of Qt.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>
#include <string>
#include <vector>

#include "config_window.h"
#include "dialer_window.h"
#include "entry_window.h"
#include "help_window.h"
#include "list_window.h"
#include "modem_sim_fixture.h"
#include "page_history_window.h"
#include "splash_window.h"
#include "summora_program.h"
#include "test_support.h"
#include "version.h"

extern char **environ;

namespace {

// CTest's code for a test that cannot run here.
constexpr int kSkipStatus = 77;
// How long a focus that is not to move is watched.
constexpr int kSettleMs = 1000;

// sway on its headless backend, in a runtime folder of its own, giving the focus to a window
// that asks for it with a valid token. It ends with this.
class Compositor {
public:
    Compositor() = default;
    Compositor(const Compositor &) = delete;
    Compositor &operator=(const Compositor &) = delete;
    ~Compositor()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    enum class Started { Running, NotInstalled, Failed, CannotRun };
    // Starts it and waits for its sockets; why it did not run is in why().
    Started start()
    {
        const QString sway = QStandardPaths::findExecutable(QStringLiteral("sway"));
        if (sway.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("swaymsg")).isEmpty()) {
            m_why = QStringLiteral("sway is not installed (scripts/test installs it)");
            return Started::NotInstalled;
        }
        const QString config = m_runtime.filePath(QStringLiteral("config"));
        if (!writeFile(config, "focus_on_window_activation focus\nxwayland disable\n"))
            return fail(QStringLiteral("cannot write its configuration"));
        std::vector<std::string> environment{"XDG_RUNTIME_DIR=" + m_runtime.path().toStdString(),
                                             "WLR_BACKENDS=headless", "WLR_RENDERER=pixman",
                                             "WLR_LIBINPUT_NO_DEVICES=1"};
        for (char **e = environ; *e; ++e) {
            const std::string_view variable = *e;
            if (!variable.starts_with("XDG_RUNTIME_DIR=") && !variable.starts_with("WAYLAND_") &&
                !variable.starts_with("DISPLAY=") && !variable.starts_with("WLR_") &&
                !variable.starts_with("SWAYSOCK="))
                environment.emplace_back(variable);
        }
        std::vector<std::string> arguments{sway.toStdString(), "--config", config.toStdString()};
        std::vector<char *> argv = pointers(arguments);
        std::vector<char *> envp = pointers(environment);
        const std::string log = m_runtime.filePath(QStringLiteral("sway.log")).toStdString();
        const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (logFd < 0)
            return fail(QStringLiteral("cannot write its log"));
        // Forked by hand, before the application's threads exist: sway is to end with the test
        // even when the test is killed (a time-out), and no spawn call can ask for that.
        const pid_t parent = ::getpid();
        m_pid = ::fork();
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent)
                ::_exit(1);
            ::dup2(logFd, STDERR_FILENO);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(logFd);
        if (m_pid < 0) {
            m_pid = -1;
            return fail(QStringLiteral("cannot start sway: %1").arg(qt_error_string(errno)));
        }

        const QDeadlineTimer deadline(kStartMs);
        while (!deadline.hasExpired()) {
            const QDir runtime(m_runtime.path());
            const QStringList displays =
                runtime.entryList({QStringLiteral("wayland-*")}, QDir::System)
                    .filter(QRegularExpression(QStringLiteral("^wayland-\\d+$")));
            const QStringList ipc = runtime.entryList({QStringLiteral("sway-ipc.*")}, QDir::System);
            if (!displays.isEmpty() && !ipc.isEmpty()) {
                m_display = runtime.filePath(displays.first());
                m_ipcSocket = runtime.filePath(ipc.first());
                return Started::Running;
            }
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                // Nothing the test can change: no headless backend on this system, or one
                // that refuses this user.
                m_why = QStringLiteral("sway cannot run here; it said:\n") + logTail();
                return Started::CannotRun;
            }
            QThread::msleep(20);
        }
        return fail(QStringLiteral("sway made no socket within %1 ms; it said:\n%2")
                        .arg(kStartMs)
                        .arg(logTail()));
    }

    QString why() const { return m_why; }
    QString display() const { return m_display; }  // the path of its Wayland socket
    QString runtimeDir() const { return m_runtime.path(); }
    QString ipcSocket() const { return m_ipcSocket; }

private:
    static std::vector<char *> pointers(std::vector<std::string> &strings)
    {
        std::vector<char *> result;
        for (std::string &s : strings)
            result.push_back(s.data());
        result.push_back(nullptr);
        return result;
    }

    Started fail(const QString &why)
    {
        m_why = why;
        return Started::Failed;
    }

    QString logTail() const
    {
        QFile log(m_runtime.filePath(QStringLiteral("sway.log")));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).right(2000);
    }

    QTemporaryDir m_runtime;  // 0700, as a runtime folder must be
    pid_t m_pid = -1;
    QString m_why;
    QString m_display;
    QString m_ipcSocket;
};

// A window as the compositor shows it.
struct View {
    qint64 pid = 0;
    QString title;
    QString appId;
    QString shell;
    bool focused = false;
};

void collectViews(const QJsonObject &node, QList<View> &views)
{
    // Windows are the nodes that belong to a process.
    if (node.contains(QLatin1String("pid"))) {
        views.append({node.value(QLatin1String("pid")).toInteger(),
                      node.value(QLatin1String("name")).toString(),
                      node.value(QLatin1String("app_id")).toString(),
                      node.value(QLatin1String("shell")).toString(),
                      node.value(QLatin1String("focused")).toBool()});
    }
    for (const char *children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue &child : node.value(QLatin1String(children)).toArray())
            collectViews(child.toObject(), views);
    }
}

}  // namespace

class TestOnWayland : public QObject, protected ProgramFixture {
    Q_OBJECT

public:
    explicit TestOnWayland(const Compositor &compositor) : m_compositor(compositor) {}

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        // Another program's window, to take the focus from summora's: summora itself, on a data
        // folder of its own, started as a user starts it.
        QVERIFY(m_otherHome.isValid());
        QProcessEnvironment environment = launchedEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_otherHome.path());
        m_other.setProcessEnvironment(environment);
        m_other.start(QStringLiteral(SUMMORA_PROGRAM), {});
        QVERIFY(m_other.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!viewsOf(m_other.processId()).isEmpty(), kStartMs);
    }

    void cleanupTestCase()
    {
        if (m_other.state() != QProcess::NotRunning) {
            m_other.terminate();
            m_other.waitForFinished(kHangMs);
        }
    }

    void init()
    {
        m_home = std::make_unique<DataHome>();
        m_home->writeAnnOnCall();
        QVERIFY(startProgram());
        QVERIFY(QTest::qWaitForWindowExposed(m_list));
        // The greeting that comes with the list goes, by its Continue button.
        QTest::mouseClick(shownWindow<frmSplash>()->Command1, Qt::LeftButton);
        QTRY_VERIFY(windowsOf<frmSplash>(false).isEmpty());  // gone for good, not only hidden
        QTRY_COMPARE(titlesOf(QCoreApplication::applicationPid()), QStringList{"Summora"});
    }

    void cleanup() { endProgram(); }

    // Qt's Wayland platform, not X11 through a compatibility layer, and the compositor knows
    // the windows as the desktop entry's program (its icon, its name in the dock).
    void runsNatively()
    {
        const QList<View> ours = viewsOf(QCoreApplication::applicationPid());
        QCOMPARE(ours.size(), 1);
        QCOMPARE(ours.first().shell, QStringLiteral("xdg_shell"));
        QCOMPARE(ours.first().appId, QStringLiteral(SUMMORA_APP_ID));
        // The program itself, left to choose its platform, chooses Wayland.
        const QList<View> other = viewsOf(m_other.processId());
        QVERIFY(!other.isEmpty());
        for (const View &view : other)
            QCOMPARE(view.shell, QStringLiteral("xdg_shell"));
    }

    // Each window opened by the real controls shows on the compositor and goes again when it
    // is closed by its own button.
    void everyWindowOpensAndCloses_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *window : {"Add", "Config", "entry's Help", "Config's Help", "How To",
                                   "About", "Page History", "Page", "a message box"})
            QTest::newRow(window) << window;
    }

    void everyWindowOpensAndCloses()
    {
        QFETCH(QString, window);
        ModemSimFixture modem;
        if (window == QLatin1String("Page")) {
            // A modem that never answers keeps the dialer window up until Cancel.
            QVERIFY(modem.start({"--silent"}));
            m_home->write("configure.dzr", configuration("1", modem.devicePath()));
        }
        const qint64 pid = QCoreApplication::applicationPid();
        const QStringList before = titlesOf(pid);
        QWidget *opened = open(window);
        QVERIFY2(opened, qPrintable(window + QStringLiteral(" opened no window")));
        QVERIFY(QTest::qWaitForWindowExposed(opened));
        // An untitled window (the greeting) goes by the program's name.
        const QString title = opened->windowTitle().isEmpty()
                                  ? QGuiApplication::applicationDisplayName()
                                  : opened->windowTitle();
        QTRY_COMPARE(titlesOf(pid).count(title), before.count(title) + 1);

        close(window, opened);
        QTRY_COMPARE(titlesOf(pid), before);
    }

    void aSecondStartBringsTheFirstForward_data()
    {
        QTest::addColumn<QString>("variable");  // where the launcher puts the token
        QTest::addColumn<bool>("forward");
        QTest::newRow("XDG_ACTIVATION_TOKEN") << "XDG_ACTIVATION_TOKEN" << true;
        QTest::newRow("DESKTOP_STARTUP_ID, as launchers on GLib before 2.76 hand it over")
            << "DESKTOP_STARTUP_ID" << true;
        // The menu's way: GTK's launcher reads the desktop entry, and asks for a token only for
        // a program whose entry says it takes one.
        QTest::newRow("its desktop entry, launched by gtk-launch") << "<desktop entry>" << false;
        // The compositor keeps the focus where it is for a window that asks without a token: the
        // rows above see the token at work, not a compositor that lets any window forward.
        QTest::newRow("no token") << QString() << false;
    }

    void aSecondStartBringsTheFirstForward()
    {
        QFETCH(QString, variable);
        QFETCH(bool, forward);
        const qint64 other = m_other.processId();
        QVERIFY(!sway({QStringLiteral("[pid=%1] focus").arg(other)}).isNull());
        QTRY_COMPARE(focusedView().pid, other);

        QProcessEnvironment token;
        if (variable == QLatin1String("<desktop entry>")) {
            // The launcher's token reaches the first. (The compositor then refuses it the focus:
            // it takes a token only from a program that has had input from the user, which a
            // launcher run by a test has not had.)
            QSignalSpy raised(m_program.get(), &SummoraProgram::raised);
            QVERIFY(launchThroughTheDesktopEntry());
            QTRY_COMPARE_WITH_TIMEOUT(raised.size(), 1, kStartMs);
            const auto handedOn = raised.at(0).at(0).value<ActivationToken>();
            QVERIFY2(!handedOn.isEmpty(), "the launcher handed summora no token");
            return;
        }
        if (!variable.isEmpty()) {
            const QByteArray asked = activationToken();
            QVERIFY(!asked.isEmpty());
            token.insert(variable, QString::fromUtf8(asked));
        }
        QSignalSpy raised(m_program.get(), &SummoraProgram::raised);
        QProcess second;
        // The data home is this process's, the first's.
        second.setProcessEnvironment(launchedEnvironment(token));
        second.start(QStringLiteral(SUMMORA_PROGRAM), {});
        // The first answers from this process's event loop.
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, kStartMs);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QVERIFY2(second.exitCode() == 0, second.readAllStandardError().constData());
        QCOMPARE(raised.size(), 1);

        if (forward) {
            QTRY_COMPARE_WITH_TIMEOUT(focusedView().pid, QCoreApplication::applicationPid(),
                                      kHangMs);
            QCOMPARE(focusedView().title, m_list->windowTitle());
        } else {
            QTest::qWait(kSettleMs);
            QCOMPARE(focusedView().pid, other);
        }
    }

private:
    // Starts summora as the desktop's menu does: GTK's launcher, given the shipped desktop entry
    // with the built program in its Exec line. The launcher ends once it has started summora.
    bool launchThroughTheDesktopEntry()
    {
        QFile shipped(QStringLiteral(SUMMORA_DESKTOP_ENTRY));
        if (!shipped.open(QIODevice::ReadOnly))
            return false;
        QByteArray entry = shipped.readAll();
        entry.replace("\nExec=summora\n", "\nExec=" + QByteArray(SUMMORA_PROGRAM) + '\n');
        const QString applications = m_entries.filePath(QStringLiteral("applications"));
        const QString name = QFileInfo(shipped).fileName();
        if (!QDir().mkpath(applications) || !writeFile(applications + u'/' + name, entry))
            return false;
        QProcessEnvironment environment = launchedEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), m_entries.path());
        QProcess launcher;
        launcher.setProcessEnvironment(environment);
        launcher.start(QStringLiteral("gtk-launch"), {name.chopped(8)});
        if (!launcher.waitForFinished(kHangMs) || launcher.exitStatus() != QProcess::NormalExit ||
            launcher.exitCode() != 0) {
            qWarning("gtk-launch (scripts/test installs it with libgtk-3-bin): %s%s",
                     qPrintable(launcher.errorString()), launcher.readAll().constData());
            return false;
        }
        return true;
    }

    // What a launcher asks of the compositor before it starts a program.
    QByteArray activationToken() const
    {
        QProcess client;
        client.start(QStringLiteral(ACTIVATION_TOKEN), {QStringLiteral(SUMMORA_APP_ID)});
        if (!client.waitForFinished(kHangMs) || client.exitCode() != 0) {
            qWarning("%s", client.readAllStandardError().constData());
            return {};
        }
        return client.readAllStandardOutput().trimmed();
    }

    // swaymsg with these arguments; its answer, or a null text when it failed.
    QByteArray sway(const QStringList &arguments) const
    {
        QProcess message;
        message.start(
            QStringLiteral("swaymsg"),
            QStringList{QStringLiteral("--socket"), m_compositor.ipcSocket()} + arguments);
        if (!message.waitForFinished(kHangMs) || message.exitCode() != 0) {
            qWarning("swaymsg %s: %s", qPrintable(arguments.join(' ')),
                     message.readAll().constData());
            return {};
        }
        return message.readAllStandardOutput();
    }

    QList<View> views() const
    {
        QList<View> found;
        collectViews(
            QJsonDocument::fromJson(sway({QStringLiteral("-t"), QStringLiteral("get_tree")}))
                .object(),
            found);
        return found;
    }

    QList<View> viewsOf(qint64 pid) const
    {
        QList<View> found;
        for (const View &view : views()) {
            if (view.pid == pid)
                found.append(view);
        }
        return found;
    }

    QStringList titlesOf(qint64 pid) const
    {
        QStringList titles;
        for (const View &view : viewsOf(pid))
            titles.append(view.title);
        titles.sort();
        return titles;
    }

    // The window that has the focus; an empty View (pid 0) when none has.
    View focusedView() const
    {
        for (const View &view : views()) {
            if (view.focused)
                return view;
        }
        return {};
    }

    static void click(QWidget *button) { QTest::mouseClick(button, Qt::LeftButton); }

    template <typename Window>
    static Window *shownAfter(QWidget *button)
    {
        click(button);
        return shownWindow<Window>();
    }

    // Opens the window by its real controls; the window, or null.
    QWidget *open(const QString &window)
    {
        if (window == QLatin1String("Add"))
            return shownAfter<Form1>(m_list->Command1);
        if (window == QLatin1String("Config"))
            return shownAfter<Form3>(m_list->Command5);
        if (window == QLatin1String("entry's Help")) {
            Form1 *entry = shownAfter<Form1>(m_list->Command1);
            return entry ? shownAfter<Form4>(entry->Command3) : nullptr;
        }
        if (window == QLatin1String("Config's Help")) {
            Form3 *config = shownAfter<Form3>(m_list->Command5);
            return config ? shownAfter<Form5>(config->Command3) : nullptr;
        }
        if (window == QLatin1String("How To")) {
            m_list->mnuHowTo->trigger();
            return shownWindow<Form6>();
        }
        if (window == QLatin1String("About")) {
            m_list->mnuAbout->trigger();
            return shownWindow<frmSplash>();
        }
        if (window == QLatin1String("Page History")) {
            m_list->mnuHistory->trigger();
            return shownWindow<PageHistoryWindow>();
        }
        if (window == QLatin1String("Page")) {
            if (!selectContact(m_list, QStringLiteral("Ann")))
                return nullptr;
            click(m_list->Command4);
            return m_list->dialerWindow();
        }
        if (window == QLatin1String("a message box")) {
            m_list->List1->clearSelection();
            click(m_list->Command2);  // Edit, with nothing selected
            return shownWindow<QMessageBox>();
        }
        return nullptr;
    }

    // Closes it by its own button, and the window it was opened from.
    static void close(const QString &window, QWidget *opened)
    {
        if (window == QLatin1String("Add")) {
            click(static_cast<Form1 *>(opened)->Command2);
        } else if (window == QLatin1String("Config")) {
            click(static_cast<Form3 *>(opened)->Command2);
        } else if (window == QLatin1String("entry's Help")) {
            click(static_cast<Form4 *>(opened)->Command1);
            click(shownWindow<Form1>()->Command2);
        } else if (window == QLatin1String("Config's Help")) {
            click(static_cast<Form5 *>(opened)->Command1);
            click(shownWindow<Form3>()->Command2);
        } else if (window == QLatin1String("How To")) {
            click(static_cast<Form6 *>(opened)->Command1);
        } else if (window == QLatin1String("About")) {
            click(static_cast<frmSplash *>(opened)->Command1);
        } else if (window == QLatin1String("Page History")) {
            click(static_cast<PageHistoryWindow *>(opened)->CloseButton);
        } else if (window == QLatin1String("Page")) {
            click(static_cast<Form7 *>(opened)->CancelButton);
        } else if (window == QLatin1String("a message box")) {
            auto *box = static_cast<QMessageBox *>(opened);
            click(box->button(QMessageBox::Ok));
        }
    }

    const Compositor &m_compositor;
    QTemporaryDir m_otherHome;
    QTemporaryDir m_entries;  // XDG_DATA_DIRS for the launcher: applications/ with the entry
    QProcess m_other;
};

// The compositor comes first: the application connects to it as it is made.
int main(int argc, char *argv[])
{
    Compositor compositor;
    switch (compositor.start()) {
        case Compositor::Started::Running:
            break;
        case Compositor::Started::CannotRun:
            // CI runs every test: there it must run.
            if (mustRunEverything()) {
                std::fprintf(stderr, "tst_on_wayland: %s, which CI must allow\n",
                             qPrintable(compositor.why()));
                return 1;
            }
            std::fprintf(stderr, "tst_on_wayland: skipped: %s\n", qPrintable(compositor.why()));
            return kSkipStatus;
        case Compositor::Started::NotInstalled:
        case Compositor::Started::Failed:
            std::fprintf(stderr, "tst_on_wayland: %s\n", qPrintable(compositor.why()));
            return 1;
    }
    qputenv("XDG_RUNTIME_DIR", compositor.runtimeDir().toUtf8());
    qputenv("WAYLAND_DISPLAY", compositor.display().toUtf8());
    qputenv("QT_QPA_PLATFORM", "wayland");
    qunsetenv("DISPLAY");
    QApplication app(argc, argv);
    TestOnWayland test(compositor);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_on_wayland.moc"
