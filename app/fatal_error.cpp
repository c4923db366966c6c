// SPDX-License-Identifier: GPL-3.0-or-later
#include "fatal_error.h"

#include <QMessageBox>

#include "error_output.h"
#include "messages.h"
#include "window_parts.h"

namespace FatalError {

// Builds one text from the problem and sends it to standard error before any window exists, then
// puts it into a critical box that is shown without blocking. The caller must keep the returned
// pointer, because dropping it deletes the box.
std::unique_ptr<QMessageBox> report(const FileProblem &problem, QWidget *parent)
{
    const QString text = Messages::fileProblem(problem, Messages::Program::Summora);
    ErrorOutput::writeMessage(text);
    std::unique_ptr<QMessageBox> box(WindowParts::messageBox(
        QMessageBox::Critical, QStringLiteral("Summora"), Messages::fatalBoxText(text),
        QMessageBox::Ok, parent, "FatalErrorBox"));
    box->setAttribute(Qt::WA_DeleteOnClose, false);  // the caller owns it
    box->show();
    return box;
}

}  // namespace FatalError
