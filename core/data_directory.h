// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "records.h"

// The one directory that holds every data file: summdat under the XDG data home
// (~/.local/share/summdat unless XDG_DATA_HOME says otherwise).
class DataDirectory {
public:
    static inline const QString kContactFile = QStringLiteral("pagerfile.dzr");
    static inline const QString kPrimaryFile = QStringLiteral("primary.dzr");
    static inline const QString kConfigFile = QStringLiteral("configure.dzr");
    static inline const QString kPageRequest = QStringLiteral("page.tmp");
    // The contact being edited, kept here while it is out of the contact file.
    static inline const QString kEditRecovery = QStringLiteral("edit.tmp");
    // The name of a contact being deleted, kept here until the primary file no longer names it.
    static inline const QString kDeleteNote = QStringLiteral("delete.tmp");
    // One record for every page either program tried, the newest last.
    static inline const QString kPageLog = QStringLiteral("pagelog.dzr");
    // The line of summora-notify pages waiting for the modem port: who joined it last and who
    // has the port (PageQueue). Each waiting page's ticket is a temporary file beside it.
    static inline const QString kPageQueue = QStringLiteral("pagequeue.dzr");
    // The settings of the services a contact's other ways go through (ServiceSettings); a folder
    // without it has none set up.
    static inline const QString kServicesFile = QStringLiteral("services.dzr");
    // A contact's ways besides its numeric pager, in the order they are tried (ContactWays); a
    // folder without it gives every contact its numeric pager alone.
    static inline const QString kWaysFile = QStringLiteral("ways.dzr");

    // Held locked by the summora that has the directory, and naming the machine and process it
    // runs as: no data of its own, and never removed.
    static inline const QString kLockFile = QStringLiteral(".summora.lock");

    // Every data file name above: the files the programs read and write in the directory.
    static const QStringList &dataFiles();

    static QString path();

    // The full path of a data file. An existing file is found without regard to case (a folder
    // copied from another system may hold Pagerfile.dzr); otherwise the lower-case name is used.
    static QString file(const QString &name);

    // First run: when the directory does not exist, or exists but holds nothing (but the lock
    // file summora takes before anything else), creates
    // it (owner only) with an empty contact file, an empty primary file and the default
    // configuration. A directory that holds anything is left alone. Returns the problem when the
    // directory cannot be set up.
    static std::optional<FileProblem> createIfMissing();

    // The directory must be the user's own, and no other user may write to it. A problem when
    // it is not (or does not exist).
    static std::optional<FileProblem> check();
    // For a program that only reads the files: check(), and a directory that holds nothing at
    // all, which summora would set up at its next start, is a problem too (NotSetUp).
    static std::optional<FileProblem> checkSetUp();

    // Removes what a program that died while replacing a data file left beside it.
    static void removeStrayTemporaries();
};
