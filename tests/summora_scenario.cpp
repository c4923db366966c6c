// SPDX-License-Identifier: GPL-3.0-or-later
// summora with a driver, for tst_program_end: it starts as app/main.cpp starts summora, opens a
// situation through the real widgets, prints "ready" once that is on screen, and then ends the
// program as a user would when a word arrives on its standard input:
//   exit   File/Exit
//   close  the list window's close box
// Signals need no word: the test sends them. Situations (NAME is a contact in the list):
//   list           the list window alone; "raised" is printed whenever a second start brings
//                  it forward, and on the next line the token that start handed on:
//                  "token XDG_ACTIVATION_TOKEN=[T] DESKTOP_STARTUP_ID=[S]"
//   call NAME      Page on NAME, the call running (waiting for the modem's OK)
//   edit NAME      the entry window holding NAME, which Edit took out of the contact file
//   config         the configuration window
//   help           the How To window
//   box            a modal message box (Edit with nothing selected)
//   fatal          the fatal start-up box (the test has removed a data file)
//   call-add NAME  Page on NAME with the entry window open for Add
//   call-box NAME  Page on NAME, the call failed (the modem answered BUSY) and its message box
//                  showing, which waits in a loop of its own inside the call's handling
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <QtTest>
#include <cstdio>
#include <functional>

#include "activation_token.h"
#include "dialer_window.h"
#include "display_platform.h"
#include "entry_window.h"
#include "list_window.h"
#include "program_arguments.h"
#include "summora_program.h"
#include "test_support.h"

namespace {

constexpr std::chrono::milliseconds kPollInterval{5};

bool modalBoxShown(const char *objectName)
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    return box && box->objectName() == QLatin1String(objectName) && box->isVisible();
}

void click(QWidget *widget, QPoint at = {})
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
}

class Driver : public QObject {
public:
    Driver(SummoraProgram &program, QStringList arguments)
        : m_program(program), m_arguments(std::move(arguments)), m_input(0, QSocketNotifier::Read)
    {
        connect(&m_input, &QSocketNotifier::activated, this, &Driver::readWord);
        m_poll.setInterval(kPollInterval);
        connect(&m_poll, &QTimer::timeout, this, [this] {
            if (!m_shown())
                return;
            m_poll.stop();
            std::puts("ready");
            std::fflush(stdout);
        });
    }

    // The fatal box shows during start(): watched for from before it, however it waits.
    void watchStart()
    {
        if (m_arguments.value(0) == QLatin1String("fatal"))
            waitUntil([] { return modalBoxShown("FatalErrorBox"); });
    }

    // Opens the situation once the program has started; returns at once or, for a box that
    // waits in a loop of its own, when the program ends. "ready" is printed from the event loop
    // as soon as the situation is on screen.
    bool open()
    {
        const QString situation = m_arguments.value(0);
        const QString name = m_arguments.value(1);
        Form2 *list = m_program.listWindow();
        if (situation == QLatin1String("fatal"))
            return true;
        if (!list)
            return false;
        listNoMachinePorts(list);
        if (situation == QLatin1String("list")) {
            connect(&m_program, &SummoraProgram::raised, this, [](const ActivationToken &token) {
                std::printf("raised\ntoken XDG_ACTIVATION_TOKEN=[%s] DESKTOP_STARTUP_ID=[%s]\n",
                            token.xdgActivation.constData(), token.startupId.constData());
                std::fflush(stdout);
            });
            waitUntil([list] { return list->isVisible(); });
        } else if (situation == QLatin1String("call") || situation == QLatin1String("call-add")) {
            if (!selectContact(list, name))
                return false;
            click(list->Command4);
            const bool add = situation == QLatin1String("call-add");
            if (add)
                click(list->Command1);
            waitUntil([list, add] {
                const bool calling = list->dialerWindow() && list->dialerWindow()->isVisible();
                return calling && (!add || visibleWindow("Form1"));
            });
        } else if (situation == QLatin1String("call-box")) {
            if (!selectContact(list, name))
                return false;
            waitUntil([] { return modalBoxShown("PageMessageBox"); });
            click(list->Command4);
        } else if (situation == QLatin1String("edit")) {
            if (!selectContact(list, name))
                return false;
            waitUntil([name] {
                auto *entry = qobject_cast<Form1 *>(visibleWindow("Form1"));
                return entry && entry->Text1->text() == name;
            });
            click(list->Command2);
        } else if (situation == QLatin1String("config")) {
            click(list->Command5);
            waitUntil([] { return visibleWindow("Form3") != nullptr; });
        } else if (situation == QLatin1String("help")) {
            list->mnuHowTo->trigger();
            waitUntil([] { return visibleWindow("Form6") != nullptr; });
        } else if (situation == QLatin1String("box")) {
            list->List1->clearSelection();
            waitUntil([] { return modalBoxShown("NoticeBox"); });
            click(list->Command2);  // the box waits in a loop of its own
        } else {
            return false;
        }
        return true;
    }

private:
    void waitUntil(std::function<bool()> shown)
    {
        m_shown = std::move(shown);
        m_poll.start();
    }

    void readWord()
    {
        char bytes[64];
        const ssize_t count = ::read(0, bytes, sizeof bytes);
        if (count <= 0) {
            m_input.setEnabled(false);
            return;
        }
        m_words += QByteArray(bytes, count);
        qsizetype end;
        while ((end = m_words.indexOf('\n')) >= 0) {
            const QByteArray word = m_words.left(end).trimmed();
            m_words.remove(0, end + 1);
            Form2 *list = m_program.listWindow();
            if (word == "exit" && list)
                list->mnuExit->trigger();
            else if (word == "close" && list)
                list->close();
            else
                std::fprintf(stderr, "summora_scenario: cannot do \"%s\" now\n", word.constData());
        }
    }

    SummoraProgram &m_program;
    const QStringList m_arguments;
    QSocketNotifier m_input;
    QByteArray m_words;
    QTimer m_poll;
    std::function<bool()> m_shown;
};

}  // namespace

int main(int argc, char *argv[])
{
    // As app/main.cpp, with the driver added.
    const ActivationToken launch = ActivationToken::fromEnvironment();
    DisplayPlatform::prepare();
    QApplication app(argc, argv);
    if (DisplayPlatform::finishChoosing() == DisplayPlatform::Outcome::OffscreenForLackOfADisplay) {
        std::fputs("summora_scenario: needs a display or QT_QPA_PLATFORM=offscreen\n", stderr);
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("Summora"));

    SummoraProgram program(launch);
    Driver driver(program, QCoreApplication::arguments().mid(1));
    driver.watchStart();
    QTimer::singleShot(0, &driver, [&driver] {
        if (!driver.open()) {
            std::fprintf(stderr, "summora_scenario: cannot open \"%s\"\n",
                         qUtf8Printable(QCoreApplication::arguments().mid(1).join(' ')));
            QCoreApplication::exit(ProgramArguments::kUsageStatus);
        }
    });
    return program.exec();
}
