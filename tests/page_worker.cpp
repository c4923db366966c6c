// SPDX-License-Identifier: GPL-3.0-or-later
// Pages through a modem port again and again, as one of several alerts at once, for tst_page_call
// to start many of against one modem:
//   page_worker PORT ROUNDS
// Each round is one page call with short waits that waits for a port in use, as summora-notify
// does. Prints "ready" when the first call starts and one line for every call that did not page,
// saying why; the exit status is 0 when every call paged, else 1.
#include <QCoreApplication>
#include <cstdio>

#include "messages.h"
#include "modem_port.h"
#include "page_call.h"

using namespace std::chrono_literals;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: page_worker PORT ROUNDS\n", stderr);
        return 2;
    }
    const QString port = QString::fromLocal8Bit(argv[1]);
    const int rounds = QByteArray(argv[2]).toInt();
    ModemPort modem;
    // The port is waited for as long as the others may hold it; the waits are short, so that
    // the calls follow each other closely and take the port from each other often.
    PageCall call(modem, {.second = 1ms,
                          .finalWait = 2ms,
                          .replyLimit = 10s,
                          .portBusyLimit = 60s,
                          .portRetryInterval = 2ms});
    int done = 0;
    int failed = 0;
    QObject::connect(&call, &PageCall::finished, &app, [&](const PageResult &result) {
        if (result.outcome != PageResult::Outcome::Paged) {
            ++failed;
            std::printf("%s\n", qPrintable(Messages::pageResult(result, QStringLiteral("Joe"),
                                                                Messages::Program::Notify)
                                               .replace(u'\n', u' ')));
            std::fflush(stdout);
        }
        if (++done == rounds) {
            app.exit(failed == 0 ? 0 : 1);
            return;
        }
        QMetaObject::invokeMethod(
            &call,
            [&] {
                call.start({"Joe", "5551212", "9115569"}, {"0", port, "ATDT"});
            },
            Qt::QueuedConnection);
    });
    call.start({"Joe", "5551212", "9115569"}, {"0", port, "ATDT"});
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
