// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// What makes two of Alertmanager's notifications the same alert: its group's key and, of the
// group's alerts that fire, each one's fingerprint and the moment it started firing. A retry of
// a notification, the same notification from the second Alertmanager of a pair, or one sent
// again before the page of the first ended carry the same identity; an alert that starts firing
// again later, or that joins the group, makes another.
namespace AlertIdentity {

// The identity of the notification whose JSON payload (as Alertmanager's webhook notifier
// posts it) is given, as 64 hexadecimal digits (a SHA-256 of what identifies it). None when the
// payload is no such notification: not a JSON object, or without a group key.
std::optional<QString> ofPayload(const QByteArray &payload);

}  // namespace AlertIdentity
