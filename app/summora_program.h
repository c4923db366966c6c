// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <memory>

#include "activation_token.h"
#include "contact_store.h"
#include "instance_guard.h"
#include "messages.h"

class Form2;
class QMessageBox;

// The main program: sets up the data directory on first run, puts back a contact a crash left
// out of the contact file, creates the entry window and the list window, and owns the one way
// the program ends.
class SummoraProgram : public QObject {
    Q_OBJECT

public:
    // launch: the token this program was started with, read before the application existed.
    explicit SummoraProgram(const ActivationToken &launch = {});
    ~SummoraProgram() override;

    // Another summora has the data folder but does not answer, or runs on another machine, or
    // another program holds the folder's lock.
    static constexpr int kOtherHoldsFolderStatus = 1;

    // Takes the data folder, then creates the windows. False when another summora has the folder
    // (it is asked to come forward, and ended() follows at once; or it does not answer, which a
    // message box says) or when a data file is missing or unreadable (the fatal message is
    // showing, and ended() follows when it is closed).
    bool start();
    int exitStatus() const { return m_exitStatus; }

    // What summora's main() does once the application exists: start(), then the event loop
    // until the program ends. Returns the exit status.
    int exec();

    Form2 *listWindow() const { return m_list.get(); }
    ContactStore &store() { return m_store; }

public slots:
    // Every way out (Exit, the list window's close box, a logout, SIGTERM, SIGINT, SIGHUP, the
    // fatal message closed): a call in progress hangs up, a contact out for editing goes back
    // into the contact file, and ended() tells the caller to leave every event loop.
    void end();

signals:
    void ended(int exitStatus);
    // A second start asked for the list window, and it has been brought forward with the token
    // that start was given.
    void raised(const ActivationToken &token);

private:
    void fatal(const FileProblem &problem);
    // A data file let a window down: a file that cannot be read ends the program, one that
    // cannot be written is reported, and what was being saved stays in its window.
    void handleFailure(const Messages::FileFailure &failure);
    void reportPageLogProblem(const PageLog::Appended &appended);
    void raiseWindow(const ActivationToken &token);
    // Another program has the folder: says which, in a box that ends the program when closed.
    void reportOther(const InstanceGuard::Result &claim);

    const ActivationToken m_launch;
    InstanceGuard m_guard;
    ContactStore m_store;
    std::unique_ptr<Form2> m_list;
    std::unique_ptr<QMessageBox> m_fatalBox;
    std::unique_ptr<QMessageBox> m_otherBox;
    bool m_ending = false;
    int m_exitStatus = 0;
};
