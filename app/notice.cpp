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

bool askYes(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, kTitle, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("NoticeBox"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace Notice
