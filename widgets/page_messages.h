// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "page_call.h"
#include "port_failure.h"

// What both programs tell the user when a page call did not page, composed from the call's
// typed result. It needs no window system: summora-notify writes the same texts to standard
// error when there is no display.
namespace PageMessages {

// The second line under a port failure: why the port could not be opened.
QString portFailureReason(const PortFailure &failure);

// The text for a call that ended without paging, or an empty text for a page or a cancel.
// A port failure reads "Comm Port " + the port + portFailureTail, then the reason on a line of
// its own; each program has its own advice in portFailureTail.
QString describe(const PageResult &result, const QString &name, const QString &portFailureTail);

}  // namespace PageMessages
