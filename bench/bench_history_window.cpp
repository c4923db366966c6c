// SPDX-License-Identifier: GPL-3.0-or-later
//
// How long the Page History window takes to show the page history that XDG_DATA_HOME holds: from
// the File menu's Page History to the end of the window's first drawing with its rows, the
// picture handed to the window system. bench_scale starts it on its own X server with a history
// of 1,000 records. Prints "median MS max MS" over the runs after a first one that warms the
// caches.
//
//   bench_history_window [--runs N]
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "list_window.h"
#include "page_history_window.h"
#include "page_log.h"
#include "summora_program.h"

namespace {

using Clock = std::chrono::steady_clock;

// Notes when the window has drawn its rows: at the end of the first update of the window (the
// drawing and its hand-over to the window system) in which its list was painted.
class FirstPicture : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_passing || m_shown)
            return false;
        if (event->type() == QEvent::Paint && watched == m_rows) {
            m_rowsPainted = true;
            return false;
        }
        if (event->type() == QEvent::UpdateRequest && watched == m_window) {
            m_passing = true;
            QCoreApplication::sendEvent(watched, event);
            m_passing = false;
            if (m_rowsPainted) {
                m_shown = Clock::now();
                QCoreApplication::exit();
            }
            return true;
        }
        return false;
    }

    void watch(QWidget *window, QWidget *rows)
    {
        m_window = window;
        m_rows = rows;
        m_rowsPainted = false;
        m_shown.reset();
        window->installEventFilter(this);
        rows->installEventFilter(this);
    }
    std::optional<Clock::time_point> shown() const { return m_shown; }

private:
    QWidget *m_window = nullptr;
    QWidget *m_rows = nullptr;
    bool m_passing = false;
    bool m_rowsPainted = false;
    std::optional<Clock::time_point> m_shown;
};

}  // namespace

int main(int argc, char *argv[])
{
    int runs = 11;
    if (argc == 3 && std::strcmp(argv[1], "--runs") == 0)
        runs = std::max(1, std::atoi(argv[2]));
    QApplication app(argc, argv);
    SummoraProgram program;
    if (!program.start())
        return 1;
    Form2 *list = program.listWindow();
    list->show();
    QApplication::processEvents();

    std::vector<double> times;
    for (int run = 0; run <= runs; ++run) {
        FirstPicture picture;
        const Clock::time_point start = Clock::now();
        list->mnuHistory->trigger();
        PageHistoryWindow *window = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *history = qobject_cast<PageHistoryWindow *>(w))
                window = history;
        }
        if (!window)
            return 1;
        picture.watch(window, window->Records->viewport());
        QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(); });
        QApplication::exec();
        if (!picture.shown())
            return 1;
        if (run > 0)
            times.push_back(
                std::chrono::duration<double, std::milli>(*picture.shown() - start).count());
        window->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    std::printf("median %.1f max %.1f records %d\n", times[times.size() / 2], times.back(),
                int(PageLog::read().records.size()));
    return 0;
}
