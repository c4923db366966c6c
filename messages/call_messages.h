// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <chrono>

#include "dialling_rules.h"
#include "page_call.h"
#include "page_log.h"
#include "port_failure.h"
#include "records.h"
#include "serial_devices.h"
#include "wording.h"

// The modem port and the page call: what is dialled, why a value read cannot be used, why the
// port could not be opened, how a call ended and how the page history lists it, and
// summora-notify's outcomes without a call.
namespace Messages {

// "Dialing Joe Smith at 5551212."
QString diallingLine(const PageTarget &target);
// Why the page call cannot use a value it read.
QString unusableValue(const DiallingRules::Unusable &unusable);
// The second line under a port failure: why the port could not be opened.
QString portFailureReason(const PortFailure &failure);
// The text for a call that ended without paging, or an empty text for a page or a cancel.
// A port failure is the program's own sentence ("Comm Port 2 not available. …"), then the reason
// on a line of its own.
QString pageResult(const PageResult &result, const QString &name, Program program);
// The page history's reason for how a call ended: what the user was told of a failure, or, for
// a page whose line was lost after the message had gone out, a note saying so. shown is
// pageResult's wording of the same result, which the caller has already.
QString pageRecordReason(const PageResult &result, const QString &shown);
// A record's reason, from the reason kept as data, in this program's language: what the source
// (summora or summora-notify) told the user of the page to name.
QString recordedReason(const PageLog::Reason &reason, const QString &name, PageLog::Source source);

// How a page ended, as the Page History window lists it.
QString pageOutcome(PageLog::Outcome outcome);
// Which program paged: "Summora", or "Auto Notify" for summora-notify.
QString pageSource(PageLog::Source source);

// What a device of the Modem Port list is: its description and maker, and the device a stable
// link leads to now.
QString portEntryDescription(const SerialDevices::Entry &entry);

// --- summora-notify's outcomes without a page call.

QString nothingToPage();
QString cancelled();
// summora-notify for an alert (--alert) that was paged within its window: whom and when (the
// page history's time).
QString alreadyPaged(const QString &name, const QString &when);
// summora-notify for an alert that another request tried meanwhile, and did not page: when,
// and what that one was told.
QString notPagedByAnother(const QString &name, const QString &when, const QString &reason);
// summora-notify waited in the line for the modem port behind a page that did not end.
QString lineStalled(const QString &name, std::chrono::seconds waited);

}  // namespace Messages
