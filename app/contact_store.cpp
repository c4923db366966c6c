#include "contact_store.h"

#include "data_directory.h"
#include "data_files.h"
#include "record_format.h"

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

QStringList contactFields(const ContactRecord &r)
{
    return {r.name, r.number, r.message, r.notify ? QStringLiteral("1") : QStringLiteral("0")};
}

}  // namespace

ContactStore::ContactStore(FatalHandler onFatal) : m_onFatal(std::move(onFatal)) {}

bool ContactStore::namesMatch(const QString &wanted, const QString &name)
{
    // An absent name (nothing selected) matches no record.
    return !wanted.isNull() && wanted == name;
}

bool ContactStore::readRecords(bool tolerateShortRecord, bool &complete,
                               const std::function<void(const QStringList &)> &onRecord)
{
    complete = true;
    RecordReader reader;
    if (!reader.open(contactFile())) {
        m_onFatal(reader.problem());
        return false;
    }
    QStringList fields;
    while (!reader.atEnd()) {
        if (!reader.readRecord(kContactFields, fields)) {
            complete = false;
            if (!tolerateShortRecord)
                m_onFatal(DataFiles::shortRecordProblem(reader.path(), kContactFields));
            break;
        }
        onRecord(fields);
    }
    return true;
}

ContactRecord ContactStore::contact(const QStringList &fields)
{
    return {fields.at(0), fields.at(1), fields.at(2), fields.at(3) == QStringLiteral("1")};
}

// The operations go through the file record by record and keep only what they need: with
// 100,000 contacts, holding every record first cost some 30 MB of memory, which took longer
// than the work itself.

QStringList ContactStore::loadNames(bool tolerateShortRecord)
{
    QStringList names;
    bool complete = true;
    readRecords(tolerateShortRecord, complete,
                [&](const QStringList &fields) { names.append(fields.at(0)); });
    return names;
}

ContactStore::Rewrite ContactStore::rewriteWithout(const QString &name)
{
    std::optional<ContactRecord> found;
    std::optional<QString> unstorable;  // the name of a record the format cannot hold
    QString line;                       // the records that stay, run together on one line
    bool complete = true;
    const bool readable = readRecords(false, complete, [&](const QStringList &fields) {
        if (unstorable)
            return;
        const ContactRecord r = contact(fields);
        if (namesMatch(name, r.name)) {
            found = r;  // a later match replaces an earlier one
            return;
        }
        const std::optional<QString> record = RecordWriter::formatRecord(contactFields(r));
        if (record)
            line += *record;
        else
            unstorable = r.name;
    });
    if (!readable || !complete)
        return {};  // never rewrite from a file that was not read whole
    if (unstorable) {
        // A value read from a hand-edited file may hold what the format cannot store; the
        // writer would refuse the whole rewrite, so the file stays as it was.
        m_onFatal({contactFile(), QStringLiteral("holds a double quote or a line break "
                                                 "inside the record of \"%1\"; correct it "
                                                 "with a text editor")
                                      .arg(*unstorable)});
        return {};
    }

    RecordWriter writer;
    bool ok = writer.open(contactFile(), RecordWriter::Mode::Replace);
    if (ok && !line.isEmpty())
        ok = writer.writeLine(line);
    if (!ok || !writer.commit()) {
        m_onFatal(writer.problem());
        return {};
    }
    return {true, found};
}

std::optional<ContactRecord> ContactStore::takeOut(const QString &name)
{
    return rewriteWithout(name).found;
}

bool ContactStore::remove(const QString &name)
{
    return rewriteWithout(name).done;
}

std::optional<QStringList> ContactStore::readPrimary(bool &empty)
{
    RecordReader reader;
    if (!reader.open(primaryFile())) {
        m_onFatal(reader.problem());
        return std::nullopt;
    }
    QStringList fields;
    // Past the end means the file is empty: there is no primary contact.
    empty = !reader.readRecord(kPrimaryFields, fields);
    return fields;
}

void ContactStore::emptyPrimary()
{
    RecordWriter writer;
    if (writer.open(primaryFile(), RecordWriter::Mode::Replace))
        writer.commit();  // failures from here on are skipped
}

void ContactStore::clearPrimaryIfNamed(const QString &name)
{
    bool empty = false;
    const std::optional<QStringList> primary = readPrimary(empty);
    if (!primary)
        return;
    if (empty || namesMatch(name, primary->at(0)))
        emptyPrimary();
}

std::optional<FileProblem> ContactStore::appendContact(const ContactRecord &record)
{
    RecordWriter writer;
    if (writer.open(contactFile(), RecordWriter::Mode::Append) &&
        writer.writeRecord(contactFields(record)) && writer.commit())
        return std::nullopt;
    return writer.problem();
}

ContactStore::SaveResult ContactStore::save(const ContactRecord &record)
{
    bool empty = false;
    const std::optional<QStringList> primary = readPrimary(empty);
    if (primary) {
        const bool matches = empty || namesMatch(record.name, primary->at(0)) ||
                             namesMatch(record.number, primary->at(1));
        if (!record.notify) {
            if (matches)
                emptyPrimary();
        } else if (matches) {
            RecordWriter writer;
            if (writer.open(primaryFile(), RecordWriter::Mode::Replace) &&
                writer.writeRecord({record.name, record.number, record.message}))
                writer.commit();
        } else {
            return {SaveResult::Outcome::Conflict, primary->at(0), {}};
        }
    }
    // The one failure that is not skipped: a contact that was not written would be lost.
    if (auto problem = appendContact(record))
        return {SaveResult::Outcome::NotWritten, {}, *problem};
    return {};
}

bool ContactStore::putBack(const ContactRecord &record)
{
    return !appendContact(record);
}

bool ContactStore::writePageRequest(const QString &name)
{
    PageTarget target;
    bool complete = true;
    const bool readable = readRecords(false, complete, [&](const QStringList &fields) {
        if (namesMatch(name, fields.at(0)))
            target = {fields.at(0), fields.at(1), fields.at(2)};
    });
    if (!readable || !complete)
        return false;
    if (const auto problem = DataFiles::writePageRequest(target)) {
        m_onFatal(*problem);
        return false;
    }
    return true;
}
