// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <pthread.h>

#include <QString>
#include <atomic>
#include <chrono>
#include <optional>

#include "records.h"

// The line of summora-notify's pages that wait for the modem port of one data folder, in the
// order they came. Each page holds a ticket, a file it keeps locked for as long as it lives;
// the line's file (pagequeue.dzr) names the last ticket, which the next to come waits behind,
// and the ticket whose page has the port. A page waits, blocked in the kernel, until the one
// before it has left the line or has ended (the kernel lets go of a dead program's lock), so
// that the port goes to each in turn and nobody polls for it. A ticket is named as the data
// files' temporary files are: one that a crash left behind is removed at summora's next start.
//
// The waits block the thread that calls them; stop, set from another thread together with
// interrupt(), ends them at once.
class PageQueue {
public:
    PageQueue() = default;
    PageQueue(const PageQueue &) = delete;
    PageQueue &operator=(const PageQueue &) = delete;
    // Leaves the line.
    ~PageQueue();

    // Joins the line as its last, for the alert of that identity (none: empty), so that another
    // request for the same alert can wait for this one. The problem when the line cannot be
    // joined (a data folder that cannot be written): the page then waits for the port alone.
    std::optional<FileProblem> join(const QString &alert);

    enum class Wait {
        Turn,     // the page before it has left or ended: the port is this one's
        Stalled,  // the page that has the port has had it for longer than the limit
        Stopped,  // stop was set
    };
    // Waits for this page's turn. A page that has the port for longer than stallLimit (stopped,
    // or hung) is not waited for any longer.
    Wait waitForTurn(std::chrono::milliseconds stallLimit, const std::atomic<bool> &stop);
    // Done with the port: the next page's turn. Harmless when not in the line.
    void leave();

    // Waits, by the same rules, until a page in the line for the same alert (another request of
    // the alert being paged or waiting its turn) has left the line or ended. Turn at once, and
    // waited false, when there is none.
    static Wait waitForAlert(const QString &alert, std::chrono::milliseconds stallLimit,
                             const std::atomic<bool> &stop, bool &waited);

    // Ends a wait of the thread at once, once its stop is set.
    static void interrupt(pthread_t thread);

private:
    // Notes that the page of this ticket has the port from now on.
    void takeTheHead();

    QString m_ticket;       // this page's ticket, a file of the data folder; empty: not in line
    int m_ticketFd = -1;    // open and locked while in line
    QString m_predecessor;  // the ticket of the page before, when there was one
};
