#pragma once

class QFont;
class QLabel;
class QPushButton;
class QWidget;

// Controls as the windows use them, named for tests and tools to find.
namespace WindowParts {

// Once per program: the program icon for every window, and the fonts the windows name mapped to
// the free fonts closest to them in width.
void setUpApplication();

QFont sansSerif(double pointSize, bool bold = false);
QLabel *label(QWidget *parent, const char *name, const char *text);
// A bold button that Enter does not press unless it has the focus.
QPushButton *boldButton(QWidget *parent, const char *name, const char *caption);

}  // namespace WindowParts
