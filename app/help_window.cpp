// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_window.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

#include "translations.h"
#include "twips.h"
#include "window_parts.h"

namespace {

// Builds a help window from a table of twip measurements, then keeps its proportions as the user
// resizes it. The base constructor places the text and button and records the pixel gaps around
// them; resizeEvent() applies those gaps to each new size. The derived classes supply only a
// layout and, for some, a screen position.
constexpr int kTextAt = 120;
constexpr int kButtonX = 240;
constexpr int kButtonWidth = 855;

}  // namespace

HelpWindow::HelpWindow(const Layout &layout)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QString::fromLatin1(layout.objectName));
    // The lookup happens here, in the HelpWindow context, so the derived classes must mark their
    // captions with that same context name.
    setWindowTitle(tr(layout.caption));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(WindowParts::sansSerif(8.25));

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // In the user's language where it has been translated.
    QFile text(Translations::localizedResource(QString::fromLatin1(layout.textResource)));
    // If the resource cannot be opened, the window still appears, with an empty text.
    if (text.open(QIODevice::ReadOnly))
        Text1->setPlainText(QString::fromUtf8(text.readAll()));
    Command1 = WindowParts::boldButton(this, "Command1", tr("&OK"));

    Twips::place(Text1, kTextAt, kTextAt, layout.textWidth, layout.textHeight);
    Twips::place(Command1, kButtonX, layout.buttonY, kButtonWidth, layout.buttonHeight);
    const QSize client = Twips::size(layout.clientWidth, layout.clientHeight);
    // QRect::right() and bottom() name the last pixel inside, so these margins are one too large
    // and resizeEvent() adds 1 back. Text at x 8, 321 wide, ends at 328; in a client width of 338
    // the margin is 10, and 338 - 10 - 8 + 1 gives 321 again.
    m_textMargin = {client.width() - Text1->geometry().right(),
                    client.height() - Text1->geometry().bottom()};
    m_buttonGap = Command1->y() - Text1->geometry().bottom();
    Twips::setResizableClientSize(this, layout.clientWidth, layout.clientHeight);
    connect(Command1, &QPushButton::clicked, this, &QWidget::hide);
}

void HelpWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QPoint at = Text1->pos();
    Text1->resize(width() - m_textMargin.width() - at.x() + 1,
                  height() - m_textMargin.height() - at.y() + 1);
    // Must follow the text's resize, since it reads the new bottom edge.
    Command1->move(Command1->x(), Text1->geometry().bottom() + m_buttonGap);
}

// The text ends at 120 + 3615 = 3735 twips and the button starts at 3840, leaving 105 between
// them; the other two layouts keep that same gap.
Form4::Form4()
    : HelpWindow({.objectName = "Form4",
                  .caption = QT_TRANSLATE_NOOP("HelpWindow", "Help"),
                  .textResource = ":/help/entry.txt",
                  .textWidth = 4815,
                  .textHeight = 3615,
                  .buttonY = 3840,
                  .buttonHeight = 315,
                  .clientWidth = 5070,
                  .clientHeight = 4305})
{
    move(Twips::point(3135, 540));
}

Form5::Form5()
    : HelpWindow({.objectName = "Form5",
                  .caption = QT_TRANSLATE_NOOP("HelpWindow", "Help"),
                  .textResource = ":/help/configuration.txt",
                  .textWidth = 4335,
                  .textHeight = 2415,
                  .buttonY = 2640,
                  .buttonHeight = 375,
                  .clientWidth = 4680,
                  .clientHeight = 3195})
{
    move(Twips::point(3315, 720));
}

// Sets no position of its own, so placement is left to the platform.
Form6::Form6()
    : HelpWindow({.objectName = "Form6",
                  .caption = QT_TRANSLATE_NOOP("HelpWindow", "How To"),
                  .textResource = ":/help/howto.txt",
                  .textWidth = 5175,
                  .textHeight = 3135,
                  .buttonY = 3360,
                  .buttonHeight = 375,
                  .clientWidth = 5415,
                  .clientHeight = 3885})
{
}
