#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// A help window: one scrollable, editable text and an OK button that hides the window. The text
// and its scroll position last while the window is hidden; closing it through its frame
// destroys it, and the next opening starts afresh.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    struct Layout {
        const char *objectName;
        const char *caption;
        const char *textResource;
        int textWidth, textHeight;  // twips; the text field is at 120, 120
        int buttonY, buttonHeight;  // twips; the button is at x 240, 855 wide
        int clientWidth, clientHeight;
    };
    explicit HelpWindow(const Layout &layout);

    QPlainTextEdit *Text1 = nullptr;  // the help text
    QPushButton *Command1 = nullptr;  // OK
};

// Help for the entry window's fields.
class Form4 : public HelpWindow {
    Q_OBJECT
public:
    Form4();
};

// Help for the configuration window's fields.
class Form5 : public HelpWindow {
    Q_OBJECT
public:
    Form5();
};

// How to use the program.
class Form6 : public HelpWindow {
    Q_OBJECT
public:
    Form6();
};
