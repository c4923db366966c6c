// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <optional>

#include "contact_store.h"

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
    // The program is ending: the taken-out contact goes back, without a word on screen.
    void abandonEdit();
    // True while the window holds the contact of that name out of the contact file.
    bool isEditing(const QString &name) const;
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
    // A data file the window cannot do without is missing or unreadable.
    void fileProblem(const FileProblem &problem);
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
