// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialling_rules.h"

#include <QStringView>
#include <algorithm>

#include "modem_port.h"
#include "record_format.h"

namespace DiallingRules {

namespace {

// What the rules take for the spaces around a value: the ASCII white space (space, tab, line
// ends, vertical tab, form feed), no other character.
bool isSpace(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool allDigits(QStringView text)
{
    // True for an empty text as well, so callers that need at least one digit test for that
    // themselves.
    return std::all_of(text.begin(), text.end(), isDigit);
}

QStringView withoutSpacesAround(QStringView text)
{
    while (!text.isEmpty() && isSpace(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isSpace(text.back()))
        text.chop(1);
    return text;
}

// A value read to dial: digits, spaces around them, an optional sign right before them. A
// decimal point is refused: a modem would not dial it.
struct ReadDigits {
    // Stays a null character when the value has no sign.
    QChar sign;
    // A view into the caller's text, which must outlive it.
    QStringView digits;
};

std::optional<ReadDigits> readDigits(QStringView value)
{
    value = withoutSpacesAround(value);
    ReadDigits read;
    // One sign at most is taken, and the digits must follow it directly: "-12" is read, while
    // "--12" and "- 12" fail the digit test below.
    if (!value.isEmpty() && (value.front() == u'+' || value.front() == u'-')) {
        read.sign = value.front();
        value = value.mid(1);
    }
    if (value.isEmpty() || !allDigits(value))
        return std::nullopt;
    read.digits = value;
    return read;
}

// A pager delay read from the file: seconds, a plus sign and a fraction allowed (the fraction
// dropped), spaces around them.
std::optional<int> readSeconds(const QString &text)
{
    QStringView value = withoutSpacesAround(text);
    if (!value.isEmpty() && value.front() == u'+')
        value = value.mid(1);
    // Split at the first point: "+007.9" gives "007" and "9", and ends as 7 seconds. In "1.2.3"
    // the fraction is "2.3", whose point is no digit, so the value is refused.
    const qsizetype point = value.indexOf(u'.');
    QStringView whole = point < 0 ? value : value.left(point);
    const QStringView fraction = point < 0 ? QStringView() : value.mid(point + 1);
    if (!allDigits(whole) || !allDigits(fraction) || (whole.isEmpty() && fraction.isEmpty()))
        return std::nullopt;
    // Leading zeros go before the length is tested, so "0005" counts as one digit. The last digit
    // is kept, so "000" becomes "0".
    while (whole.size() > 1 && whole.front() == u'0')
        whole = whole.mid(1);
    // Only a fraction was given, as in ".5", and dropping it leaves 0.
    if (whole.isEmpty())
        return 0;
    // Keeps toInt() within three digits, so a very long number is refused here instead of
    // overflowing.
    if (whole.size() > 3)
        return std::nullopt;
    const int seconds = whole.toInt();
    if (seconds > kMaxPagerDelaySeconds)
        return std::nullopt;
    return seconds;
}

enum class DigitsCheck { Usable, NotDigits, TooLong };

DigitsCheck checkReadDigits(const QString &value)
{
    const std::optional<ReadDigits> read = readDigits(value);
    if (!read)
        return DigitsCheck::NotDigits;
    return read->digits.size() > kMaxDigits ? DigitsCheck::TooLong : DigitsCheck::Usable;
}

}  // namespace

bool isTypedDigits(const QString &text)
{
    // Stricter than readDigits(): only plain spaces are dropped from the ends, and a sign or a tab
    // makes the text unusable.
    QStringView digits = text;
    while (!digits.isEmpty() && digits.front() == u' ')
        digits = digits.mid(1);
    while (!digits.isEmpty() && digits.back() == u' ')
        digits.chop(1);
    return !digits.isEmpty() && digits.size() <= kMaxDigits && allDigits(digits);
}

bool isTypedPagerDelay(const QString &text)
{
    // The rule a page reads the file by, less the fraction it tolerates in a hand-edited file:
    // whatever the window saves, a page can use.
    return readSeconds(text).has_value() && !text.contains(u'.');
}

bool isUsablePort(const QString &text)
{
    return ModemPort::deviceFor(text).has_value();
}

bool isUsableInitString(const QString &text)
{
    if (text.isEmpty() || text.size() > kMaxInitStringChars)
        return false;
    for (const QChar c : text) {
        if (c.unicode() < u' ' || c.unicode() > u'~' || c == u'"')
            return false;
    }
    return true;
}

std::optional<Refused> firstRefused(std::initializer_list<Typed> fields)
{
    for (const Typed &typed : fields) {
        // Tested before the field's own rule, so a text that breaks both is reported as Quote. For
        // the pager name this is the only test.
        if (!RecordWriter::valueAllowed(typed.text))
            return Refused{typed.field, typed.text, Refused::Why::Quote};
        bool usable = true;
        switch (typed.field) {
            case Field::PagerName:
                break;
            case Field::PagerNumber:
            case Field::NumericMessage:
                usable = isTypedDigits(typed.text);
                break;
            case Field::PagerDelay:
                usable = isTypedPagerDelay(typed.text);
                break;
            case Field::ModemPort:
                usable = isUsablePort(typed.text);
                break;
            case Field::InitString:
                usable = isUsableInitString(typed.text);
                break;
        }
        if (!usable)
            return Refused{typed.field, typed.text, Refused::Why::Unusable};
    }
    return std::nullopt;
}

std::optional<Unusable> firstUnusable(const PageTarget &target, const ConfigRecord &config)
{
    // The order of these tests decides which value is reported when several are unusable. An empty
    // number or message counts as unusable too, as readDigits() needs a digit.
    if (checkReadDigits(target.number) != DigitsCheck::Usable)
        return Unusable{Field::PagerNumber, target.number};
    if (checkReadDigits(target.message) != DigitsCheck::Usable)
        return Unusable{Field::NumericMessage, target.message};
    if (!readSeconds(config.pagerDelay))
        return Unusable{Field::PagerDelay, config.pagerDelay};
    if (!isUsableInitString(config.initString))
        return Unusable{Field::InitString, config.initString};
    if (!isUsablePort(config.modemPort))
        return Unusable{Field::ModemPort, config.modemPort};
    return std::nullopt;
}

bool hasTooManyDigits(const QString &value)
{
    // False also for a value that is not digits at all, however long it is.
    return checkReadDigits(value) == DigitsCheck::TooLong;
}

int pagerDelaySeconds(const QString &text)
{
    // 0 stands both for a delay of no seconds and for one that cannot be read; firstUnusable()
    // tells them apart.
    return readSeconds(text).value_or(0);
}

QString numericText(const QString &value)
{
    const std::optional<ReadDigits> read = readDigits(value);
    if (!read)
        return QStringLiteral(" ");
    // The first character is always the sign's place: "-12" stays "-12", while "12" and "+12" both
    // become " 12". Leading zeros are kept.
    return (read->sign == u'-' ? u'-' : u' ') + read->digits.toString();
}

}  // namespace DiallingRules
