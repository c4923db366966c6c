// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "records.h"
#include "tap_session.h"

// The services that carry a contact's other ways, as services.dzr in the data folder keeps them:
// one record a line, of a kind named by its first field, the last record of each kind counting.
//   "text","dial","<number>","<password>","<speed>","<framing>","<longest text>"
//   "text","line","<port>","<password>","<speed>","<framing>","<longest text>"
//   "sms","<port>","<PIN>"
// An empty or missing field means its default. The password and the PIN are secrets: no result
// here holds them but the service itself, and nothing here logs them.
namespace ServiceSettings {

// The mobile modem that sends SMS, on a serial port of its own.
struct SmsService {
    QString portText;
    QString pin;  // empty: the SIM asks for none

    bool operator==(const SmsService &) const = default;
};

// A field of a service's record.
enum class Setting {
    Reach,        // dial or line
    Number,       // the service's number, dialled through the modem port
    Port,         // the serial port of the encoder's line, or of the mobile modem
    Password,     // the TAP logon's password
    Speed,        // bit/s
    Framing,      // data bits, parity and stop bits: 7E1, 8N1, ...
    LongestText,  // the most characters the service takes in one page
    Pin,          // the SIM's PIN
};

// Why a service cannot be used: the setting, and whether it is missing or holds a value that
// cannot be used. The value is there for the settings that are no secret, never for the
// password or the PIN.
struct BadSetting {
    enum class Why { Missing, Unusable };
    Setting setting = Setting::Reach;
    Why why = Why::Missing;
    QString value = {};

    bool operator==(const BadSetting &) const = default;
};

// A service as the file has it: no record (not set up), a usable service, or a record with a
// bad setting (not set up either, and the setting says why).
template <class Service>
struct Read {
    std::optional<Service> service;
    std::optional<BadSetting> bad;

    bool hasRecord() const { return service.has_value() || bad.has_value(); }
};

struct Services {
    Read<TapService> text;
    Read<SmsService> sms;
    // The file could not be read: no service is set up. A missing file is no problem.
    std::optional<FileProblem> problem;
};

// The defaults of empty fields.
inline constexpr qint32 kDefaultSpeed = 1200;
inline constexpr int kDefaultLongestText = 240;
inline constexpr int kMostLongestText = 1000;

// Reads services.dzr. A dialled text service's port and dial command are the modem port's, which
// configure.dzr holds: its caller sets them.
Services read();

// Replaces services.dzr with these services (none: no record of that kind), keeping the
// records of the kinds this program does not know. For a dialled text service its number is
// written; for one on a line of its own, its port. The file stays as it was on a problem.
std::optional<FileProblem> write(const std::optional<TapService> &text,
                                 const std::optional<SmsService> &sms);

// A framing as the file writes it (7E1, 8N1, ...).
QString framingText(const LineSettings &line);

}  // namespace ServiceSettings
