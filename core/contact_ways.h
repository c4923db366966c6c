// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "data_files.h"
#include "records.h"

// A contact's ways, as ways.dzr in the data folder keeps them: one record a line,
//   "<name>","<kind>","<address>"
// kind text (a text pager; the address is its pager ID), sms (a mobile phone; its number) or
// numeric (the contact's numeric pager of the contact file; no address), which places the
// numeric pager among the others. A contact's ways are its records in file order, the numeric
// pager first unless a record places it; a contact without a record has its numeric pager alone.
namespace ContactWays {

enum class Kind { Numeric, Text, Sms };

struct Way {
    Kind kind = Kind::Numeric;
    QString address;  // empty for the numeric pager: its number is the contact file's

    bool operator==(const Way &) const = default;
};

// Why a record of the file cannot be used.
enum class Unusable {
    ShortRecord,    // fewer than three fields
    UnknownKind,    // a kind other than text, sms and numeric
    BadAddress,     // an address its kind cannot reach, or one given to the numeric pager
    SecondNumeric,  // the contact's numeric pager is placed by an earlier record already
};

// A record passed over, for the start's notice to name.
struct SkippedRecord {
    int line = 0;  // counted from 1
    QString name;
    Unusable why = Unusable::ShortRecord;

    bool operator==(const SkippedRecord &) const = default;
};

struct Ways {
    // Every record of the file in file order, used or not, as it was read: what a write that
    // changes one contact's ways keeps of the others.
    QList<DataFiles::LineRecord> records;
    // The records that cannot be used, in file order.
    QList<SkippedRecord> skipped;
    // The lines of usable records whose name none of the contacts read for has: kept, never used.
    QList<int> unclaimed;
    // The file could not be read: every contact has its numeric pager alone. A missing file is
    // no problem.
    std::optional<FileProblem> problem;

    // The ways of a contact among those read for, in the order they are tried; the numeric pager
    // alone for any other name.
    QList<Way> of(const QString &name) const;

private:
    friend Ways read(const QStringList &contacts);
    struct Owned {
        QString name;  // as the contact file has it
        QList<Way> ways;
    };
    QList<Owned> m_contacts;
};

// Reads ways.dzr for these contacts (the contact file's names: all of them for the start's
// notice, or the one a page is for). Names match as in the contact file.
Ways read(const QStringList &contacts);

}  // namespace ContactWays
