// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QPointer>

#include "contact_store.h"
#include "messages.h"
#include "page_call.h"
#include "page_log.h"
#include "serial_devices.h"

class QAction;
class QFrame;
class QLabel;
class QListView;
class QMenu;
class QPushButton;
class Form1;
class Form3;
class Form4;
class Form5;
class Form6;
class Form7;
class frmSplash;
class PageHistoryWindow;
class PagerListModel;

// The list window: the pager list and the hub from which every other window is opened.
class Form2 : public QMainWindow {
    Q_OBJECT

public:
    explicit Form2(ContactStore &store, QWidget *parent = nullptr);
    ~Form2() override;

    // Fills the list from the contact file, sorted as a person expects (case-insensitive, by the
    // locale's collation); names still match exactly everywhere else. A short last record is a
    // file problem unless passed over (the reload after a save lists the names read before it).
    // The problem when the file could not be read; the list is then left as it was.
    std::optional<FileProblem> initialize(
        ContactStore::ShortLastRecord shortLastRecord = ContactStore::ShortLastRecord::IsAProblem);

    // The selected name, or a null text when nothing is selected.
    QString selectedName() const;

    // The entry window, created when there is none (at start, or after a close through its frame).
    Form1 *entryWindow();
    // The program is ending: a call in progress hangs up, and a contact that the entry window
    // holds goes back into the file. Shows nothing: the program is on its way out, and reports
    // what could not be written.
    std::optional<Messages::FileFailure> prepareToEnd();
    // The dialer window while a page runs, else null.
    Form7 *dialerWindow() const;
    // Nothing in the data folder can be written: Add, Edit, Delete and Config are refused,
    // saying why, and Page pages without the page request and keeps no page history.
    void setReadOnly() { m_readOnly = true; }
    // The waits of the page calls that Page starts; tests shorten them.
    void setPageCallTimings(const PageCallTimings &timings) { m_timings = timings; }
    // Where the configuration window's Modem Port list finds the serial devices; tests give
    // their own.
    void setPortSource(SerialDevices::Source source) { m_ports = std::move(source); }

    QFrame *Line1 = nullptr;          // line under the menu bar
    QLabel *Label1 = nullptr;         // "Pager List:"
    QListView *List1 = nullptr;       // the contact names
    QPushButton *Command1 = nullptr;  // Add
    QPushButton *Command2 = nullptr;  // Edit
    QPushButton *Command3 = nullptr;  // Delete
    QPushButton *Command4 = nullptr;  // Page
    QPushButton *Command5 = nullptr;  // Config
    QMenu *mnuFile = nullptr;
    QAction *mnuHistory = nullptr;  // Page History
    QAction *mnuExit = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuAbout = nullptr;
    QAction *mnuHowTo = nullptr;

signals:
    // A data file let this window or one it opened down; the program decides what to tell and
    // whether to go on.
    void fileFailure(const Messages::FileFailure &failure);
    // Exit, or the close box: the program is to end.
    void endRequested();
    // A page's record could not be added to the page history, or the history not cut; nothing
    // else is affected.
    void pageLogProblem(const PageLog::Appended &appended);

public slots:
    void addContact();
    void editSelected();
    void deleteSelected();
    void pageSelected();
    void showConfiguration();
    void showSplash();
    void showHowTo();
    void showEntryHelp();
    void showConfigurationHelp();
    void showHistory();
    void exitProgram();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // initialize(), reporting a file that cannot be read.
    void reload(ContactStore::ShortLastRecord shortLastRecord);
    void pageEnded();
    // True, after saying so, when the entry window holds that contact out of the file.
    bool refuseWhileEdited(const QString &name);
    // True, after saying so, when the data folder cannot be written.
    bool refuseReadOnly();

    ContactStore &m_store;
    PagerListModel *m_contacts = nullptr;
    bool m_readOnly = false;
    PageCallTimings m_timings;
    SerialDevices::Source m_ports = SerialDevices::offered;
    // The windows this one opens have no parent: each is a top-level window of its own, placed
    // and minimized on its own, where a parent would make the window manager keep it above the
    // list window and hide it with it. This window owns them all the same: they are deleted
    // with it, and a window closed through its frame deletes itself and is made anew.
    QPointer<Form7> m_dialer;
    QPointer<Form1> m_entry;
    QPointer<Form3> m_configuration;
    QPointer<Form4> m_entryHelp;
    QPointer<Form5> m_configurationHelp;
    QPointer<Form6> m_howTo;
    QPointer<frmSplash> m_splash;
    QPointer<PageHistoryWindow> m_history;
};
