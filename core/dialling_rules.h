// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <initializer_list>
#include <optional>

#include "records.h"

// What a page needs of its values, in one place: the entry and configuration windows check what
// is typed, and the page call checks what it reads from the files (a hand-edited file may hold a
// sign, a fraction of a second or spaces), so that nothing is ever dialled from a value a modem
// could not take. Each typed rule is the read rule or narrower, never wider: a value a window
// saves is one a page accepts. The refusals are worded where they are shown.
namespace DiallingRules {

// Every command must fit the 40 characters common modems accept: the initialization string,
// a space or sign, the digits, "#;" and CR.
constexpr int kMaxDigits = 32;
constexpr int kMaxPagerDelaySeconds = 255;
constexpr int kMaxInitStringChars = 16;

// The values a window takes; the name is never dialled, but is refused like the others.
enum class Field { PagerName, PagerNumber, NumericMessage, PagerDelay, ModemPort, InitString };

// --- What is typed into the windows.

// A pager number or numeric message: 1 to kMaxDigits digits, spaces around them allowed.
bool isTypedDigits(const QString &text);
// A pager delay: a whole number of seconds from 0 to kMaxPagerDelaySeconds, by the same rule
// as a page reads it from the file (no sign but +, no space but ASCII white space), without a
// fraction.
bool isTypedPagerDelay(const QString &text);
// A modem port: a number, or a path or name of a terminal device (see ModemPort::deviceFor).
bool isUsablePort(const QString &text);
// An initialization string: 1 to kMaxInitStringChars printable ASCII characters (space to
// tilde), no double quote.
bool isUsableInitString(const QString &text);

// What a window refuses of what was typed into its fields, in the window's order: the first
// field, top to bottom, that holds a double quote (which no data file can store) or a value a
// page could not use (a name may be anything else).
struct Typed {
    Field field;
    QString text;
};
struct Refused {
    enum class Why { Quote, Unusable };
    Field field;
    QString text;
    Why why;
};
std::optional<Refused> firstRefused(std::initializer_list<Typed> fields);

// --- What the page call reads from the files.

struct Unusable {
    Field field;
    QString value;
};
// The first value of the target or the configuration that cannot be dialled or used.
std::optional<Unusable> firstUnusable(const PageTarget &target, const ConfigRecord &config);
// A number or message as read: too many digits, rather than something other than digits.
bool hasTooManyDigits(const QString &value);

// The whole seconds of a usable pager delay (a fraction is dropped).
int pagerDelaySeconds(const QString &text);
// The text a usable number or message is dialled as: a space (or a minus sign) and then the
// digits as written, leading zeros kept.
QString numericText(const QString &value);

}  // namespace DiallingRules
