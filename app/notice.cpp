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

void notWritten(QWidget *parent, const QString &whatFailed, const FileProblem &problem)
{
    inform(parent, QStringLiteral("%1: %2 Free some disk space or check the folder's "
                                  "permissions, then try again.")
                       .arg(whatFailed, problem.message()));
}

bool askYes(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, kTitle, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("NoticeBox"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace Notice
