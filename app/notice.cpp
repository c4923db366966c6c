// SPDX-License-Identifier: GPL-3.0-or-later
#include "notice.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "window_parts.h"

namespace Notice {

namespace {

// Gives the texts of this namespace their translation context, "Notice".
class Text {
    Q_DECLARE_TR_FUNCTIONS(Notice)
};

QString title()
{
    //: The title of the boxes that tell or ask the user something.
    return Text::tr("Notice");
}

}  // namespace

QMessageBox *inform(QWidget *parent, const QString &text)
{
    QMessageBox *box = WindowParts::messageBox(QMessageBox::Information, title(), text,
                                               QMessageBox::Ok, parent, "NoticeBox");
    box->show();
    return box;
}

void ask(QWidget *parent, const QString &text, std::function<void(bool yes)> answered)
{
    QMessageBox *box =
        WindowParts::messageBox(QMessageBox::NoIcon, title(), text,
                                QMessageBox::Yes | QMessageBox::No, parent, "NoticeBox");
    box->setDefaultButton(QMessageBox::Yes);
    QObject::connect(
        box, &QMessageBox::finished, box,
        [answered = std::move(answered)](int result) { answered(result == QMessageBox::Yes); });
    box->show();
}

}  // namespace Notice
