// SPDX-License-Identifier: GPL-3.0-or-later
#include "twips.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QWidget>
#include <climits>

namespace Twips {

namespace {

// The smallest size at which a control's text is not clipped; empty for controls without a
// caption of their own (fields and lists scroll instead).
QSize textSize(const QWidget *control)
{
    if (qobject_cast<const QLabel *>(control) || qobject_cast<const QCheckBox *>(control) ||
        qobject_cast<const QComboBox *>(control))
        return control->sizeHint();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
        constexpr int kPaddingPx = 6;
        const QFontMetrics metrics(button->font());
        QString caption = button->text();
        caption.remove(QLatin1Char('&'));
        return {metrics.horizontalAdvance(caption) + 2 * kPaddingPx, metrics.height() + kPaddingPx};
    }
    return {};
}

// The client size in twips, grown so that every visible control fits with a margin.
QSize neededClientSize(const QWidget *client, int w, int h)
{
    constexpr int kMarginPx = 8;
    QSize needed = size(w, h);
    for (const QWidget *child : client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || child->isHidden())
            continue;
        // A control that spans the window from its edge (a line under the menu) follows its
        // size; one placed inside it that reaches beyond (a box grown for a long device name)
        // makes it larger.
        const QRect r = child->geometry();
        if (r.right() + kMarginPx > needed.width() && (r.left() > 0 || r.width() < needed.width()))
            needed.setWidth(r.right() + kMarginPx);
        if (r.bottom() + kMarginPx > needed.height() &&
            (r.top() > 0 || r.height() < needed.height()))
            needed.setHeight(r.bottom() + kMarginPx);
    }
    return needed;
}

}  // namespace

void place(QWidget *control, int x, int y, int w, int h)
{
    const QSize needed = textSize(control);
    const QSize wanted = size(w, h);
    control->setGeometry(QRect(point(x, y), QSize(qMax(wanted.width(), needed.width()),
                                                  qMax(wanted.height(), needed.height()))));
}

void placeSized(QWidget *control, int x, int y)
{
    control->adjustSize();
    control->move(point(x, y));
}

void keepClearOfLabels(const QList<QWidget *> &labels, const QList<QWidget *> &after)
{
    // The space a label leaves before its control where its text grew into it: what the
    // layout in twips leaves, at least.
    constexpr int kGapTwips = 75;
    int textRight = 0;
    for (const QWidget *label : labels)
        textRight = qMax(textRight, label->x() + label->sizeHint().width());
    int left = INT_MAX;
    for (const QWidget *control : after)
        left = qMin(left, control->x());
    if (textRight <= left)
        return;
    const int shift = textRight - left + px(kGapTwips);
    for (QWidget *control : after)
        control->move(control->x() + shift, control->y());
}

void matchWidths(const QList<QWidget *> &controls)
{
    int widest = 0;
    for (const QWidget *control : controls)
        widest = qMax(widest, control->width());
    for (QWidget *control : controls)
        control->resize(widest, control->height());
}

void keepApart(const QList<QWidget *> &row, int gap)
{
    const int gapPx = px(gap);
    for (qsizetype i = 1; i < row.size(); ++i) {
        const int shift = row[i - 1]->geometry().right() + 1 + gapPx - row[i]->x();
        if (shift <= 0)
            continue;
        for (qsizetype j = i; j < row.size(); ++j)
            row[j]->move(row[j]->x() + shift, row[j]->y());
    }
}

void alignRightEdges(const QList<QWidget *> &column, const QList<const QWidget *> &reaching)
{
    int right = 0;
    for (const QWidget *control : column)
        right = qMax(right, control->geometry().right());
    for (const QWidget *control : reaching)
        right = qMax(right, control->geometry().right());
    for (QWidget *control : column)
        control->resize(right - control->x() + 1, control->height());
}

void setClientSize(QWidget *client, int w, int h)
{
    client->setFixedSize(neededClientSize(client, w, h));
}

void setResizableClientSize(QWidget *client, int w, int h)
{
    const QSize needed = neededClientSize(client, w, h);
    client->setMinimumSize(needed);
    client->resize(needed);
}

}  // namespace Twips
