// SPDX-License-Identifier: GPL-3.0-or-later
#include "data_files.h"

#include <QFileInfo>

#include "data_directory.h"
#include "record_format.h"
#include "safe_file.h"

namespace DataFiles {

// Reads and writes the record files through RecordReader and RecordWriter. The configuration and
// page target are read by their last record, and the configuration and page request are written as
// a single record that replaces the file; contacts are streamed to a callback, one at a time. When
// a read fails, the caller's output argument keeps its old values, since it is assigned last.
FileProblem shortRecordProblem(const QString &path, int fieldCount)
{
    FileProblem problem;
    problem.path = path;
    problem.kind = FileProblem::Kind::ShortRecord;
    problem.fieldCount = fieldCount;
    return problem;
}

// Reads the file to its end, each full record replacing the one before. With fieldCount 3, seven
// fields give two full records and then a ShortRecord problem. The result still holds the second
// record then, so callers test problem first.
LastRecord readLastRecord(const QString &path, int fieldCount)
{
    LastRecord result;
    RecordReader reader;
    if (!reader.open(path)) {
        result.problem = reader.problem();
        return result;
    }
    QStringList fields;
    while (!reader.atEnd()) {
        if (!reader.readRecord(fieldCount, fields)) {
            result.problem = shortRecordProblem(path, fieldCount);
            return result;
        }
        result.fields = fields;
    }
    // After an empty file this gives fieldCount null strings, so callers can use at() without a
    // size check.
    while (result.fields.size() < fieldCount)
        result.fields.append(QString());
    return result;
}

ConfigRecord defaultConfiguration()
{
    return {QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("ATDT")};
}

std::optional<FileProblem> readConfiguration(ConfigRecord &config)
{
    // An empty file is no problem here and gives empty values, not those of
    // defaultConfiguration().
    const LastRecord last = readLastRecord(DataDirectory::file(DataDirectory::kConfigFile));
    if (last.problem)
        return last.problem;
    config = {last.fields.at(0), last.fields.at(1), last.fields.at(2)};
    return std::nullopt;
}

namespace {

std::optional<FileProblem> replaceWithRecord(const QString &path, const QStringList &fields)
{
    RecordWriter writer(path, RecordWriter::Mode::Replace);
    if (writer.writeRecord(fields) && writer.commit())
        return std::nullopt;
    return writer.problem();
}

}  // namespace

std::optional<FileProblem> writeConfiguration(const ConfigRecord &config)
{
    return replaceWithRecord(DataDirectory::file(DataDirectory::kConfigFile),
                             {config.pagerDelay, config.modemPort, config.initString});
}

std::optional<FileProblem> readPageTarget(const QString &path, PageTarget &target)
{
    const LastRecord last = readLastRecord(path);
    if (last.problem)
        return last.problem;
    target = {last.fields.at(0), last.fields.at(1), last.fields.at(2)};
    return std::nullopt;
}

std::optional<FileProblem> writePageRequest(const PageTarget &target)
{
    return replaceWithRecord(DataDirectory::file(DataDirectory::kPageRequest),
                             {target.name, target.number, target.message});
}

ContactRecord contactFrom(const QStringList &fields)
{
    // Only exactly "1" sets the flag; "true" or " 1" leaves it off. The list needs at least
    // kContactFields entries.
    return {fields.at(0), fields.at(1), fields.at(2), fields.at(3) == QStringLiteral("1")};
}

std::optional<FileProblem> readContacts(const std::function<void(ContactRecord &&)> &visit,
                                        ShortLastRecord shortLastRecord)
{
    RecordReader reader;
    if (!reader.open(DataDirectory::file(DataDirectory::kContactFile)))
        return reader.problem();
    QStringList fields;
    while (!reader.atEnd()) {
        // Earlier records have already gone to visit when a short one turns up, so a caller that
        // gets a problem may hold part of the contacts.
        if (!reader.readRecord(kContactFields, fields)) {
            if (shortLastRecord == ShortLastRecord::IsAProblem)
                return shortRecordProblem(reader.path(), kContactFields);
            break;
        }
        visit(contactFrom(fields));
    }
    return std::nullopt;
}

std::optional<FileProblem> readContact(const QString &name, PageTarget &target)
{
    const auto matches = [&](const QString &recorded) {
        // An empty name matches nothing, not even a record without a name.
        return !name.isEmpty() && recorded == name;
    };
    std::optional<PageTarget> found;
    if (auto problem = readContacts([&](ContactRecord &&r) {
            if (matches(r.name))  // a later record of the name replaces an earlier one
                found = PageTarget{std::move(r.name), std::move(r.number), std::move(r.message)};
        }))
        return problem;
    // While summora edits a contact, it is out of the contact file and in the recovery file.
    const QString recoveryFile = DataDirectory::file(DataDirectory::kEditRecovery);
    // Read only when the contact file lacks the name, so a damaged recovery file does not block
    // the contacts found there. Its existence is tested first because readLastRecord() reports a
    // missing file as a problem, while here it just means no open edit.
    if (!found && QFileInfo::exists(recoveryFile)) {
        const LastRecord edited = readLastRecord(recoveryFile, kContactFields);
        if (edited.problem)
            return edited.problem;
        if (matches(edited.fields.at(0)))
            found = PageTarget{edited.fields.at(0), edited.fields.at(1), edited.fields.at(2)};
    }
    if (!found) {
        FileProblem problem;
        problem.path = DataDirectory::file(DataDirectory::kContactFile);
        problem.kind = FileProblem::Kind::NoSuchContact;
        problem.value = name;
        return problem;
    }
    target = *found;
    return std::nullopt;
}

void deletePageRequest()
{
    // A page request left behind is harmless: the next Page replaces it.
    SafeFile::remove(DataDirectory::file(DataDirectory::kPageRequest));
}

}  // namespace DataFiles
