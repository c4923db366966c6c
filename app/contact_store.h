// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "data_files.h"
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
    using ShortLastRecord = DataFiles::ShortLastRecord;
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

    struct Removed {
        bool removed = false;  // the contact file no longer holds the name (reload the list)
        std::optional<FileProblem> problem;
    };
    // Delete: removes every record of that name and empties the primary file when it names that
    // contact. Until both are done a note in the delete file says so, and the next start (or
    // the next Delete) finishes the job: a crash never leaves summora-notify paging a deleted
    // contact.
    Removed remove(const QString &name);
    // Empties the primary file when it names that contact.
    std::optional<FileProblem> clearPrimaryIfNamed(const QString &name);

    struct SaveResult {
        enum class Outcome {
            Saved,
            Conflict,  // another contact is the primary contact; nothing was written
            NotSaved,  // problem says why; every file is as it was
            // The primary file could not be read (problem says why), so the primary-contact
            // rule could not be applied; the contact was appended all the same, so as not to be
            // lost, and the program cannot go on.
            SavedWithoutPrimaryRule,
        } outcome = Outcome::Saved;
        QString primaryName;  // with Conflict: who is the primary contact
        std::optional<FileProblem> problem;
    };
    // Add: the primary-contact rule, then an append to the contact file. The contact is kept in
    // the recovery file meanwhile, so that a crash between the two leaves it saved in both.
    SaveResult save(const ContactRecord &record);
    // Edit's OK: saves the contact that takeOut() took out, with its fields as they now stand,
    // and ends its recovery file.
    SaveResult saveEdited(const ContactRecord &record);

    struct Recovered {
        std::optional<ContactRecord> record;  // the contact put back, if one had to be
        // Not empty when the contact was marked for Auto Notify but another contact, named here,
        // is the primary contact: it was put back without the mark.
        QString primaryName;
        std::optional<FileProblem> problem;
    };
    // Puts a taken-out record back at the end of the contact file through the primary-contact
    // rule (which, for a contact put back as it was taken out, changes nothing), and ends the
    // edit's recovery file.
    Recovered putBack(const ContactRecord &record);
    // The contact of that name as Page dials it (its last record), and the page request that
    // hands it to the dialer window.
    struct Target {
        PageTarget target;
        std::optional<FileProblem> problem;
    };
    Target pageTarget(const QString &name) const;
    std::optional<FileProblem> writePageRequest(const QString &name);

    // At start: finishes a Delete that a crash cut short, and puts back the contact of a
    // recovery file left by a program that ended during an edit or a save, through the
    // primary-contact rule, unless that exact record is there already.
    Recovered recoverAfterCrash();

    static bool namesMatch(const QString &wanted, const QString &name);

    // The name of the contact summora-notify pages now (the primary file's last record, as it
    // reads it), or a null text when there is none or the file cannot be read.
    QString autoNotifyName() const;

private:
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
        QByteArray bytes;  // the file as it is, to restore it
        std::optional<FileProblem> problem;
    };
    Primary readPrimary() const;
    std::optional<FileProblem> emptyPrimary();
    std::optional<FileProblem> appendContact(const ContactRecord &record);

    // What the primary-contact rule makes of the primary file for a contact about to be in the
    // contact file.
    struct PrimaryStep {
        enum class Action { Keep, Write, Empty } action = Action::Keep;
        bool conflict = false;  // marked for Auto Notify, but another contact is the primary one
    };
    static PrimaryStep primaryStep(const ContactRecord &record, const Primary &primary);
    std::optional<FileProblem> applyPrimaryStep(const ContactRecord &record, PrimaryStep step);
    SaveResult saveRecord(const ContactRecord &record);
    // Appends the record through the primary-contact rule unless it is in the file already, then
    // ends the recovery file.
    enum class Presence { ToBeChecked, KnownAbsent };
    Recovered restore(const ContactRecord &record, Presence presence);

    // The recovery file: a contact that belongs in the contact file while it is not there for
    // sure (out for editing, or being saved).
    std::optional<FileProblem> writeRecovery(const ContactRecord &record);
    std::optional<FileProblem> endRecovery();
    bool recoveryFileExists() const;
    Recovered recoverEdit();
    // The delete file: the name of a contact being deleted while the primary file may still
    // name it.
    std::optional<FileProblem> finishDelete();
};
