// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <optional>

#include "contact_store.h"
#include "messages.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The entry window, for a new contact (Add) and for an existing one (Edit). Edit takes the
// contact out of the contact file; this window remembers what it took out and puts it back,
// unchanged, whenever the edit ends without a save, so no way of ending an edit loses a contact.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(ContactStore &store);

    // Edit: takes the named contact out of the file and shows it for editing.
    void editContact(const QString &name);
    // The program is ending: the taken-out contact goes back, without a word on screen. What
    // could not be written is returned for the program to report.
    std::optional<Messages::FileFailure> abandonEdit();
    // True while the window holds the contact of that name out of the contact file.
    bool isEditing(const QString &name) const;
    // The contact as typed: name, pager number, numeric message and the Auto Notify mark.
    ContactRecord typedContact() const;
    // The edit mark: set by Edit, cleared when the window is cleared or closed and by Cancel.
    bool editMark() const { return m_editMark; }

    QFrame *Line1 = nullptr;          // line across the top
    QLabel *Label1 = nullptr;         // "Pager Name:  (Example.. Joe Smith)"
    QLineEdit *Text1 = nullptr;       // name
    QLabel *Label2 = nullptr;         // "Pager Number:  (Example.. 5551212)"
    QLineEdit *Text2 = nullptr;       // pager number
    QLabel *Label3 = nullptr;         // "Numeric Message:  (Example.. 9115569)"
    QLineEdit *Text3 = nullptr;       // numeric message
    QLabel *Label4 = nullptr;         // "Auto Notify:"
    QCheckBox *Check1 = nullptr;      // notify flag
    QPushButton *Command1 = nullptr;  // OK
    QPushButton *Command2 = nullptr;  // Cancel
    QPushButton *Command3 = nullptr;  // Help

signals:
    void helpRequested();
    // A data file let the window down; the program decides what to tell and whether to go on.
    void fileFailure(const Messages::FileFailure &failure);
    // The contact file changed: the list is to be read again.
    void contactsChanged();
    // The entry was saved or dropped: the list window comes back.
    void editEnded();

public slots:
    void saveEntry();
    void cancelEntry();

protected:
    void closeEvent(QCloseEvent *event) override;
    // The line across the top spans the window at any size.
    void resizeEvent(QResizeEvent *event) override;
    // Every opening starts in the Pager Name field, whatever had the focus when it was closed.
    void showEvent(QShowEvent *event) override;

private:
    // Why the typed values cannot be saved, or an empty text when they can.
    QString refusal() const;
    void clearWindow();
    // False when the contact could not be written back; the window then keeps it.
    bool putBackTakenOut();

    ContactStore &m_store;
    std::optional<ContactRecord> m_takenOut;
    bool m_editMark = false;
};
