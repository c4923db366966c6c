#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "records.h"

// The rules of the pager list over the contact file, the primary file and the page request:
// names are the key and match exactly, a contact is edited by taking it out of the file and
// saving it again, and at most one contact is the primary contact that summora-notify pages.
// Holds nothing between operations; every operation opens and closes its files.
class ContactStore {
public:
    // Called when a data file that must be read is missing or unreadable; it is expected to end
    // the program. When it returns, the operation goes on as if the file were empty.
    using FatalHandler = std::function<void(const FileProblem &)>;

    explicit ContactStore(FatalHandler onFatal);

    struct SaveResult {
        // NotWritten: the contact could not be appended to the contact file.
        enum class Outcome { Saved, Conflict, NotWritten } outcome = Outcome::Saved;
        QString primaryName;  // with Conflict: who is the primary contact
        FileProblem problem;  // with NotWritten: why
    };

    // Names in file order. A short last record is fatal unless tolerateShortRecord is set, in
    // which case the names read before it are returned.
    QStringList loadNames(bool tolerateShortRecord = false);
    // Removes every record of that name and returns the last of them.
    std::optional<ContactRecord> takeOut(const QString &name);
    // False when the contact file could not be rewritten (already reported as fatal).
    bool remove(const QString &name);
    // Empties the primary file when it is empty already or names that contact.
    void clearPrimaryIfNamed(const QString &name);
    SaveResult save(const ContactRecord &record);
    // Puts a record back at the end of the contact file, leaving the primary file alone.
    bool putBack(const ContactRecord &record);
    // False when the page request could not be written (already reported as fatal).
    bool writePageRequest(const QString &name);

    static bool namesMatch(const QString &wanted, const QString &name);
    // Reports a data file that the program cannot do without, as the store itself does.
    void reportFatal(const FileProblem &problem) const { m_onFatal(problem); }

private:
    // Reads the contact file record by record; false when it cannot be opened (reported as
    // fatal). complete is false after a short last record (fatal unless tolerated).
    bool readRecords(bool tolerateShortRecord, bool &complete,
                     const std::function<void(const QStringList &)> &onRecord);
    static ContactRecord contact(const QStringList &fields);
    struct Rewrite {
        bool done = false;
        std::optional<ContactRecord> found;
    };
    Rewrite rewriteWithout(const QString &name);
    // Reads the primary file's one record (fields absent when it is empty); nullopt when the file
    // cannot be opened, which has already been reported as fatal.
    std::optional<QStringList> readPrimary(bool &empty);
    void emptyPrimary();
    std::optional<FileProblem> appendContact(const ContactRecord &record);

    FatalHandler m_onFatal;
};
