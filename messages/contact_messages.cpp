// SPDX-License-Identifier: GPL-3.0-or-later
#include "contact_messages.h"

namespace Messages {

namespace {

// A double quote typed into a field, which the data files have no way to hold: each field named
// as its window labels it, in a sentence of its own.
QString quoteRefused(DiallingRules::Field field)
{
    using DiallingRules::Field;
    switch (field) {
        case Field::PagerName:
            return Text::tr("The Pager Name cannot contain a double quote (\"). Please remove it.");
        case Field::PagerNumber:
            return Text::tr(
                "The Pager Number cannot contain a double quote (\"). Please remove it.");
        case Field::NumericMessage:
            return Text::tr(
                "The Numeric Message cannot contain a double quote (\"). Please remove it.");
        case Field::PagerDelay:
            return Text::tr(
                "The Pager Delay cannot contain a double quote (\"). Please remove it.");
        case Field::ModemPort:
            return Text::tr("The Modem Port cannot contain a double quote (\"). Please remove it.");
        case Field::InitString:
            return Text::tr(
                "The Initialization cannot contain a double quote (\"). Please remove it.");
    }
    return {};
}

QString typedRefusal(DiallingRules::Field field, const QString &text)
{
    using DiallingRules::Field;
    switch (field) {
        case Field::PagerNumber:
            return Text::tr(
                "The Pager Number must be digits only, at most %n of them, without spaces or "
                "characters such as -, ( or ).",
                nullptr, DiallingRules::kMaxDigits);
        case Field::NumericMessage:
            return Text::tr(
                "The Numeric Message must be digits only, at most %n of them, without spaces "
                "or characters such as -, ( or ).",
                nullptr, DiallingRules::kMaxDigits);
        case Field::PagerDelay:
            return Text::tr("The Pager Delay must be a whole number of seconds from 0 to %1.")
                .arg(DiallingRules::kMaxPagerDelaySeconds);
        case Field::ModemPort:
            //: %1 is what was typed.
            return Text::tr(
                       "The Modem Port \"%1\" is not a serial port: use a number such as 1, or a "
                       "device such as /dev/ttyUSB0.")
                .arg(shownValue(text));
        case Field::InitString:
            //: ATDT is the modem command that dials by tone.
            return Text::tr(
                "The Initialization string must be 1 to %n characters: letters, "
                "digits, spaces and the signs on a keyboard, without a double quote "
                "or an accented letter. Most modems take ATDT.",
                nullptr, DiallingRules::kMaxInitStringChars);
        case Field::PagerName:
            break;  // any text but a double quote
    }
    return {};
}

}  // namespace

QString nothingSelectedToEdit()
{
    return Text::tr("You must first select a record to edit.");
}

QString nothingSelectedToPage()
{
    return Text::tr("You must first select a person to page.");
}

QString beingEdited(const QString &name)
{
    return Text::tr("%1 is being edited. Save or cancel the edit first.").arg(shownValue(name));
}

QString requiredFieldsQuestion()
{
    return Text::tr(
        "The Pager Name, Number and Numeric Message fields are required fields. "
        "Would you like to cancel this record entry?");
}

QString primaryConflict(const QString &primaryName, const QString &name)
{
    //: The primary contact is the one marked for Auto Notify; %1 is it, %2 the contact saved.
    return Text::tr(
               "%1 is already the primary contact. Edit %1's record before making %2 the "
               "primary contact.")
        .arg(shownValue(primaryName), shownValue(name));
}

QString putBackWithoutMark(const QString &primaryName, const QString &name)
{
    return Text::tr("%1 is already the primary contact, so %2 was put back without Auto Notify.")
        .arg(shownValue(primaryName), shownValue(name));
}

QString recoveredAtStart(const QString &name, const QString &primaryName)
{
    const QString putBack =
        Text::tr("%1's record was put back: Summora ended while it was being edited.").arg(name);
    if (primaryName.isEmpty())
        return putBack;
    //: The primary contact is the one marked for Auto Notify; %1 is it, %2 the contact put back.
    return sentences(putBack, Text::tr("%1 is already the primary contact, so %2 is no longer "
                                       "marked for Auto Notify.")
                                  .arg(primaryName, name));
}

QString refusal(const DiallingRules::Refused &refused)
{
    if (refused.why == DiallingRules::Refused::Why::Quote)
        return quoteRefused(refused.field);
    return typedRefusal(refused.field, refused.text);
}

}  // namespace Messages
