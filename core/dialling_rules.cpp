// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialling_rules.h"

#include <QRegularExpression>

#include "modem_port.h"

namespace DiallingRules {

namespace {

// A value read to dial: digits, spaces around them, an optional sign. A decimal point is
// refused: a modem would not dial it.
const QRegularExpression &readDigits()
{
    static const QRegularExpression kDigits(QStringLiteral(R"(^\s*([+-]?)([0-9]+)\s*$)"));
    return kDigits;
}

// A pager delay read from the file: seconds, a fraction allowed (and dropped).
std::optional<int> readSeconds(const QString &text)
{
    static const QRegularExpression kSeconds(QStringLiteral(R"(^\s*\+?([0-9]*)(\.[0-9]*)?\s*$)"));
    const QRegularExpressionMatch match = kSeconds.match(text);
    if (!match.hasMatch() || (match.capturedLength(1) == 0 && match.capturedLength(2) <= 1))
        return std::nullopt;
    QString whole = match.captured(1);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        return 0;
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
    const QRegularExpressionMatch match = readDigits().match(value);
    if (!match.hasMatch())
        return DigitsCheck::NotDigits;
    return match.capturedLength(2) > kMaxDigits ? DigitsCheck::TooLong : DigitsCheck::Usable;
}

}  // namespace

bool isTypedDigits(const QString &text)
{
    static const QRegularExpression kTyped(QStringLiteral("^ *[0-9]{1,%1} *$").arg(kMaxDigits));
    return kTyped.match(text).hasMatch();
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

std::optional<Unusable> firstUnusable(const PageTarget &target, const ConfigRecord &config)
{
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
    return checkReadDigits(value) == DigitsCheck::TooLong;
}

int pagerDelaySeconds(const QString &text)
{
    return readSeconds(text).value_or(0);
}

QString numericText(const QString &value)
{
    const QRegularExpressionMatch match = readDigits().match(value);
    const QChar sign = match.captured(1) == u"-" ? u'-' : u' ';
    return sign + match.captured(2);
}

}  // namespace DiallingRules
