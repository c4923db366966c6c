// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_support.h"

#include <signal.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include "data_directory.h"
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
