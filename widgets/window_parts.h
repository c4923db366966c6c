// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

// Once per program: the program icon for every window, and the fonts the windows name mapped to
// the free fonts closest to them in width.
void setUpApplication();

// The windows' font, "MS Sans Serif" (mapped as above), at that size.
QFont sansSerif(double pointSize);
QLabel *label(QWidget *parent, const char *name, const char *text);
// A bold button that Enter does not press unless it has the focus.
QPushButton *boldButton(QWidget *parent, const char *name, const char *caption);
// A single-line text field.
QLineEdit *field(QWidget *parent, const char *name);
// A drop-down list that also takes typed text; what it shows is its value, as typed.
QComboBox *editableList(QWidget *parent, const char *name);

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
