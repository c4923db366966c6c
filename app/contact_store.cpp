// SPDX-License-Identifier: GPL-3.0-or-later
#include "contact_store.h"

#include <QFileInfo>
#include <QStringList>
#include <array>

#include "data_directory.h"
#include "data_files.h"
#include "record_format.h"
#include "safe_file.h"

namespace {

using DataFiles::contactFrom;
using DataFiles::kContactFields;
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
QString deleteNoteFile()
{
    return DataDirectory::file(DataDirectory::kDeleteNote);
}

// An absent value as the empty text, which the writer puts in quotes (""): in a rewrite, where
// records run together on one line, an absent value written as nothing would shift every
// record after it.
QStringView emptyIfAbsent(const QString &value)
{
    return value.isNull() ? QStringView(u"") : QStringView(value);
}

QStringView flagText(bool notify)
{
    return notify ? QStringView(u"1") : QStringView(u"0");
}

// A contact's four fields, in the order of the contact file.
std::array<QStringView, kContactFields> contactFields(const ContactRecord &r)
{
    return {emptyIfAbsent(r.name), emptyIfAbsent(r.number), emptyIfAbsent(r.message),
            flagText(r.notify)};
}

QStringList contactFieldList(const ContactRecord &r)
{
    QStringList fields;
    for (const QStringView field : contactFields(r))
        fields.append(field.toString());
    return fields;
}

}  // namespace

bool ContactStore::namesMatch(const QString &wanted, const QString &name)
{
    return DataFiles::namesMatch(wanted, name);
}

ContactStore::Names ContactStore::loadNames(ShortLastRecord shortLastRecord)
{
    Names result;
    result.problem = DataFiles::readContactNames(
        [&](QString &&name) { result.names.append(std::move(name)); }, shortLastRecord);
    return result;
}

ContactStore::Kept ContactStore::keepAllBut(const QString &name) const
{
    // Records run together on one line, as they are read: no list of 100,000 contacts is
    // built only to be written out again.
    Kept kept;
    std::optional<QString> unstorable;
    DataFiles::RecordOfName named(name);
    kept.problem = DataFiles::readContacts([&](ContactRecord &&r) {
        if (named.take(std::move(r)))
            return;
        const std::array<QStringView, kContactFields> fields = contactFields(r);
        if (!RecordWriter::appendRecord(kept.line, fields) && !unstorable)
            unstorable = r.name;
    });
    kept.found = std::move(named.found);
    // A value read from a hand-edited file may hold what the format cannot store; the whole
    // rewrite is refused then, and the file stays as it was.
    if (!kept.problem && unstorable) {
        kept.problem = FileProblem{contactFile(), FileProblem::QuoteInRecord{*unstorable}};
    }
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
    if (auto problem = finishDelete())
        return {std::nullopt, problem};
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

ContactStore::Removed ContactStore::remove(const QString &name)
{
    if (auto problem = finishDelete())
        return {false, problem};
    const Primary primary = readPrimary();
    const bool primaryNamesIt =
        !primary.problem && !primary.empty && namesMatch(name, primary.fields.at(0));
    const Kept kept = keepAllBut(name);
    if (kept.problem)
        return {false, kept.problem};
    // Between the two writes the delete file says what is left to do.
    const QString note = deleteNoteFile();
    if (primaryNamesIt) {
        RecordWriter writer(note, RecordWriter::Mode::Replace);
        if (!writer.writeRecord({name}) || !writer.commit())
            return {false, writer.problem()};
    }
    if (auto problem = replaceContacts(kept.line)) {
        SafeFile::remove(note);
        return {false, problem};
    }
    // The primary file could not be read: the contact is gone, and the program cannot go on.
    if (primary.problem)
        return {true, primary.problem};
    if (primaryNamesIt) {
        if (auto problem = emptyPrimary())
            return {true, problem};  // the delete file stays: the next try finishes it
        SafeFile::remove(note);
    }
    return {true, std::nullopt};
}

std::optional<FileProblem> ContactStore::finishDelete()
{
    const QString note = deleteNoteFile();
    if (!QFileInfo::exists(note))
        return std::nullopt;
    const DataFiles::LastRecord last = DataFiles::readLastRecord(note, 1);
    if (last.problem)
        return last.problem;
    const QString &name = last.fields.at(0);
    // The contact may still be in the file (the program ended before the rewrite).
    const Kept kept = keepAllBut(name);
    if (kept.problem)
        return kept.problem;
    if (kept.found) {
        if (auto problem = replaceContacts(kept.line))
            return problem;
    }
    if (auto problem = clearPrimaryIfNamed(name))
        return problem;
    return SafeFile::remove(note);
}

QString ContactStore::autoNotifyName() const
{
    PageTarget target;
    if (DataFiles::readPageTarget(primaryFile(), target) || target.number.isEmpty())
        return {};
    return target.name;
}

ContactStore::Primary ContactStore::readPrimary() const
{
    Primary primary;
    SafeFile::Contents contents = SafeFile::read(primaryFile());
    if (contents.problem) {
        primary.problem = contents.problem;
        return primary;
    }
    RecordReader reader;
    reader.openText(RecordReader::decode(contents.bytes));
    // Past the end means the file is empty: there is no primary contact.
    primary.empty = !reader.readRecord(kPrimaryFields, primary.fields);
    primary.bytes = std::move(contents.bytes);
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
    if (!primary.empty && namesMatch(name, primary.fields.at(0)))
        return emptyPrimary();
    return std::nullopt;
}

std::optional<FileProblem> ContactStore::appendContact(const ContactRecord &record)
{
    RecordWriter writer(contactFile(), RecordWriter::Mode::Append);
    if (writer.writeRecord(contactFieldList(record)) && writer.commit())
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
    if (writer.writeRecord(contactFieldList(record)) && writer.commit())
        return std::nullopt;
    return writer.problem();
}

std::optional<FileProblem> ContactStore::endRecovery()
{
    return SafeFile::remove(recoveryFile());
}

ContactStore::PrimaryStep ContactStore::primaryStep(const ContactRecord &record,
                                                    const Primary &primary)
{
    using Action = PrimaryStep::Action;
    const bool matches = primary.empty || namesMatch(record.name, primary.fields.at(0)) ||
                         namesMatch(record.number, primary.fields.at(1));
    if (record.notify && !matches)
        return {Action::Keep, true};
    if (record.notify) {
        const QStringList fields{record.name, record.number, record.message};
        // Already so: nothing to write (a contact put back as it was taken out).
        if (!primary.empty && primary.fields == fields)
            return {Action::Keep, false};
        return {Action::Write, false};
    }
    return {matches && !primary.empty ? Action::Empty : Action::Keep, false};
}

std::optional<FileProblem> ContactStore::applyPrimaryStep(const ContactRecord &record,
                                                          PrimaryStep step)
{
    switch (step.action) {
        case PrimaryStep::Action::Keep:
            return std::nullopt;
        case PrimaryStep::Action::Empty:
            return emptyPrimary();
        case PrimaryStep::Action::Write: {
            RecordWriter writer(primaryFile(), RecordWriter::Mode::Replace);
            if (writer.writeRecord({record.name, record.number, record.message}) && writer.commit())
                return std::nullopt;
            return writer.problem();
        }
    }
    return std::nullopt;
}

ContactStore::SaveResult ContactStore::save(const ContactRecord &record)
{
    if (auto problem = finishDelete())
        return {SaveResult::Outcome::NotSaved, {}, problem};
    // A contact an earlier edit could not put back goes back first, unless it is this very
    // contact, left by an earlier try of this save that could not be undone.
    if (recoveryFileExists()) {
        const DataFiles::LastRecord left =
            DataFiles::readLastRecord(recoveryFile(), kContactFields);
        if (left.problem || contactFrom(left.fields) != record) {
            if (auto problem = recoverEdit().problem)
                return {SaveResult::Outcome::NotSaved, {}, problem};
        }
    }
    return saveRecord(record);
}

ContactStore::SaveResult ContactStore::saveEdited(const ContactRecord &record)
{
    return saveRecord(record);
}

ContactStore::SaveResult ContactStore::saveRecord(const ContactRecord &record)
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
        endRecovery();
        return {SaveResult::Outcome::SavedWithoutPrimaryRule, {}, primary.problem};
    }
    const PrimaryStep step = primaryStep(record, primary);
    if (step.conflict)
        return {SaveResult::Outcome::Conflict, primary.fields.at(0), std::nullopt};

    // From here until the end the recovery file holds the record being saved: a crash at any
    // point, and the next start puts it in the contact file once and the primary file in step.
    // A write that fails puts back what was there before, so that the files stay as they were.
    // A new contact that leaves the primary file alone needs none: its one write, the append,
    // is whole or not at all.
    const SafeFile::Contents before = SafeFile::read(recoveryFile());
    const bool editing = !before.problem;
    const auto restoreRecovery = [&] {
        if (editing)
            SafeFile::replace(recoveryFile(), before.bytes);
        else
            endRecovery();
    };
    if (editing || step.action != PrimaryStep::Action::Keep) {
        if (auto problem = writeRecovery(record))
            return notSaved(*problem);
    }
    if (auto problem = applyPrimaryStep(record, step)) {
        restoreRecovery();
        return notSaved(*problem);
    }
    if (auto problem = appendContact(record)) {
        // The primary file goes back to what it was; should even that fail, the recovery file
        // keeps the record, and the next start saves it in both.
        const bool primaryAsBefore = step.action == PrimaryStep::Action::Keep ||
                                     !SafeFile::replace(primaryFile(), primary.bytes).has_value();
        if (primaryAsBefore)
            restoreRecovery();
        return notSaved(*problem);
    }
    endRecovery();
    return {};
}

ContactStore::Recovered ContactStore::putBack(const ContactRecord &record)
{
    // Taken out by this program, it is not in the file: no need to read the file to know.
    return restore(record, Presence::KnownAbsent);
}

ContactStore::Recovered ContactStore::restore(const ContactRecord &taken, Presence presence)
{
    Recovered recovered;
    const Primary primary = readPrimary();
    if (primary.problem) {
        recovered.problem = primary.problem;
        return recovered;
    }
    ContactRecord record = taken;
    PrimaryStep step = primaryStep(record, primary);
    if (step.conflict) {
        // Another contact is paged: this one comes back, but without the mark.
        recovered.primaryName = primary.fields.at(0);
        record.notify = false;
        step = primaryStep(record, primary);
    }
    if (auto problem = applyPrimaryStep(record, step)) {
        recovered.problem = problem;
        return recovered;
    }
    // Present already: the program ended after appending it, before it could end the recovery.
    bool present = false;
    if (presence == Presence::ToBeChecked) {
        if (auto problem = DataFiles::readContacts(
                [&](ContactRecord &&r) { present = present || r == record; })) {
            recovered.problem = problem;
            return recovered;
        }
    }
    if (!present) {
        if (auto problem = appendContact(record)) {
            recovered.problem = problem;
            return recovered;
        }
        recovered.record = record;
    }
    recovered.problem = endRecovery();
    return recovered;
}

ContactStore::Target ContactStore::pageTarget(const QString &name) const
{
    Target found;
    DataFiles::RecordOfName named(name);
    found.problem = DataFiles::readContacts([&](ContactRecord &&r) { named.take(std::move(r)); });
    if (named.found)
        found.target = {named.found->name, named.found->number, named.found->message};
    return found;
}

std::optional<FileProblem> ContactStore::writePageRequest(const QString &name)
{
    const Target found = pageTarget(name);
    if (found.problem)
        return found.problem;
    return DataFiles::writePageRequest(found.target);
}

ContactStore::Recovered ContactStore::recoverEdit()
{
    if (!recoveryFileExists())
        return {};
    const DataFiles::LastRecord last = DataFiles::readLastRecord(recoveryFile(), kContactFields);
    if (last.problem)
        return {std::nullopt, {}, last.problem};
    const ContactRecord record = contactFrom(last.fields);
    // An empty recovery file (emptied by hand) holds nobody.
    if (record.name.isEmpty() && record.number.isEmpty() && record.message.isEmpty())
        return {std::nullopt, {}, endRecovery()};
    // Nor is a record without a name a contact: it would be put back as a list entry that
    // cannot be told from nothing. The file stays for the user to look at.
    if (record.name.isEmpty()) {
        return {std::nullopt, {}, FileProblem{recoveryFile(), FileProblem::NamelessRecord{}}};
    }
    return restore(record, Presence::ToBeChecked);
}

ContactStore::Recovered ContactStore::recoverAfterCrash()
{
    if (auto problem = finishDelete())
        return {std::nullopt, {}, problem};
    return recoverEdit();
}
