// SPDX-License-Identifier: GPL-3.0-or-later
#include "contact_store.h"

#include <QFileInfo>
#include <array>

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

// The same, without a copy: an absent value is viewed as the empty text.
QStringView quotedView(const QString &value)
{
    return value.isNull() ? QStringView(u"") : QStringView(value);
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

std::optional<FileProblem> ContactStore::readContacts(
    const std::function<void(ContactRecord &&)> &visit, ShortLastRecord shortLastRecord) const
{
    RecordReader reader;
    if (!reader.open(contactFile()))
        return reader.problem();
    QStringList fields;
    while (!reader.atEnd()) {
        if (!reader.readRecord(kContactFields, fields)) {
            if (shortLastRecord == ShortLastRecord::IsAProblem)
                return DataFiles::shortRecordProblem(reader.path(), kContactFields);
            break;
        }
        visit(contactFrom(fields));
    }
    return std::nullopt;
}

ContactStore::Names ContactStore::loadNames(ShortLastRecord shortLastRecord)
{
    Names result;
    result.problem = readContacts(
        [&](ContactRecord &&r) { result.names.append(std::move(r.name)); }, shortLastRecord);
    return result;
}

ContactStore::Kept ContactStore::keepAllBut(const QString &name) const
{
    // Records run together on one line, as they are read: no list of 100,000 contacts is
    // built only to be written out again.
    Kept kept;
    std::optional<QString> unstorable;
    kept.problem = readContacts([&](ContactRecord &&r) {
        if (namesMatch(name, r.name)) {
            kept.found = std::move(r);  // a later match replaces an earlier one
            return;
        }
        const QString flag = r.notify ? QStringLiteral("1") : QStringLiteral("0");
        const std::array<QStringView, kContactFields> fields{
            quotedView(r.name), quotedView(r.number), quotedView(r.message), flag};
        if (!RecordWriter::appendRecord(kept.line, fields) && !unstorable)
            unstorable = r.name;
    });
    // A value read from a hand-edited file may hold what the format cannot store; the whole
    // rewrite is refused then, and the file stays as it was.
    if (!kept.problem && unstorable)
        kept.problem = FileProblem{contactFile(),
                                   QStringLiteral("holds a double quote or a line break inside "
                                                  "the record of \"%1\"; correct it with a text "
                                                  "editor")
                                       .arg(*unstorable)};
    return kept;
}

std::optional<FileProblem> ContactStore::replaceContacts(const QString &line)
{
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
    Kept kept = keepAllBut(name);
    if (kept.problem)
        return {std::nullopt, kept.problem};
    // The contact goes into the recovery file before it leaves the contact file.
    if (kept.found) {
        if (auto problem = writeRecovery(*kept.found))
            return {std::nullopt, problem};
    }
    if (auto problem = replaceContacts(kept.line)) {
        if (kept.found)
            endRecovery();  // it is still in the contact file
        return {std::nullopt, problem};
    }
    return {std::move(kept.found), std::nullopt};
}

std::optional<FileProblem> ContactStore::remove(const QString &name)
{
    const Kept kept = keepAllBut(name);
    if (kept.problem)
        return kept.problem;
    return replaceContacts(kept.line);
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
    PageTarget target;
    const std::optional<FileProblem> problem = readContacts([&](ContactRecord &&r) {
        if (namesMatch(name, r.name))  // a later match replaces an earlier one
            target = {std::move(r.name), std::move(r.number), std::move(r.message)};
    });
    if (problem)
        return problem;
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
        bool present = false;
        if (auto problem = readContacts(
                [&](ContactRecord &&r) { present = present || sameRecord(r, record); }))
            return {std::nullopt, problem};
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
