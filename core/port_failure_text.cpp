/*
 * Words a PortFailure as one sentence for the user. A kind with a fixed text returns it from the
 * switch; Other goes on to the system's own words, tidied into a sentence.
 */
#include "port_failure_text.h"

QString portFailureReason(const PortFailure &failure)
{
    switch (failure.kind) {
        case PortFailure::Kind::InUse:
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
    QString text = failure.systemText.trimmed();
    // Tested after trimming, so a text of spaces counts as none.
    if (text.isEmpty())
        text = QStringLiteral("The system gave no reason");
    // Adds the full stop only where it is lacking; the fallback text gets its stop here too.
    if (!text.endsWith(u'.'))
        text += u'.';
    return text;
}
