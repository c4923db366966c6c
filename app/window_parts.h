#pragma once

class QFont;
class QLabel;
class QPushButton;
class QWidget;

// Controls as the windows use them, named for tests and tools to find.
namespace WindowParts {

QFont sansSerif(double pointSize, bool bold = false);
QLabel *label(QWidget *parent, const char *name, const char *text);
// A bold button that Enter does not press unless it has the focus.
QPushButton *boldButton(QWidget *parent, const char *name, const char *caption);

}  // namespace WindowParts
