// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "dialling_rules.h"
#include "messages.h"
#include "notice.h"
#include "twips.h"
#include "window_parts.h"

Form1::Form1(ContactStore &store)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_store(store)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Summora"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(WindowParts::sansSerif(8.25));

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);

    //: Joe Smith is an example of a name; a name common in the language suits better.
    Label1 = WindowParts::label(this, "Label1", tr("Pager Name:  (Example.. Joe Smith)"));
    Text1 = WindowParts::field(this, "Text1");
    Label2 = WindowParts::label(this, "Label2", tr("Pager Number:  (Example.. 5551212)"));
    Text2 = WindowParts::field(this, "Text2");
    Label3 = WindowParts::label(this, "Label3", tr("Numeric Message:  (Example.. 9115569)"));
    Text3 = WindowParts::field(this, "Text3");
    //: The box that marks the one contact summora-notify pages.
    Label4 = WindowParts::label(this, "Label4", tr("Auto Notify:"));
    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Command1 = WindowParts::boldButton(this, "Command1", tr("&OK"));
    Command2 = WindowParts::boldButton(this, "Command2", tr("&Cancel"));
    Command3 = WindowParts::boldButton(this, "Command3", tr("&Help"));

    Twips::place(Label1, 240, 240, 3135, 255);
    Twips::place(Text1, 240, 480, 3135, 285);
    Twips::place(Label2, 240, 960, 3135, 255);
    Twips::place(Text2, 240, 1200, 3135, 285);
    Twips::place(Label3, 240, 1680, 3015, 255);
    Twips::place(Text3, 240, 1920, 3135, 285);
    Twips::place(Label4, 240, 2400, 975, 255);
    Twips::place(Check1, 1200, 2400, 255, 195);
    Twips::place(Command1, 240, 2880, 975, 375);
    Twips::place(Command2, 1440, 2880, 855, 375);
    Twips::place(Command3, 2520, 2880, 855, 375);
    Twips::matchWidths({Command2, Command3});
    Twips::keepApart({Command1, Command2, Command3}, 225);
    Twips::alignRightEdges({Label1, Text1, Label2, Text2, Label3, Text3}, {Command3});
    Twips::keepClearOfLabels({Label4}, {Check1});
    Twips::setResizableClientSize(this, 3630, 3615);
    Line1->setGeometry(0, 0, width(), 2);

    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Check1);
    setTabOrder(Check1, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);

    connect(Command1, &QPushButton::clicked, this, &Form1::saveEntry);
    connect(Command2, &QPushButton::clicked, this, &Form1::cancelEntry);
    connect(Command3, &QPushButton::clicked, this, &Form1::helpRequested);

    move(Twips::point(2055, 1860));
}

void Form1::editContact(const QString &name)
{
    // The window may still hold an earlier edit: that contact goes back before the next comes out.
    if (!putBackTakenOut())
        return;
    ContactStore::TakenOut taken = m_store.takeOut(name);
    if (taken.problem) {
        emit fileFailure({Messages::Operation::Edit, {name, {}, {}}, *taken.problem});
        return;
    }
    if (taken.record) {
        Text1->setText(taken.record->name);
        Text2->setText(taken.record->number);
        Text3->setText(taken.record->message);
        Check1->setChecked(taken.record->notify);
        m_takenOut = std::move(taken.record);
    }
    m_editMark = true;
    show();
    raise();
    activateWindow();
}

std::optional<Messages::FileFailure> Form1::abandonEdit()
{
    if (!m_takenOut)
        return std::nullopt;
    const ContactRecord record = *m_takenOut;
    clearWindow();
    m_takenOut.reset();
    // No message box now: the program is ending. The recovery file still holds the contact,
    // and the next start puts it back.
    if (const auto problem = m_store.putBack(record).problem)
        return Messages::FileFailure{Messages::Operation::PutBack, record, *problem};
    return std::nullopt;
}

ContactRecord Form1::typedContact() const
{
    return {Text1->text(), Text2->text(), Text3->text(), Check1->isChecked()};
}

bool Form1::isEditing(const QString &name) const
{
    return m_takenOut && ContactStore::namesMatch(name, m_takenOut->name);
}

QString Form1::refusal() const
{
    using DiallingRules::Field;
    const auto refused = DiallingRules::firstRefused({{Field::PagerName, Text1->text()},
                                                      {Field::PagerNumber, Text2->text()},
                                                      {Field::NumericMessage, Text3->text()}});
    return refused ? Messages::refusal(*refused) : QString();
}

void Form1::saveEntry()
{
    const ContactRecord record = typedContact();
    const QString &name = record.name;
    if (name.isEmpty() || record.number.isEmpty() || record.message.isEmpty()) {
        Notice::ask(this, Messages::requiredFieldsQuestion(), [this](bool yes) {
            if (!yes)
                return;
            clearWindow();
            putBackTakenOut();
            emit editEnded();
        });
        return;
    }
    if (const QString why = refusal(); !why.isEmpty()) {
        Notice::inform(this, why);
        return;
    }

    const ContactStore::SaveResult result =
        m_takenOut ? m_store.saveEdited(record) : m_store.save(record);
    using Outcome = ContactStore::SaveResult::Outcome;
    switch (result.outcome) {
        case Outcome::Conflict:
            Notice::inform(this, Messages::primaryConflict(result.primaryName, name));
            Check1->setChecked(false);
            return;
        case Outcome::NotSaved:
            // The window keeps the entry, and the contact Edit took out, for another try.
            emit fileFailure({Messages::Operation::Save, record, *result.problem});
            return;
        case Outcome::Saved:
        case Outcome::SavedWithoutPrimaryRule:
            break;
    }
    m_takenOut.reset();  // saved: it is back in the file with its new fields
    clearWindow();
    emit editEnded();
    if (result.outcome == Outcome::SavedWithoutPrimaryRule) {
        emit fileFailure({Messages::Operation::Save, record, *result.problem});
        return;
    }
    emit contactsChanged();
}

void Form1::cancelEntry()
{
    if (!m_editMark) {
        clearWindow();
        putBackTakenOut();
        return;
    }
    // Cancel during an edit saves the contact with its fields as they stand.
    m_editMark = false;
    saveEntry();
}

void Form1::clearWindow()
{
    Text1->clear();
    Text2->clear();
    Text3->clear();
    Check1->setChecked(false);
    hide();
    m_editMark = false;
}

bool Form1::putBackTakenOut()
{
    if (!m_takenOut)
        return true;
    const ContactRecord record = *m_takenOut;
    const ContactStore::Recovered restored = m_store.putBack(record);
    if (restored.problem) {
        // Nothing else can hold it now but the recovery file, which the next start reads: the
        // message gives everything needed to enter it again.
        emit fileFailure({Messages::Operation::PutBack, record, *restored.problem});
        return false;
    }
    m_takenOut.reset();
    emit contactsChanged();
    if (!restored.primaryName.isEmpty())
        Notice::inform(nullptr, Messages::putBackWithoutMark(restored.primaryName, record.name));
    return true;
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Line1->setGeometry(0, 0, width(), Line1->height());
}

void Form1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        Text1->setFocus(Qt::OtherFocusReason);
}

void Form1::closeEvent(QCloseEvent *event)
{
    // Closing through the frame drops what was typed, but never the contact Edit took out: a
    // contact that cannot be put back stays in the fields for the next opening.
    m_editMark = false;
    if (putBackTakenOut())
        clearWindow();
    event->accept();
}
