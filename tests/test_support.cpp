// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_support.h"

#include <signal.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "data_directory.h"
#include "list_window.h"
#include "messages.h"

DataHome::DataHome() : m_home(std::make_unique<QTemporaryDir>())
{
    qputenv("XDG_DATA_HOME", m_home->path().toUtf8());
    DataDirectory::createIfMissing();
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
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void DataHome::write(const QString &name, const QByteArray &bytes) const
{
    QFile f(file(name));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

std::shared_ptr<AnsweredBox> answerNextBox(QMessageBox::StandardButton button)
{
    auto answered = std::make_shared<AnsweredBox>();
    auto *timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answered, button] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        timer->stop();
        timer->deleteLater();
        answered->shown = true;
        answered->title = box->windowTitle();
        answered->text = box->text();
        answered->icon = box->icon();
        answered->buttons = box->standardButtons();
        if (box->defaultButton())
            answered->defaultButton = box->standardButton(box->defaultButton());
        if (QAbstractButton *b = box->button(button))
            b->click();
        else
            box->reject();
    });
    timer->start();
    return answered;
}

ReadyProcess::ReadyProcess(const QString &program, const QStringList &arguments,
                           const DataHome &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home.dir().section('/', 0, -2));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(program, arguments);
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
    const QDeadlineTimer deadline(kStartMs);
    for (;;) {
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

int signalNamed(const QString &name)
{
    if (name == QLatin1String("SIGTERM"))
        return SIGTERM;
    if (name == QLatin1String("SIGINT"))
        return SIGINT;
    if (name == QLatin1String("SIGHUP"))
        return SIGHUP;
    return 0;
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

ProgramRun runWithoutDisplay(const QString &program, const QString &dataHome,
                             const QStringList &arguments, int limitMs)
{
    QProcess process;
    process.setProcessEnvironment(withoutDisplay(dataHome));
    process.start(program, arguments);
    ProgramRun run;
    if (!process.waitForFinished(limitMs)) {
        process.kill();
        process.waitForFinished();
    } else if (process.exitStatus() == QProcess::NormalExit) {
        run.status = process.exitCode();
    }
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

bool selectContact(Form2 *list, const QString &name)
{
    const QList<QListWidgetItem *> items = list->List1->findItems(name, Qt::MatchExactly);
    if (items.size() != 1)
        return false;
    list->List1->scrollToItem(items.first());
    QTest::mouseClick(list->List1->viewport(), Qt::LeftButton, {},
                      list->List1->visualItemRect(items.first()).center());
    return list->selectedName() == name;
}

QWidget *visibleWindow(const char *objectName)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String(objectName) && window->isVisible())
            return window;
    }
    return nullptr;
}
