// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_parts.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>

#include "application_style.h"
#include "twips.h"
#include "version.h"

// Kept outside the namespace because Q_INIT_RESOURCE declares a function that must be found at
// global scope. Without the call the linker may leave the resources out, and paths such as
// :/summora.svg would find nothing.
static void initResources()
{
    Q_INIT_RESOURCE(resources);  // the icon and help texts live in a static library
}

namespace WindowParts {

namespace {

// Gives the texts of this namespace their translation context, "WindowParts".
class Text {
    Q_DECLARE_TR_FUNCTIONS(WindowParts)
};

}  // namespace

void setUpApplication()
{
    initResources();
    // Needs the application object. It wraps whatever style is in use, so a second call would wrap
    // the wrapper.
    QApplication::setStyle(new ApplicationStyle(QApplication::style()));
    // Qt turns to a substitute only where the named family is not installed.
    for (const char *original : {"MS Sans Serif", "Arial", "System"})
        QFont::insertSubstitution(QString::fromLatin1(original), QStringLiteral("Liberation Sans"));
    QGuiApplication::setDesktopFileName(QStringLiteral(SUMMORA_APP_ID));
}

void setProgramIcon()
{
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/summora.svg")));
}

QFont sansSerif(double pointSize)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    // The size may be a fraction: 8.25 points are 11 pixels at 96 dots per inch.
    font.setPointSizeF(pointSize);
    return font;
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QMessageBox *messageBox(QMessageBox::Icon icon, const QString &title, const QString &text,
                        QMessageBox::StandardButtons buttons, QWidget *parent,
                        const char *objectName)
{
    // The box starts with an empty text because the constructor would take it in the default
    // format, which guesses at markup. The real text follows once the format is plain.
    auto *box = new QMessageBox(icon, title, QString(), buttons, parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Closing the box deletes it, so a pointer kept beyond that must be one that notices, such as
    // QPointer.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

QString plainToolTip(const QString &text)
{
    // Tooltips guess at markup too and have no format to set, so the text is escaped into rich
    // text: "<i>" is shown as those three characters. Normal white space lets a long text wrap.
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

QPushButton *boldButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    button->setAutoDefault(false);
    return button;
}

QLineEdit *field(QWidget *parent, const char *name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

QComboBox *editableList(QWidget *parent, const char *name)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(true);
    // Otherwise pressing Enter would add the typed text to the list.
    list->setInsertPolicy(QComboBox::NoInsert);
    // What is typed is what is saved: no completing "1" into a list entry "10".
    list->setCompleter(nullptr);
    // Wide enough for every entry of its list.
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

namespace {

// Where both dialer windows show whom they are dialling; placed again with every text, so that
// a long name widens it.
void placeDiallingLine(QLabel *line)
{
    // This makes 209 by 17 pixels at (48, 24). Twips::place() starts from that size each time, so
    // a short name after a long one narrows the line again.
    Twips::place(line, 720, 360, 3135, 255);
}

}  // namespace

DialerControls dialerControls(QWidget *window, const DialerPlaces &places)
{
    window->setWindowTitle(QStringLiteral("Summora"));
    // Set before the controls are placed, since Twips::place() measures their texts in the font
    // they have at that moment.
    window->setFont(sansSerif(8.25));
    DialerControls controls;
    controls.line = label(window, "Label1");
    controls.cancel = boldButton(window, "CancelButton", Text::tr("Cancel"));
    // Stays disabled until showCallRunning() reports a call that can be cancelled.
    controls.cancel->setEnabled(false);
    controls.dial = boldButton(window, "DialButton", Text::tr("Dial"));
    controls.dial->hide();
    controls.quit = boldButton(window, "QuitButton", Text::tr("Quit"));
    controls.quit->hide();
    placeDiallingLine(controls.line);
    // 852 by 348 twips are 57 by 23 pixels; a longer translated caption makes its button larger.
    Twips::place(controls.cancel, places.cancel.x(), places.cancel.y(), 852, 348);
    Twips::place(controls.dial, places.dial.x(), places.dial.y(), 852, 348);
    Twips::place(controls.quit, places.quit.x(), places.quit.y(), 852, 348);
    return controls;
}

void setDiallingLine(QLabel *line, const QString &text)
{
    // The text comes first, because placing measures what the label holds.
    line->setText(text);
    placeDiallingLine(line);
}

void showCallRunning(QPushButton *cancel, QPushButton *dial, QPushButton *quit)
{
    // Dial and Quit are disabled although dialerControls() hides them: a hidden button still
    // answers click() from code, a disabled one does not.
    dial->setEnabled(false);
    quit->setEnabled(false);
    cancel->setEnabled(true);
}

}  // namespace WindowParts
