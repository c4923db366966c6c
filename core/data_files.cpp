// SPDX-License-Identifier: GPL-3.0-or-later
#include "data_files.h"

#include <sys/stat.h>

#include <QFile>

#include "data_directory.h"
#include "record_format.h"
#include "safe_file.h"

namespace DataFiles {

FileProblem shortRecordProblem(const QString &path, int fieldCount)
{
    return {path, FileProblem::ShortRecord{fieldCount}};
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

LineRecords readLineRecords(const QString &path)
{
    LineRecords result;
    const SafeFile::Contents contents = SafeFile::read(path);
    if (contents.problem) {
        if (!contents.problem->is<FileProblem::Missing>())
            result.problem = contents.problem;
        return result;
    }
    const QString text = RecordReader::decode(contents.bytes);
    RecordReader reader;
    int line = 1;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text.at(end) != u'\r' && text.at(end) != u'\n')
            ++end;
        reader.openText(text.mid(start, end - start));
        QStringList record;
        QStringList field;
        while (!reader.atEnd() && reader.readRecord(1, field))
            record.append(field.at(0));
        if (!record.isEmpty())
            result.records.append({line, record});
        // CR LF, a lone LF and a lone CR each end one line.
        if (end < text.size() && text.at(end) == u'\r' && end + 1 < text.size() &&
            text.at(end + 1) == u'\n')
            ++end;
        start = end + 1;
        ++line;
    }
    return result;
}

QString defaultConfigurationLine()
{
    const ConfigRecord defaults = defaultConfiguration();
    return RecordWriter::formatRecord(
               {defaults.pagerDelay, defaults.modemPort, defaults.initString})
        .value_or(QString());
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

std::optional<FileProblem> readContactNames(const std::function<void(QString &&)> &visit,
                                            ShortLastRecord shortLastRecord)
{
    RecordReader reader;
    if (!reader.open(DataDirectory::file(DataDirectory::kContactFile)))
        return reader.problem();
    QString name;
    while (!reader.atEnd()) {
        if (!reader.readFirstOfRecord(kContactFields, name)) {
            if (shortLastRecord == ShortLastRecord::IsAProblem)
                return shortRecordProblem(reader.path(), kContactFields);
            break;
        }
        visit(std::move(name));
    }
    return std::nullopt;
}

namespace {

// Which file a path names at this moment, how long it is and when it last changed; all zero when
// it names none.
struct FileState {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec changed{};

    bool operator==(const FileState &other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

FileState stateOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {info.st_dev, info.st_ino, info.st_size, info.st_ctim};
}

// A person's edits are seconds apart, so one read more finds the files at rest. A program that
// edits without a pause is given up on after this many, and the name is said not to be there.
constexpr int kContactReads = 50;

}  // namespace

bool namesMatch(const QString &wanted, const QString &name)
{
    return !wanted.isNull() && wanted == name;
}

bool RecordOfName::take(ContactRecord &&record)
{
    if (!namesMatch(m_name, record.name))
        return false;
    found = std::move(record);
    return true;
}

std::optional<FileProblem> readContact(const QString &name, PageTarget &target)
{
    const auto matches = [&](const QString &recorded) { return namesMatch(name, recorded); };
    const QString contactFile = DataDirectory::file(DataDirectory::kContactFile);
    const QString recoveryFile = DataDirectory::file(DataDirectory::kEditRecovery);
    // At every moment the contact is in one of the two files: an Edit writes the recovery file
    // before it takes the contact out of the contact file, and its OK appends the contact before
    // it removes the recovery file. Two reads are not one moment, though: an OK between them
    // hides the contact from both. So when neither read finds it and either file changed while
    // they were read, both are read again.
    for (int read = 1;; ++read) {
        const FileState contactsBefore = stateOf(contactFile);
        const FileState recoveryBefore = stateOf(recoveryFile);
        std::optional<PageTarget> found;
        RecordOfName named(name);
        if (auto problem = readContacts([&](ContactRecord &&r) { named.take(std::move(r)); }))
            return problem;
        if (named.found)
            found = PageTarget{named.found->name, named.found->number, named.found->message};
        // While summora edits a contact, it is out of the contact file and in the recovery file.
        if (!found && recoveryBefore.inode != 0) {
            const LastRecord edited = readLastRecord(recoveryFile, kContactFields);
            if (edited.problem && !edited.problem->is<FileProblem::Missing>())
                return edited.problem;
            if (!edited.problem && matches(edited.fields.at(0)))
                found = PageTarget{edited.fields.at(0), edited.fields.at(1), edited.fields.at(2)};
        }
        if (found) {
            target = *found;
            return std::nullopt;
        }
        const bool unchanged =
            stateOf(contactFile) == contactsBefore && stateOf(recoveryFile) == recoveryBefore;
        if (unchanged || read == kContactReads)
            break;
    }
    return FileProblem{contactFile, FileProblem::NoSuchContact{name}};
}

void deletePageRequest()
{
    // A page request left behind is harmless: the next Page replaces it.
    SafeFile::remove(DataDirectory::file(DataDirectory::kPageRequest));
}

}  // namespace DataFiles
