#include <QApplication>
#include <cstdio>

#include "display_platform.h"
#include "summora_program.h"

namespace {

struct HeldMessage {
    QtMsgType type;
    QString text;
};
QList<HeldMessage> g_held;

// While the platform is chosen, Qt's messages are held back: without a display they are
// replaced by the one line below, with one they are passed on.
void holdMessage(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    g_held.append({type, text});
}

}  // namespace

int main(int argc, char *argv[])
{
    const bool fallback = DisplayPlatform::chooseWithFallback();
    const QtMessageHandler defaultHandler = qInstallMessageHandler(holdMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(defaultHandler);
    const bool noDisplay = DisplayPlatform::usingOffscreenFallback(fallback);
    for (const HeldMessage &m : std::as_const(g_held)) {
        if (!noDisplay)
            defaultHandler(m.type, QMessageLogContext(), m.text);
    }
    if (noDisplay) {
        std::fputs("summora: needs a graphical display; start it from a desktop session "
                   "(DISPLAY or WAYLAND_DISPLAY must name a running display)\n",
                   stderr);
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("Summora"));

    SummoraProgram program;
    if (!program.start())
        return program.exitStatus();
    const int status = app.exec();
    return program.exitStatus() != 0 ? program.exitStatus() : status;
}
