// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "dialling_rules.h"
#include "wording.h"

// summora's notices about its contacts and what is typed into its windows.
namespace Messages {

QString nothingSelectedToEdit();
QString nothingSelectedToPage();
QString beingEdited(const QString &name);
QString requiredFieldsQuestion();
QString primaryConflict(const QString &primaryName, const QString &name);
// A contact put back without its Auto Notify mark, as another contact is the primary one.
QString putBackWithoutMark(const QString &primaryName, const QString &name);
// At start: a contact that a crash left out of the contact file is back.
QString recoveredAtStart(const QString &name, const QString &primaryName);

// Why a typed value is refused (DiallingRules::firstRefused), naming the field as its window
// labels it.
QString refusal(const DiallingRules::Refused &refused);

}  // namespace Messages
