// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_messages.h"

#include "dialling_rules.h"

namespace PageMessages {

namespace {

// The division is done in floating point to keep fractions: 1500 ms reads "1.5 seconds" and 30000
// ms reads "30 seconds". Only exactly 1000 ms takes the singular.
QString secondsText(std::chrono::milliseconds length)
{
    if (length == std::chrono::seconds(1))
        return QStringLiteral("1 second");
    return QStringLiteral("%1 seconds").arg(static_cast<double>(length.count()) / 1000.0);
}

}  // namespace

QString portFailureReason(const PortFailure &failure)
{
    switch (failure.kind) {
        case PortFailure::Kind::InUse:
            // A process number of zero or less is not shown, and the sentence does without it.
            if (failure.pid > 0)
                return QStringLiteral("It is in use by another program (process %1).")
                    .arg(failure.pid);
            return QStringLiteral("It is in use by another program.");
        case PortFailure::Kind::PermissionDenied:
            return QStringLiteral(
                "Permission denied: add your user to the dialout group (sudo adduser $USER "
                "dialout), then log in again.");
        case PortFailure::Kind::NoSuchDevice:
            return QStringLiteral("There is no such device.");
        case PortFailure::Kind::NotATerminal:
            return QStringLiteral(
                "It is not a serial port: use a number such as 1, or a device such as "
                "/dev/ttyUSB0.");
        case PortFailure::Kind::Other:
            break;
    }
    // Only the kind Other gets here. The system's text is made into one sentence: " Input/output
    // error" becomes "Input/output error.", and a text that already ends in a full stop gets no
    // second one.
    QString text = failure.systemText.trimmed();
    if (text.isEmpty())
        text = QStringLiteral("The system gave no reason");
    if (!text.endsWith(u'.'))
        text += u'.';
    return text;
}

QString describe(const PageResult &result, const QString &name, const QString &portFailureTail)
{
    using Outcome = PageResult::Outcome;
    switch (result.outcome) {
        case Outcome::Paged:
        case Outcome::Cancelled:
            return {};
        case Outcome::PortUnavailable:
            // The tail follows the port directly, so it must bring its own leading space: port "3"
            // and the tail " not available." give "Comm Port 3 not available.", with the reason on
            // the next line.
            return QStringLiteral("Comm Port ") + result.portText + portFailureTail + u'\n' +
                   portFailureReason(result.portFailure);
        case Outcome::ModemFailed:
            // Both values go into a single arg() call, which replaces them in one pass: a name
            // that contains "%2" is shown as it is and does not swallow the modem's answer.
            return QStringLiteral("Paging %1 failed: the modem answered %2.")
                .arg(name, QString::fromLatin1(result.modemCode));
        case Outcome::LineLost:
            return QStringLiteral("Paging %1 failed: the connection to the modem was lost.")
                .arg(name);
        case Outcome::NoReply:
            return QStringLiteral("Paging %1 failed: the modem did not answer within %2.")
                .arg(name, secondsText(result.replyLimit));
        case Outcome::UnusableValue:
            // Without details of the value the text is empty, which a caller cannot tell from a
            // page or a cancel.
            return result.unusable ? DiallingRules::refusal(*result.unusable) : QString();
    }
    return {};
}

}  // namespace PageMessages
