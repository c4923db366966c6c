// SPDX-License-Identifier: GPL-3.0-or-later
#include "contact_ways.h"

#include <algorithm>

#include "data_directory.h"

namespace ContactWays {

namespace {

// Turns the lines of ways.dzr into an ordered list of ways for each contact asked for. read() puts
// every record through a row of checks; one that fails is noted with its line, and the others are
// still used. The lists are built side by side with the contacts, matched by index, then stored
// with the names for Ways::of() to search.
constexpr int kFields = 3;

bool isDigits(QStringView text, qsizetype least, qsizetype most)
{
    return text.size() >= least && text.size() <= most &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<Kind> kindFrom(const QString &text)
{
    if (text == u"numeric")
        return Kind::Numeric;
    if (text == u"text")
        return Kind::Text;
    if (text == u"sms")
        return Kind::Sms;
    return std::nullopt;
}

// A pager ID is 1 to 16 digits. A mobile number is international, + and 7 to 15 digits (E.164
// has no longer one), or national, as the mobile modem's network takes it: 3 to 15 digits with
// no +, from the shortest service numbers on; whether the network knows it is its to say.
bool addressFits(Kind kind, QStringView address)
{
    switch (kind) {
        case Kind::Numeric:
            return address.isEmpty();
        case Kind::Text:
            return isDigits(address, 1, 16);
        case Kind::Sms:
            // The + is taken off before counting, so +1234567 has 7 digits and fits, while +123456
            // does not.
            return address.startsWith(u'+') ? isDigits(address.mid(1), 7, 15)
                                            : isDigits(address, 3, 15);
    }
    return false;
}

}  // namespace

QList<Way> Ways::of(const QString &name) const
{
    for (const Owned &contact : m_contacts) {
        if (DataFiles::namesMatch(name, contact.name))
            return contact.ways;
    }
    return {Way{}};
}

Ways read(const QStringList &contacts)
{
    Ways result;
    DataFiles::LineRecords file =
        DataFiles::readLineRecords(DataDirectory::file(DataDirectory::kWaysFile));
    result.problem = std::move(file.problem);
    // A file that cannot be read leaves no records here, so the loop below does nothing and every
    // contact ends with the numeric pager alone.
    result.records = std::move(file.records);

    struct Placed {
        QList<Way> ways;
        bool numeric = false;
    };
    QList<Placed> placed(contacts.size());
    for (const DataFiles::LineRecord &record : std::as_const(result.records)) {
        const QStringList &fields = record.fields;
        const QString &name = fields.at(0);
        const auto skip = [&](Unusable why) { result.skipped.append({record.line, name, why}); };
        // This must come before fields 1 and 2 are touched. Fields after the third are ignored.
        if (fields.size() < kFields) {
            skip(Unusable::ShortRecord);
            continue;
        }
        const std::optional<Kind> kind = kindFrom(fields.at(1));
        if (!kind) {
            skip(Unusable::UnknownKind);
            continue;
        }
        const QString address = fields.at(2).trimmed();
        if (!addressFits(*kind, address)) {
            skip(Unusable::BadAddress);
            continue;
        }
        // When two contacts share a name, the first gets the records, and Ways::of() finds that
        // same one.
        const auto owner = std::find_if(contacts.begin(), contacts.end(), [&](const QString &c) {
            return DataFiles::namesMatch(c, name);
        });
        // Tested after kind and address, so unclaimed holds only records that could have been
        // used.
        if (owner == contacts.end()) {
            result.unclaimed.append(record.line);
            continue;
        }
        Placed &ways = placed[owner - contacts.begin()];
        if (*kind == Kind::Numeric) {
            if (ways.numeric) {
                skip(Unusable::SecondNumeric);
                continue;
            }
            ways.numeric = true;
        }
        ways.ways.append({*kind, address});
    }

    for (qsizetype i = 0; i < contacts.size(); ++i) {
        Placed &ways = placed[i];
        // A lone text record gives numeric, text; a text record followed by a numeric one stays
        // text, numeric.
        if (!ways.numeric)
            ways.ways.prepend(Way{});
        result.m_contacts.append({contacts.at(i), std::move(ways.ways)});
    }
    return result;
}

}  // namespace ContactWays
