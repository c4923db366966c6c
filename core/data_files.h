// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

#include "records.h"

// Whole-file operations that several parts of both programs share.
namespace DataFiles {

// The last record of fieldCount fields of a file (the configuration, the primary contact, the
// page request); an empty file yields absent values. A missing or unreadable file, or one whose
// last record is short, is a problem.
struct LastRecord {
    QStringList fields;
    std::optional<FileProblem> problem;
};
LastRecord readLastRecord(const QString &path, int fieldCount = 3);

ConfigRecord defaultConfiguration();
// Reads configure.dzr; the problem is set when it cannot be used.
std::optional<FileProblem> readConfiguration(ConfigRecord &config);
std::optional<FileProblem> writeConfiguration(const ConfigRecord &config);

// Reads a page target (page.tmp or primary.dzr): its last record.
std::optional<FileProblem> readPageTarget(const QString &path, PageTarget &target);
std::optional<FileProblem> writePageRequest(const PageTarget &target);
// Reads the contact of that name as a page target: the last record of that name in the contact
// file, or else the contact whose edit is open in summora (the edit's recovery file). Names
// match exactly, as everywhere. NoSuchContact when neither holds one of that name.
std::optional<FileProblem> readContact(const QString &name, PageTarget &target);

// The contact file's records: name, number, message and the Auto Notify flag ("1").
constexpr int kContactFields = 4;
ContactRecord contactFrom(const QStringList &fields);
// What a short last record of the contact file means to a read.
enum class ShortLastRecord {
    IsAProblem,    // the file cannot be used
    IsPassedOver,  // the names before it are taken (the list reload after a save)
};
// Whether a record's name is the name looked for: exactly, character for character. No name at
// all (nothing selected) is no record's; an empty name is a record's whose name is empty.
bool namesMatch(const QString &wanted, const QString &name);
// The record of a name among records read in file order: the last that has the name, as a later
// record of a name replaces an earlier one.
class RecordOfName {
public:
    explicit RecordOfName(QString name) : m_name(std::move(name)) {}
    // Takes the record when it has the name; true when it did.
    bool take(ContactRecord &&record);
    std::optional<ContactRecord> found;

private:
    QString m_name;
};

// The first-start configuration as the line configure.dzr holds it, without its line end.
QString defaultConfigurationLine();

// Hands every record of the contact file to visit, in file order.
std::optional<FileProblem> readContacts(
    const std::function<void(ContactRecord &&)> &visit,
    ShortLastRecord shortLastRecord = ShortLastRecord::IsAProblem);
// The same for the names alone, as the pager list needs them: nothing else of a record is copied.
std::optional<FileProblem> readContactNames(
    const std::function<void(QString &&)> &visit,
    ShortLastRecord shortLastRecord = ShortLastRecord::IsAProblem);
void deletePageRequest();

// The records of a file whose every line is one record, however many fields it has (services.dzr,
// ways.dzr), each with its line number, counted from 1. Blank lines hold none. A missing file
// holds no record and is no problem; one that cannot be read is.
struct LineRecord {
    int line = 0;
    QStringList fields;
};
struct LineRecords {
    QList<LineRecord> records;
    std::optional<FileProblem> problem;
};
LineRecords readLineRecords(const QString &path);

// The problem of a file whose last record has fewer fields than its readers need.
FileProblem shortRecordProblem(const QString &path, int fieldCount);

}  // namespace DataFiles
