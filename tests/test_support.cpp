// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include "data_directory.h"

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
