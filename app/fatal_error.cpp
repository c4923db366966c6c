// SPDX-License-Identifier: GPL-3.0-or-later
#include "fatal_error.h"

#include <QMessageBox>
#include <cstdio>

#include "messages.h"

namespace FatalError {

std::unique_ptr<QMessageBox> report(const FileProblem &problem, QWidget *parent)
{
    const QString text = Messages::fileProblem(problem, Messages::Program::Summora);
    std::fprintf(stderr, "summora: %s\n", qUtf8Printable(text));
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, QStringLiteral("Summora"),
                                             Messages::fatalBoxText(text), QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("FatalErrorBox"));
    box->setWindowModality(Qt::ApplicationModal);
    box->open();
    return box;
}

}  // namespace FatalError
