// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <optional>

#include "records.h"

class QLocalServer;

// One summora per data folder. Two of them on one folder would each take the other's contact
// out for editing, put back what the other is editing and undo each other's deletes, so the
// first one started holds a lock on the folder for as long as it runs, and a second start only
// asks it to bring its window forward. The lock is the kernel's (flock on the folder itself): a
// program that dies, however, lets go of it at once.
class InstanceGuard : public QObject {
    Q_OBJECT

public:
    // A second start waits this long for the first to answer, all told.
    static constexpr std::chrono::milliseconds kAnswerLimit{1500};

    enum class Claim {
        Ours,           // the folder is this program's until it ends
        RaisedOther,    // another summora has it, and has brought its window forward
        OtherSilent,    // another summora has it, but does not answer
        FolderProblem,  // the folder could not be created or opened (problem says why)
    };
    struct Result {
        Claim claim = Claim::Ours;
        std::optional<FileProblem> problem;
    };

    explicit InstanceGuard(QObject *parent = nullptr);
    ~InstanceGuard() override;

    // Creates the folder when it is missing (owner only), then takes its lock, or asks the
    // program holding it to come forward. Reads and writes no file in it.
    Result claim(const QString &folder, std::chrono::milliseconds answerLimit = kAnswerLimit);

signals:
    // A second start asked this program to bring its window forward.
    void raiseRequested();

private:
    bool tryLock();
    void listen();
    void answer();

    int m_folderFd = -1;
    bool m_locked = false;
    QString m_name;  // the name this program answers on
    QLocalServer *m_server = nullptr;
};
