// SPDX-License-Identifier: GPL-3.0-or-later
#include "notice.h"

#include <QMessageBox>

#include "window_parts.h"

namespace Notice {

namespace {
const QString kTitle = QStringLiteral("Notice");
}

QMessageBox *inform(QWidget *parent, const QString &text)
{
    QMessageBox *box = WindowParts::messageBox(QMessageBox::Information, kTitle, text,
                                               QMessageBox::Ok, parent, "NoticeBox");
    box->show();
    return box;
}

void ask(QWidget *parent, const QString &text, std::function<void(bool yes)> answered)
{
    QMessageBox *box = WindowParts::messageBox(
        QMessageBox::NoIcon, kTitle, text, QMessageBox::Yes | QMessageBox::No, parent, "NoticeBox");
    box->setDefaultButton(QMessageBox::Yes);
    QObject::connect(
        box, &QMessageBox::finished, box,
        [answered = std::move(answered)](int result) { answered(result == QMessageBox::Yes); });
    box->show();
}

}  // namespace Notice
