// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "records.h"

// The rules of the pager list over the contact file, the primary file and the page request:
// names are the key and match exactly, a contact is edited by taking it out of the file and
// saving it again, and at most one contact is the primary contact that summora-notify pages.
// Holds nothing between operations; every operation opens and closes its files and returns what
// went wrong as a FileProblem: a file that cannot be read (the program cannot go on) or one that
// cannot be written (it is left as it was, and nothing after that step is done).
//
// While a contact is out of the contact file for editing, it is kept in the recovery file, so
// that not even a crash loses it: the next start puts it back (recoverEdit()).
class ContactStore {
public:
    // What a short last record of the contact file means to a read.
    enum class ShortLastRecord {
        IsAProblem,    // the file cannot be used
        IsPassedOver,  // the names before it are taken (the list reload after a save)
    };
    struct Names {
        QStringList names;  // in file order
        std::optional<FileProblem> problem;
    };
    Names loadNames(ShortLastRecord shortLastRecord = ShortLastRecord::IsAProblem);

    struct TakenOut {
        std::optional<ContactRecord> record;  // the last record of that name, if any
        std::optional<FileProblem> problem;   // when set, the file was left as it was
    };
    // Removes every record of that name, keeping the last of them in the recovery file. A
    // recovery file that an earlier edit could not end is put back first.
    TakenOut takeOut(const QString &name);
    std::optional<FileProblem> remove(const QString &name);
    // Empties the primary file when it is empty already or names that contact.
    std::optional<FileProblem> clearPrimaryIfNamed(const QString &name);

    struct SaveResult {
        enum class Outcome {
            Saved,
            Conflict,  // another contact is the primary contact; nothing was written
            NotSaved,  // problem says why
        } outcome = Outcome::Saved;
        QString primaryName;  // with Conflict: who is the primary contact
        // With NotSaved: why. With Saved: a primary file that could not be read (the contact
        // was appended all the same, and the program cannot go on).
        std::optional<FileProblem> problem;
    };
    // Saves a new contact: the primary-contact rule, then an append to the contact file.
    SaveResult save(const ContactRecord &record);
    // Saves the contact that takeOut() took out, with its fields as they now stand, and ends its
    // recovery file.
    SaveResult saveEdited(const ContactRecord &record);
    // Puts a taken-out record back at the end of the contact file, leaving the primary file
    // alone, and ends the edit's recovery file.
    std::optional<FileProblem> putBack(const ContactRecord &record);
    std::optional<FileProblem> writePageRequest(const QString &name);

    struct Recovered {
        std::optional<ContactRecord> record;  // the contact put back, if one had to be
        std::optional<FileProblem> problem;
    };
    // At start: a recovery file left by a program that ended during an edit puts its contact
    // back into the contact file, unless that exact record is there already.
    Recovered recoverEdit();

    static bool namesMatch(const QString &wanted, const QString &name);

private:
    // Hands every record of the contact file to visit, in file order.
    std::optional<FileProblem> readContacts(
        const std::function<void(ContactRecord &&)> &visit,
        ShortLastRecord shortLastRecord = ShortLastRecord::IsAProblem) const;
    // The contact file's records without those of that name, formatted to run together on one
    // line, and the last record of that name.
    struct Kept {
        QString line;
        std::optional<ContactRecord> found;
        std::optional<FileProblem> problem;
    };
    Kept keepAllBut(const QString &name) const;
    std::optional<FileProblem> replaceContacts(const QString &line);
    struct Primary {
        QStringList fields;  // absent when the file is empty
        bool empty = false;
        std::optional<FileProblem> problem;
    };
    Primary readPrimary() const;
    std::optional<FileProblem> emptyPrimary();
    std::optional<FileProblem> appendContact(const ContactRecord &record);
    enum class Recovery { None, OfThisRecord };
    SaveResult saveRecord(const ContactRecord &record, Recovery recovery);
    std::optional<FileProblem> writeRecovery(const ContactRecord &record);
    std::optional<FileProblem> endRecovery();
    bool recoveryFileExists() const;
};
