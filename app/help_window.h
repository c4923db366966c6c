// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// A help window: one scrollable, editable text and an OK button that hides the window. The text
// and its scroll position last while the window is hidden; closing it through its frame
// destroys it, and the next opening starts afresh. The window can be resized, and its text
// grows with it.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    // Sizes in twips. The text is at 120, 120 and the button at x 240, 855 wide.
    struct Layout {
        const char *objectName;
        const char *caption;
        const char *textResource;
        int textWidth;
        int textHeight;
        int buttonY;
        int buttonHeight;
        int clientWidth;
        int clientHeight;
    };
    explicit HelpWindow(const Layout &layout);

    QPlainTextEdit *Text1 = nullptr;  // the help text
    QPushButton *Command1 = nullptr;  // OK

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Room the layout leaves right of and below the text, and between the text and the button.
    QSize m_textMargin;
    int m_buttonGap = 0;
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
