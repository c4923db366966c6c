#include <QApplication>
#include <QTimer>
#include <memory>

#include "display_platform.h"
#include "notify_program.h"
#include "termination_signals.h"
#include "window_parts.h"

namespace {

bool noDisplayNamed()
{
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
           qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char *argv[])
{
    // Started by cron, a mail filter or a service, there is usually no display at all: then no
    // window system is loaded. A display that is named but cannot be reached falls back to the
    // offscreen platform. Either way every message goes to standard error.
    std::unique_ptr<QCoreApplication> app;
    bool withWindow = false;
    if (noDisplayNamed()) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    } else {
        DisplayPlatform::prepare();
        app = std::make_unique<QApplication>(argc, argv);
        DisplayPlatform::fellBackToOffscreen();
        withWindow = DisplayPlatform::hasVisibleDisplay();
        WindowParts::setUpApplication();
    }
    QCoreApplication::setApplicationName(QStringLiteral("summora-notify"));

    NotifyProgram program(withWindow);
    int status = NotifyProgram::kPageFailed;
    QObject::connect(&program, &NotifyProgram::finished, app.get(), [&status](int s) {
        status = s;
        QCoreApplication::exit(s);
    });
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &program,
                     &NotifyProgram::cancel);
    QTimer::singleShot(0, &program, &NotifyProgram::start);
    app->exec();
    return status;
}
