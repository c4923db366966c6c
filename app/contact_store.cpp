// SPDX-License-Identifier: GPL-3.0-or-later
#include "contact_store.h"

#include <QFileInfo>

#include "data_directory.h"
#include "data_files.h"
#include "record_format.h"
#include "safe_file.h"

namespace {

constexpr int kContactFields = 4;
constexpr int kPrimaryFields = 3;

QString contactFile()
{
    return DataDirectory::file(DataDirectory::kContactFile);
}
QString primaryFile()
{
    return DataDirectory::file(DataDirectory::kPrimaryFile);
}
QString recoveryFile()
{
    return DataDirectory::file(DataDirectory::kEditRecovery);
}

// Every field is written quoted, an absent value as "": in a rewrite, where records run
// together on one line, an unquoted empty field would shift every record after it.
QString quoted(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

QStringList contactFields(const ContactRecord &r)
{
    return {quoted(r.name), quoted(r.number), quoted(r.message),
            r.notify ? QStringLiteral("1") : QStringLiteral("0")};
}

ContactRecord contactFrom(const QStringList &fields)
{
    return {fields.at(0), fields.at(1), fields.at(2), fields.at(3) == QStringLiteral("1")};
}

bool sameRecord(const ContactRecord &a, const ContactRecord &b)
{
    return a.name == b.name && a.number == b.number && a.message == b.message &&
           a.notify == b.notify;
}

}  // namespace

bool ContactStore::namesMatch(const QString &wanted, const QString &name)
{
    // An absent name (nothing selected) matches no record.
    return !wanted.isNull() && wanted == name;
}

ContactStore::Contents ContactStore::readContacts(ShortLastRecord shortLastRecord) const
{
    Contents contents;
    RecordReader reader;
    if (!reader.open(contactFile())) {
        contents.problem = reader.problem();
        return contents;
    }
    QStringList fields;
    while (!reader.atEnd()) {
        if (!reader.readRecord(kContactFields, fields)) {
            contents.complete = false;
            if (shortLastRecord == ShortLastRecord::IsAProblem)
                contents.problem = DataFiles::shortRecordProblem(reader.path(), kContactFields);
            break;
        }
        contents.records.append(contactFrom(fields));
    }
    return contents;
}

ContactStore::Names ContactStore::loadNames(ShortLastRecord shortLastRecord)
{
    Contents contents = readContacts(shortLastRecord);
    Names result;
    result.problem = std::move(contents.problem);
    for (const ContactRecord &r : std::as_const(contents.records))
        result.names.append(r.name);
    return result;
}

std::optional<FileProblem> ContactStore::rewrite(const QList<ContactRecord> &records)
{
    QString line;
    for (const ContactRecord &r : records) {
        // A value read from a hand-edited file may hold what the format cannot store; the
        // whole rewrite is refused then, and the file stays as it was.
        const std::optional<QString> record = RecordWriter::formatRecord(contactFields(r));
        if (!record)
            return FileProblem{contactFile(),
                               QStringLiteral("holds a double quote or a line break inside the "
                                              "record of \"%1\"; correct it with a text editor")
                                   .arg(r.name)};
        line += *record;  // records run together on one line
    }
    RecordWriter writer(contactFile(), RecordWriter::Mode::Replace);
    if ((line.isEmpty() || writer.writeLine(line)) && writer.commit())
        return std::nullopt;
    return writer.problem();
}

ContactStore::TakenOut ContactStore::takeOut(const QString &name)
{
    // The recovery file holds one contact; one left by an edit that could not be put back
    // (a full disk) must reach the contact file before another takes its place.
    if (recoveryFileExists()) {
        if (auto problem = recoverEdit().problem)
            return {std::nullopt, problem};
    }
    // Only a file that was read whole is ever rewritten, so no record can be lost.
    Contents contents = readContacts();
    if (contents.problem)
        return {std::nullopt, contents.problem};
    std::optional<ContactRecord> found;
    QList<ContactRecord> kept;
    for (const ContactRecord &r : std::as_const(contents.records)) {
        if (namesMatch(name, r.name))
            found = r;  // a later match replaces an earlier one
        else
            kept.append(r);
    }
    // The contact goes into the recovery file before it leaves the contact file.
    if (found) {
        if (auto problem = writeRecovery(*found))
            return {std::nullopt, problem};
    }
    if (auto problem = rewrite(kept)) {
        if (found)
            endRecovery();  // it is still in the contact file
        return {std::nullopt, problem};
    }
    return {found, std::nullopt};
}

std::optional<FileProblem> ContactStore::remove(const QString &name)
{
    Contents contents = readContacts();
    if (contents.problem)
        return contents.problem;
    QList<ContactRecord> kept;
    for (const ContactRecord &r : std::as_const(contents.records)) {
        if (!namesMatch(name, r.name))
            kept.append(r);
    }
    return rewrite(kept);
}

ContactStore::Primary ContactStore::readPrimary() const
{
    Primary primary;
    RecordReader reader;
    if (!reader.open(primaryFile())) {
        primary.problem = reader.problem();
        return primary;
    }
    // Past the end means the file is empty: there is no primary contact.
    primary.empty = !reader.readRecord(kPrimaryFields, primary.fields);
    return primary;
}

std::optional<FileProblem> ContactStore::emptyPrimary()
{
    return SafeFile::replace(primaryFile(), {});
}

std::optional<FileProblem> ContactStore::clearPrimaryIfNamed(const QString &name)
{
    const Primary primary = readPrimary();
    if (primary.problem)
        return primary.problem;
    if (primary.empty || namesMatch(name, primary.fields.at(0)))
        return emptyPrimary();
    return std::nullopt;
}

std::optional<FileProblem> ContactStore::appendContact(const ContactRecord &record)
{
    RecordWriter writer(contactFile(), RecordWriter::Mode::Append);
    if (writer.writeRecord(contactFields(record)) && writer.commit())
        return std::nullopt;
    return writer.problem();
}

bool ContactStore::recoveryFileExists() const
{
    return QFileInfo::exists(recoveryFile());
}

std::optional<FileProblem> ContactStore::writeRecovery(const ContactRecord &record)
{
    RecordWriter writer(recoveryFile(), RecordWriter::Mode::Replace);
    if (writer.writeRecord(contactFields(record)) && writer.commit())
        return std::nullopt;
    return writer.problem();
}

std::optional<FileProblem> ContactStore::endRecovery()
{
    return SafeFile::remove(recoveryFile());
}

ContactStore::SaveResult ContactStore::save(const ContactRecord &record)
{
    return saveRecord(record, Recovery::None);
}

ContactStore::SaveResult ContactStore::saveEdited(const ContactRecord &record)
{
    return saveRecord(record, Recovery::OfThisRecord);
}

ContactStore::SaveResult ContactStore::saveRecord(const ContactRecord &record, Recovery recovery)
{
    const auto notSaved = [](const FileProblem &problem) {
        return SaveResult{SaveResult::Outcome::NotSaved, {}, problem};
    };
    const Primary primary = readPrimary();
    if (primary.problem) {
        // The primary-contact rule cannot be applied, but the contact is not lost: it is
        // appended before the program ends over the missing file.
        if (auto problem = appendContact(record))
            return notSaved(*problem);
        if (recovery == Recovery::OfThisRecord)
            endRecovery();
        return {SaveResult::Outcome::Saved, {}, primary.problem};
    }
    const bool matches = primary.empty || namesMatch(record.name, primary.fields.at(0)) ||
                         namesMatch(record.number, primary.fields.at(1));
    if (record.notify && !matches)
        return {SaveResult::Outcome::Conflict, primary.fields.at(0), std::nullopt};

    // From here a crash leaves the record being saved in the recovery file, so that the next
    // start finds it in the contact file either way, and once.
    if (recovery == Recovery::OfThisRecord) {
        if (auto problem = writeRecovery(record))
            return notSaved(*problem);
    }
    std::optional<FileProblem> primaryProblem;
    if (record.notify) {
        RecordWriter writer(primaryFile(), RecordWriter::Mode::Replace);
        if (!writer.writeRecord({record.name, record.number, record.message}) || !writer.commit())
            primaryProblem = writer.problem();
    } else if (matches) {
        primaryProblem = emptyPrimary();
    }
    // The contact would page the wrong person, or not be paged at all: it is not saved.
    if (primaryProblem)
        return notSaved(*primaryProblem);
    if (auto problem = appendContact(record))
        return notSaved(*problem);
    if (recovery == Recovery::OfThisRecord)
        endRecovery();
    return {};
}

std::optional<FileProblem> ContactStore::putBack(const ContactRecord &record)
{
    if (auto problem = appendContact(record))
        return problem;
    endRecovery();
    return std::nullopt;
}

std::optional<FileProblem> ContactStore::writePageRequest(const QString &name)
{
    const Contents contents = readContacts();
    if (contents.problem)
        return contents.problem;
    PageTarget target;
    for (const ContactRecord &r : contents.records) {
        if (namesMatch(name, r.name))
            target = {r.name, r.number, r.message};
    }
    return DataFiles::writePageRequest(target);
}

ContactStore::Recovered ContactStore::recoverEdit()
{
    if (!recoveryFileExists())
        return {};
    const DataFiles::LastRecord last = DataFiles::readLastRecord(recoveryFile(), kContactFields);
    if (last.problem)
        return {std::nullopt, last.problem};
    Recovered recovered;
    const ContactRecord record = contactFrom(last.fields);
    // An empty recovery file (emptied by hand) holds nobody.
    if (!record.name.isEmpty() || !record.number.isEmpty() || !record.message.isEmpty()) {
        const Contents contents = readContacts();
        if (contents.problem)
            return {std::nullopt, contents.problem};
        bool present = false;
        for (const ContactRecord &r : contents.records)
            present = present || sameRecord(r, record);
        // Present already: the program ended after saving it, before it could say so.
        if (!present) {
            if (auto problem = appendContact(record))
                return {std::nullopt, problem};
            recovered.record = record;
        }
    }
    recovered.problem = endRecovery();
    return recovered;
}
