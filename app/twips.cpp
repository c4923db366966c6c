/*
 * Places controls and sizes windows from measures in twips, treating a given size as a minimum
 * that grows where the contents need more.
 */
#include "twips.h"

#include <QWidget>

namespace Twips {

void place(QWidget *control, int x, int y, int w, int h)
{
    const QSize hint = control->sizeHint();
    const QSize wanted = size(w, h);
    control->setGeometry(QRect(point(x, y), QSize(qMax(wanted.width(), hint.width()),
                                                  qMax(wanted.height(), hint.height()))));
}

void placeSized(QWidget *control, int x, int y)
{
    control->adjustSize();
    control->move(point(x, y));
}

void setClientSize(QWidget *client, int w, int h)
{
    constexpr int kMarginPx = 8;
    QSize needed = size(w, h);
    for (const QWidget *child : client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Before the window is shown, isHidden() is true only for children hidden on purpose, so
        // the others already count.
        if (child->isWindow() || child->isHidden())
            continue;
        const QRect r = child->geometry();
        // With 300 needed, a child 100 wide whose right edge is 310 makes it 318. Children as wide
        // as the window don't stretch it.
        if (r.right() + kMarginPx > needed.width() && r.width() < needed.width())
            needed.setWidth(r.right() + kMarginPx);
        if (r.bottom() + kMarginPx > needed.height() && r.height() < needed.height())
            needed.setHeight(r.bottom() + kMarginPx);
    }
    client->setFixedSize(needed);
}

}  // namespace Twips
