// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "error_output.h"
#include "messages.h"
#include "notify_program.h"
#include "notify_ui.h"
#include "program_arguments.h"
#include "termination_signals.h"
#include "translations.h"

namespace {

using CreateApplication = QCoreApplication *(*)(int *, char **, bool *);
using CreateWindow = NotifyUi *(*)();

bool noDisplayNamed()
{
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
           qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The window module sits beside the program in the build tree, and in the library folder once
// installed.
QString findWindowModule()
{
    const QString here = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    for (const QString &dir : {here, here + QStringLiteral("/" SUMMORA_MODULE_DIR)}) {
        const QString path = dir + QStringLiteral("/summora-notify-window.so");
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

}  // namespace

int main(int argc, char *argv[])
{
    // A caller that closed its end of standard error still gets the page, its record and status.
    ErrorOutput::outliveClosedReader();
    // Qt sees the program's name only: a contact named "-reverse" is a name, not Qt's option.
    int qtArgc = 1;
    // Before anything is read or loaded: --help and --version page nobody.
    const ProgramArguments arguments =
        ProgramArguments::parse(argc, argv, ProgramArguments::Program::Notify);
    if (arguments.action != ProgramArguments::Action::Run)
        return Messages::answerCommandLine(argc, argv, ProgramArguments::Program::Notify);
    ErrorOutput::setProgramName("summora-notify");
    ErrorOutput::routeQtMessages();

    // Started by cron, a mail filter or a service, there is usually no display at all, and then
    // no window system is loaded. With a display named, the window module is.
    std::unique_ptr<QCoreApplication> app;
    QString withoutWindow;  // why the window module could not be loaded
    std::unique_ptr<NotifyUi> window;
    CreateWindow createWindow = nullptr;
    bool hasDisplay = false;
    if (!noDisplayNamed()) {
        QLibrary module(findWindowModule());
        const auto createApplication = reinterpret_cast<CreateApplication>(
            module.resolve("summora_notify_create_application"));
        createWindow =
            reinterpret_cast<CreateWindow>(module.resolve("summora_notify_create_window"));
        if (createApplication && createWindow)
            app.reset(createApplication(&qtArgc, argv, &hasDisplay));
        else
            withoutWindow = module.errorString();
    }
    if (!app)
        app = std::make_unique<QCoreApplication>(qtArgc, argv);
    // In the user's language, with a display or without; before the window is made, whose
    // buttons take their captions as they are made.
    Translations::install();
    if (hasDisplay)
        window.reset(createWindow());
    if (!withoutWindow.isNull())
        ErrorOutput::writeLine(Messages::withoutWindow(withoutWindow));
    QCoreApplication::setApplicationName(QStringLiteral("summora-notify"));

    int status = NotifyProgram::kPageFailed;
    {
        NotifyProgram program(window.get());
        program.setRequest({.contact = arguments.contact,
                            .message = arguments.message,
                            .alert = arguments.alert,
                            .alertWindow = arguments.alertWindow});
        QObject::connect(&program, &NotifyProgram::finished, app.get(), [&status](int s) {
            status = s;
            QCoreApplication::exit(s);
        });
        // A signal ends the program at once, whatever it is doing; a call is hung up first.
        TerminationSignals termination;
        QObject::connect(&termination, &TerminationSignals::terminationRequested, &program,
                         &NotifyProgram::cancel);
        QTimer::singleShot(0, &program, &NotifyProgram::start);
        app->exec();
    }
    window.reset();
    return status;
}
