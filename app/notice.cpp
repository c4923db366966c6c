// SPDX-License-Identifier: GPL-3.0-or-later
#include "notice.h"

#include <QMessageBox>

namespace Notice {

namespace {
const QString kTitle = QStringLiteral("Notice");
}

void inform(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Information, kTitle, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("NoticeBox"));
    box.exec();
}

void show(QWidget *parent, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Information, kTitle, text, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("NoticeBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

bool askYes(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, kTitle, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("NoticeBox"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace Notice
