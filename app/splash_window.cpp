// SPDX-License-Identifier: GPL-3.0-or-later
#include "splash_window.h"

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "messages.h"
#include "twips.h"
#include "window_parts.h"

namespace {

// Makes a label just large enough for its text, with its corner at x, y in twips. The font is set
// before placing, because the size is taken from the text as that font draws it.
QLabel *sizedLabel(QWidget *parent, const char *name, const QString &text, double points, bool bold,
                   int x, int y)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Twips::placeSized(label, x, y);
    return label;
}

}  // namespace

// The controls are children of Frame1, so their positions count from the frame's corner, not the
// window's. The window closes itself by three paths: the button's click, the event filter and
// keyPressEvent().
frmSplash::frmSplash() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setGeometry(QRect(Twips::point(150, 60), Twips::size(5505, 4050)));
    Frame1->installEventFilter(this);

    imgLogo = new QLabel(Frame1);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(QRect(Twips::point(240, 960), Twips::size(1575, 1305)));
    // The icon is drawn at the label's size, so the geometry has to be set first. Scaled contents
    // stretch the picture if the icon comes back in another size.
    imgLogo->setPixmap(QIcon(QStringLiteral(":/summora.svg")).pixmap(imgLogo->size()));
    imgLogo->setScaledContents(true);

    lblProductName =
        sizedLabel(Frame1, "lblProductName", QStringLiteral("Summora"), 24, true, 2040, 1140);
    lblPlatform =
        sizedLabel(Frame1, "lblPlatform", QStringLiteral("Linux"), 15.75, true, 1920, 1920);
    lblVersion = sizedLabel(Frame1, "lblVersion", tr("Version %1").arg(Messages::versionNumber()),
                            12, true, 3120, 2280);
    lblDescription = new QLabel(tr("Pages people by modem"), Frame1);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    QFont small(QStringLiteral("Arial"));
    small.setPointSizeF(8.25);
    lblDescription->setFont(small);
    Twips::place(lblDescription, 3240, 2640, 1335, 255);
    // The line may have grown to fit its text; keep it inside the frame.
    if (lblDescription->geometry().right() > Frame1->width() - 8)
        lblDescription->move(Frame1->width() - 8 - lblDescription->width(), lblDescription->y());

    Command1 = WindowParts::boldButton(Frame1, "Command1", tr("&Continue"));
    QFont system(QStringLiteral("System"));
    system.setPointSizeF(9.75);
    system.setBold(true);
    // Replaces the font boldButton() gave, and does so before placing, since place() widens the
    // button when its caption needs more room in the current font.
    Command1->setFont(system);
    Twips::place(Command1, 600, 3000, 1095, 495);
    // Key presses go to the focused button before the window, so keyPressEvent() alone would miss
    // those the button uses itself.
    Command1->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    setFixedSize(Twips::size(5895, 4245));
    // Centring needs the final size, hence after setFixedSize(). On a free area of 1920 by 1080 at
    // 0, 0 the centre is 959, 539; a window of 393 by 283 has its own at 196, 141 and moves to
    // 763, 398.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Shared by the filter and keyPressEvent(), so the same keys dismiss the window whether or not the
// button has the focus.
bool frmSplash::typesACharacter(const QKeyEvent *event)
{
    // Letters, digits, Space, Enter, Esc and Backspace all carry text; arrows, function keys
    // and modifiers carry none.
    return !event->text().isEmpty();
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Frame1 && event->type() == QEvent::MouseButtonPress) {
        // Only the frame's own area: a press on a label or the picture reaches the frame too.
        const auto *press = static_cast<QMouseEvent *>(event);
        if (!Frame1->childAt(press->position().toPoint())) {
            close();
            return true;
        }
        return false;
    }
    // Every typed character reaches the window before its controls.
    if (watched == Command1 && event->type() == QEvent::KeyPress &&
        typesACharacter(static_cast<QKeyEvent *>(event))) {
        close();
        // Keeps the key from the button, where Space would otherwise begin a press on a window
        // already closed. The window still exists here: deletion on close waits for the event
        // loop.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Reached by keys the button did not have or passed on. Those without text go to the base class,
// which leaves them unhandled.
void frmSplash::keyPressEvent(QKeyEvent *event)
{
    if (typesACharacter(event))
        close();
    else
        QWidget::keyPressEvent(event);
}
