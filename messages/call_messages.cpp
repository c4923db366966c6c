// SPDX-License-Identifier: GPL-3.0-or-later
#include "call_messages.h"

#include <QLocale>

namespace Messages {

namespace {

// The group that may open the serial devices on Debian.
const QString kSerialGroup = QStringLiteral("dialout");

// What to type for a modem port: said of a value read and of a device that is not one.
QString setSerialPort()
{
    return Text::tr(
        "Set the Modem Port in Summora's Config window to a number such as 1, or a device such "
        "as /dev/ttyUSB0.");
}

}  // namespace

QString diallingLine(const PageTarget &target)
{
    //: %1 is the contact's name, %2 the pager number being dialled.
    return Text::tr("Dialing %1 at %2.").arg(target.name, target.number);
}

QString unusableValue(const DiallingRules::Unusable &unusable)
{
    using DiallingRules::Field;
    const QString value = shownValue(unusable.value);
    const bool tooMany = DiallingRules::hasTooManyDigits(unusable.value);
    switch (unusable.field) {
        case Field::PagerNumber:
            if (tooMany) {
                return Text::tr(
                           "The pager number \"%1\" cannot be dialled: use at most %n "
                           "digits.",
                           nullptr, DiallingRules::kMaxDigits)
                    .arg(value);
            }
            return Text::tr("The pager number \"%1\" cannot be dialled: use digits only.")
                .arg(value);
        case Field::NumericMessage:
            if (tooMany) {
                return Text::tr("The pager message \"%1\" cannot be sent: use at most %n digits.",
                                nullptr, DiallingRules::kMaxDigits)
                    .arg(value);
            }
            return Text::tr("The pager message \"%1\" cannot be sent: use digits only.").arg(value);
        case Field::PagerDelay:
            return Text::tr(
                       "The pager delay \"%1\" is not a usable number of seconds: use a "
                       "whole number from 0 to %2.")
                .arg(value, QString::number(DiallingRules::kMaxPagerDelaySeconds));
        case Field::InitString:
            return Text::tr(
                       "The initialization string \"%1\" cannot be used: use 1 to %n "
                       "printable characters, such as ATDT, and no double quote.",
                       nullptr, DiallingRules::kMaxInitStringChars)
                .arg(value);
        case Field::ModemPort:
            return sentences(Text::tr("The modem port \"%1\" is not a serial port.").arg(value),
                             setSerialPort());
        case Field::PagerName:
            break;  // never dialled
    }
    return {};
}

QString portFailureReason(const PortFailure &failure)
{
    switch (failure.kind) {
        case PortFailure::Kind::InUse:
            return sentences(
                failure.pid > 0
                    ? Text::tr("It is in use by another program (process %1).").arg(failure.pid)
                    : Text::tr("It is in use by another program."),
                //: "it" is the other program, which has the modem port.
                Text::tr("Wait for it to end, or choose another Modem Port in Summora's Config "
                         "window."));
        case PortFailure::Kind::PermissionDenied:
            if (failure.group == kSerialGroup) {
                //: dialout is the name of the group; %1 is the command that joins it.
                return Text::tr(
                           "Permission denied: only members of the dialout group may open "
                           "it. Choose another Modem Port in Summora's Config window, or "
                           "join the group (then log in again) with root's password:\n%1")
                    .arg(asRoot(QStringLiteral("adduser %1 dialout").arg(shellWord(userName()))));
            }
            // Another user's device: a virtual modem, a pseudo-terminal, started by another user.
            if (!failure.owner.isEmpty() && failure.owner != userName()) {
                //: %1 is the device, %2 the user it belongs to, %3 its group.
                return Text::tr(
                           "Permission denied: %1 belongs to %2 (group %3), and you may not "
                           "open it. Choose another Modem Port in Summora's Config window, "
                           "or start what makes that device (the modem simulator, socat) as "
                           "your own user.")
                    .arg(failure.device, failure.owner, failure.group);
            }
            return Text::tr(
                "Permission denied: you may not open it. Choose another Modem Port "
                "in Summora's Config window.");
        case PortFailure::Kind::NoSuchDevice:
            return sentences(Text::tr("There is no such device."),
                             Text::tr("Check that the modem is plugged in, or choose another "
                                      "Modem Port in Summora's Config window."));
        case PortFailure::Kind::NothingAtPath:
            return sentences(Text::tr("There is no such device."),
                             Text::tr("Start what makes it at that path (the modem simulator, "
                                      "socat or another program), or choose another Modem Port "
                                      "in Summora's Config window."));
        case PortFailure::Kind::NotATerminal:
            return sentences(Text::tr("It is not a serial port."), setSerialPort());
        case PortFailure::Kind::StaleLock: {
            const QString remove = QStringLiteral("rm ") + shellWord(failure.lockFile);
            //: %1 is the lock file, %2 the process it names.
            const QString left = Text::tr(
                                     "It is not in use: its lock file %1 was left behind by "
                                     "process %2, which no longer runs.")
                                     .arg(failure.lockFile, QString::number(failure.pid));
            if (failure.owner == userName()) {
                //: %1 is the command that removes the file, on a line of its own.
                return sentences(left, Text::tr("Remove that stale lock file:\n%1").arg(remove));
            }
            //: %1 is the command that removes the file, on a line of its own.
            return sentences(left, Text::tr("Remove that stale lock file, with root's "
                                            "password:\n%1")
                                       .arg(asRoot(remove)));
        }
        case PortFailure::Kind::Other:
            break;
    }
    QString text = failure.systemText.trimmed();
    if (text.endsWith(u'.'))
        text.chop(1);
    const QString check = Text::tr(
        "Check the modem and its cable, or choose another Modem Port in Summora's Config "
        "window.");
    if (text.isEmpty())
        return sentences(Text::tr("The system gave no reason."), check);
    //: The system's reason why the port could not be opened, without its full stop, as a
    //: sentence of its own.
    return sentences(Text::tr("%1.").arg(text), check);
}

QString pageResult(const PageResult &result, const QString &name, Program program)
{
    using Outcome = PageResult::Outcome;
    const QString shownName = shownValue(name);
    switch (result.outcome) {
        case Outcome::Paged:
        case Outcome::Cancelled:
            return {};
        case Outcome::PortUnavailable: {
            // The first sentences are each program's own, word for word; the reason follows on
            // a line of its own.
            //: "Comm Port" is the program's traditional word for the modem port; %1 is the port.
            const QString unavailable =
                Text::tr("Comm Port %1 not available.").arg(shownValue(result.portText));
            //: "CommPort property" is the program's traditional word for the modem port's
            //: setting.
            const QString change =
                program == Program::Summora
                    ? Text::tr("Change the CommPort property to another port.")
                    : Text::tr(
                          "Change the CommPort property to another port in the main "
                          "program.");
            return sentences(unavailable, change) + u'\n' + portFailureReason(result.portFailure);
        }
        case Outcome::ModemFailed:
            //: %2 is the modem's own answer, such as BUSY or NO CARRIER.
            return Text::tr("Paging %1 failed: the modem answered %2.")
                .arg(shownName, QString::fromLatin1(result.modemCode));
        case Outcome::LineLost:
            return Text::tr("Paging %1 failed: the connection to the modem was lost.")
                .arg(shownName);
        case Outcome::NoReply: {
            const qint64 ms = result.replyLimit.count();
            if (ms % 1000 != 0) {
                //: %2 is a number of seconds with a fraction, such as 0.5, in the user's
                //: locale's way of writing numbers.
                return Text::tr("Paging %1 failed: the modem did not answer within %2 seconds.")
                    .arg(shownName, QLocale().toString(static_cast<double>(ms) / 1000.0, 'g',
                                                       QLocale::FloatingPointShortest));
            }
            return Text::tr("Paging %1 failed: the modem did not answer within %n seconds.",
                            nullptr, static_cast<int>(ms / 1000))
                .arg(shownName);
        }
        case Outcome::UnusableValue:
            return result.unusable ? unusableValue(*result.unusable) : QString();
    }
    return {};
}

QString pageRecordReason(const PageResult &result, const QString &shown)
{
    if (result.outcome == PageResult::Outcome::Paged && result.lineLostAfterMessage) {
        return Text::tr(
            "The message had gone out; then the connection to the modem was lost during the "
            "final wait.");
    }
    return shown;
}

QString recordedReason(const PageLog::Reason &reason, const QString &name, PageLog::Source source)
{
    using Kind = PageLog::Reason::Kind;
    const Program program = source == PageLog::Source::Summora ? Program::Summora : Program::Notify;
    switch (reason.kind) {
        case Kind::Call:
            return pageRecordReason(reason.call, pageResult(reason.call, name, program));
        case Kind::NothingToPage:
            return nothingToPage();
        case Kind::NoNumber:
            return unusableValue({DiallingRules::Field::PagerNumber, {}});
        case Kind::Cancelled:
            return cancelled();
        case Kind::LineStalled:
            return lineStalled(name, reason.stalled);
    }
    return {};
}

QString pageOutcome(PageLog::Outcome outcome)
{
    using Outcome = PageLog::Outcome;
    switch (outcome) {
        case Outcome::Paged:
            return Text::tr("Paged");
        case Outcome::Cancelled:
            return Text::tr("Cancelled");
        case Outcome::Busy:
            return Text::tr("Line busy");
        case Outcome::NoDialtone:
            return Text::tr("No dial tone");
        case Outcome::NoCarrier:
            return Text::tr("No carrier");
        case Outcome::NoAnswer:
            return Text::tr("No answer");
        case Outcome::Error:
            return Text::tr("Modem error");
        case Outcome::NoReply:
            return Text::tr("Modem did not answer");
        case Outcome::LostPort:
            return Text::tr("Modem connection lost");
        case Outcome::PortFailure:
            return Text::tr("Port not available");
        case Outcome::Unusable:
            return Text::tr("Cannot be sent");
        case Outcome::NothingToPage:
            return Text::tr("No Auto Notify contact");
    }
    return {};
}

QString pageSource(PageLog::Source source)
{
    //: Which program paged: summora-notify, which pages the contact marked for Auto Notify.
    return source == PageLog::Source::Summora ? QStringLiteral("Summora") : Text::tr("Auto Notify");
}

QString portEntryDescription(const SerialDevices::Entry &entry)
{
    const bool byMaker = !entry.manufacturer.isEmpty() && entry.manufacturer != entry.description;
    // A stable link's entry says where it leads today, which is what other tools show.
    const bool leads = entry.portText != entry.device;
    // A device that does not describe itself is a serial device, said in a sentence of its own.
    if (entry.description.isEmpty()) {
        if (byMaker && leads) {
            //: A serial device of the Modem Port list: %1 its maker, %2 the device its stable
            //: link leads to now.
            return Text::tr("Serial device by %1, %2").arg(entry.manufacturer, entry.device);
        }
        if (byMaker) {
            //: A serial device of the Modem Port list: %1 its maker.
            return Text::tr("Serial device by %1").arg(entry.manufacturer);
        }
        if (leads) {
            //: A serial device of the Modem Port list: %1 the device its stable link leads to
            //: now.
            return Text::tr("Serial device, %1").arg(entry.device);
        }
        return Text::tr("Serial device");
    }
    if (byMaker && leads) {
        //: A serial device of the Modem Port list: %1 what it is, %2 its maker, %3 the device
        //: its stable link leads to now.
        return Text::tr("%1 by %2, %3").arg(entry.description, entry.manufacturer, entry.device);
    }
    if (byMaker) {
        //: A serial device of the Modem Port list: %1 what it is, %2 its maker.
        return Text::tr("%1 by %2").arg(entry.description, entry.manufacturer);
    }
    if (leads) {
        //: A serial device of the Modem Port list: %1 what it is, %2 the device its stable link
        //: leads to now.
        return Text::tr("%1, %2").arg(entry.description, entry.device);
    }
    return entry.description;
}

QString nothingToPage()
{
    return Text::tr(
        "No contact is marked for Auto Notify. In Summora, select the contact to "
        "page, press Edit, check its Auto Notify box and press OK.");
}

QString cancelled()
{
    return Text::tr("Cancelled.");
}

QString alreadyPaged(const QString &name, const QString &when)
{
    //: %1 is the contact, %2 the time of the page as the page history gives it.
    return Text::tr("%1 was paged for this alert at %2; the page is not sent again.")
        .arg(shownValue(name), when);
}

QString notPagedByAnother(const QString &name, const QString &when, const QString &reason)
{
    //: %1 is the contact, %2 the time the other request ended, %3 what it was told.
    return Text::tr(
               "Another request for this alert, which ended at %2, did not page %1: %3 Try "
               "again later.")
        .arg(shownValue(name), when, reason);
}

QString lineStalled(const QString &name, std::chrono::seconds waited)
{
    //: %1 is the contact.
    return Text::tr(
               "Paging %1 failed: the page before it in the line for the modem has had the port "
               "for more than %n seconds and has not ended. Look for a summora-notify that "
               "hangs, or end it.",
               nullptr, static_cast<int>(waited.count()))
        .arg(shownValue(name));
}

}  // namespace Messages
