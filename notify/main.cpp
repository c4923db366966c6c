#include <QApplication>
#include <QTimer>

#include "display_platform.h"
#include "notify_program.h"
#include "termination_signals.h"
#include "window_parts.h"

int main(int argc, char *argv[])
{
    DisplayPlatform::prepare();
    QApplication app(argc, argv);
    DisplayPlatform::fellBackToOffscreen();
    QApplication::setApplicationName(QStringLiteral("summora-notify"));
    WindowParts::setUpApplication();

    // Without a display there is no window and no message box; everything goes to stderr.
    NotifyProgram program(DisplayPlatform::hasVisibleDisplay());
    int status = NotifyProgram::kPageFailed;
    QObject::connect(&program, &NotifyProgram::finished, &app, [&status](int s) {
        status = s;
        QCoreApplication::exit(s);
    });
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &program,
                     &NotifyProgram::cancel);
    QTimer::singleShot(0, &program, &NotifyProgram::start);
    app.exec();
    return status;
}
