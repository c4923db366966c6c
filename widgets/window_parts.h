// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QPoint>

class QComboBox;
class QString;
class QFont;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Controls as the windows use them, named for tests and tools to find.
namespace WindowParts {

// Once per program: the platform's style (ApplicationStyle), the desktop entry the windows belong
// to, and the fonts the windows name mapped to the free fonts closest to them in width.
void setUpApplication();
// The program icon for every window. It is drawn from SVG, by a library of its own that Qt loads
// for it, so summora sets it once its list window has been drawn.
void setProgramIcon();

// The windows' font, "MS Sans Serif" (mapped as above), at that size.
QFont sansSerif(double pointSize);
// A label whose text is always shown as written: names, numbers and paths are never markup.
QLabel *label(QWidget *parent, const char *name, const QString &text = {});
// A bold button that Enter does not press unless it has the focus.
QPushButton *boldButton(QWidget *parent, const char *name, const QString &caption);
// A single-line text field.
QLineEdit *field(QWidget *parent, const char *name);
// A drop-down list that also takes typed text; what it shows is its value, as typed.
QComboBox *editableList(QWidget *parent, const char *name);

// A message box that shows its text as written (a contact named <i>Ann</i> is not set in
// italics) and lets it be selected and copied, a command in it included. Modal to the whole
// program, as a box that waits in a loop of its own would be, but shown with show() and
// answered through its finished() signal: no loop of its own runs, so nothing it was opened
// from can be deleted under a handler that is still running. It deletes itself once closed.
QMessageBox *messageBox(QMessageBox::Icon icon, const QString &title, const QString &text,
                        QMessageBox::StandardButtons buttons, QWidget *parent,
                        const char *objectName);
// A tooltip that shows the text as written.
QString plainToolTip(const QString &text);

// The controls both dialer windows have: the dialling line, a visible but disabled Cancel, and
// Dial and Quit, which the user never sees. Places are in twips.
struct DialerControls {
    QLabel *line = nullptr;
    QPushButton *cancel = nullptr;
    QPushButton *dial = nullptr;
    QPushButton *quit = nullptr;
};
struct DialerPlaces {
    QPoint cancel;  // twips
    QPoint dial;
    QPoint quit;
};
DialerControls dialerControls(QWidget *window, const DialerPlaces &places);
// Shows the dialling line, widening it for a long name.
void setDiallingLine(QLabel *line, const QString &text);
// A call is running: only Cancel can be pressed.
void showCallRunning(QPushButton *cancel, QPushButton *dial, QPushButton *quit);

}  // namespace WindowParts
