// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <optional>

#include "activation_token.h"
#include "records.h"

class QSocketNotifier;

// One summora per data folder. Two of them on one folder would each take the other's contact
// out for editing, put back what the other is editing and undo each other's deletes, so the
// first one started holds a lock for as long as it runs, and a second start only asks it to
// bring its window forward. The lock is the kernel's (flock), on a lock file in the folder
// opened for writing, so that it holds between machines sharing the folder over NFS; the file
// names the machine and process holding it. A program that dies, however, lets go of it at once.
// The second start asks the first over a local socket named after the user and the lock file,
// handing on the activation token it was started with: a window system brings a window forward
// over another program's only with the token of a launch the user asked for. Any program can
// take that name, so the second speaks only to the lock's holder, found by the kernel's list of
// locks, and the first says so when the name was taken before it came. Where nothing in the
// folder can be written (a read-only mount), two programs cannot harm the files: the first runs
// without writing the lock file, and still answers where the lock file is there to lock.
class InstanceGuard : public QObject {
    Q_OBJECT

public:
    // A second start waits this long for the first to answer, all told.
    static constexpr std::chrono::milliseconds kAnswerLimit{1500};

    enum class Claim {
        Ours,           // the folder is this program's until it ends (see readOnly)
        RaisedOther,    // another summora on this machine has it, and has come forward
        OtherSilent,    // another summora on this machine has it, but does not answer (pid)
        NameTaken,      // another summora on this machine has it (pid), but another program
                        // answers on the name it is asked on (nameTakenBy)
        OtherMachine,   // a summora on another machine has it (host, when known, and pid)
        OtherProgram,   // a program that is not summora holds the lock (pid, program)
        FolderProblem,  // the folder or its lock file cannot be used, or the system refused
                        // the lock (problem says why)
    };
    // A process at the other end of the socket, by its credentials (pid 0 when not known).
    struct Peer {
        qint64 pid = 0;
        uint uid = 0;
        QString program = {};  // its name, where this machine's /proc shows it
    };
    struct Result {
        Claim claim = Claim::Ours;
        std::optional<FileProblem> problem = {};
        QString host = {};
        qint64 pid = 0;
        QString program = {};
        // Ours: nothing in the folder can be written (a read-only mount), so that a second
        // program could not harm its files either; this one only reads them.
        bool readOnly = false;
        // Ours: another program took the name on which a second start asks this one to come
        // forward, so that none can. NameTaken: the program that answers on it.
        std::optional<Peer> nameTakenBy = {};
    };

    explicit InstanceGuard(QObject *parent = nullptr);
    ~InstanceGuard() override;

    // Creates the folder when it is missing (owner only), checks that it is the user's own,
    // then takes the lock, or asks the program holding it to come forward with the token this
    // program was started with. Reads and writes no file in the folder but the lock file.
    Result claim(const QString &folder, const ActivationToken &token = {},
                 std::chrono::milliseconds answerLimit = kAnswerLimit);

    // What a second start sends: "raise", and the token's parts as percent-encoded fields,
    // "raise xdg-activation-token=T desktop-startup-id=S", on one line. Without a token (or with
    // one too long to send) the line is the bare "raise" that a first of an earlier version
    // knows.
    static QByteArray raiseRequest(const ActivationToken &token);
    // The token a request carries; nullopt for a line that is not a request to raise. Fields
    // this version does not know, and values that are no text, are passed over.
    static std::optional<ActivationToken> parseRaiseRequest(const QByteArray &line);

signals:
    // A second start asked this program to bring its window forward, with the token it was
    // started with (empty when it had none).
    void raiseRequested(const ActivationToken &token);

private:
    class Connection;
    // Refused: the first closed the connection without an answer, as one of an earlier version
    // does at a request it does not know. NameTaken: what answers on the name is not the lock's
    // holder (another user's program, or another process).
    enum class Asked { NobodyListens, Raised, Refused, Silent, NameTaken };
    struct Answer {
        Asked asked = Asked::NobodyListens;
        Peer peer = {};  // who took the connection, when it was taken
    };

    // What the lock file says of its holder: "host pid".
    struct Holder {
        QString host;
        qint64 pid = 0;
    };
    Holder readHolder() const;
    // Takes the lock if it is free, then says who holds it and answers second starts. False,
    // with errno set, when it is not taken.
    bool tryLock();
    void writeHolder();
    Result ours() const;
    // Asks the program on the socket's name, if it is the lock's holder (any program of this
    // user's where the holder is not known).
    Answer askToRaise(const QByteArray &request, const QDeadlineTimer &deadline,
                      qint64 holder) const;
    void listen();
    void acceptConnections();
    void pauseAccepting();

    int m_lockFd = -1;
    bool m_locked = false;
    bool m_readOnly = false;
    QByteArray m_address;  // the socket's abstract name
    int m_serverFd = -1;
    QSocketNotifier *m_server = nullptr;
    std::optional<Peer> m_nameTakenBy;
    QList<Connection *> m_connections;  // oldest first
};
