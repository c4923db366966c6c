#include "fatal_error.h"

#include <QMessageBox>
#include <cstdio>

namespace FatalError {

void report(const FileProblem &problem, QWidget *parent)
{
    const QString text = problem.message();
    std::fprintf(stderr, "summora: %s\n", qUtf8Printable(text));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Summora"),
                    text + QStringLiteral("\n\nSummora will now close."), QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("FatalErrorBox"));
    box.exec();
}

}  // namespace FatalError
