// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Window layouts are given in twips (1/1440 inch): 15 twips make one pixel at 96 dots per inch.
namespace Twips {

constexpr int kPerPixel = 15;

constexpr int px(int twips)
{
    return (twips + kPerPixel / 2) / kPerPixel;
}
constexpr QPoint point(int x, int y)
{
    return {px(x), px(y)};
}
constexpr QSize size(int w, int h)
{
    return {px(w), px(h)};
}

// Places a control at a place and size in twips. A control whose text would be clipped at that
// size (another font, a larger scale) grows to fit it instead.
void place(QWidget *control, int x, int y, int w, int h);
// Places a control at a place in twips, sized to its text.
void placeSized(QWidget *control, int x, int y);
// Moves the controls that stand after labels on their lines to the right, all by the same
// distance, far enough that no label's text reaches under them and a little space is left (the
// labels may have grown in another font or language); a column of fields stays a column. Call
// before setting the client size.
void keepClearOfLabels(const QList<QWidget *> &labels, const QList<QWidget *> &after);
// Gives controls that share a width in twips (a column or row of buttons) the width of the
// widest, should one have grown to fit its text.
void matchWidths(const QList<QWidget *> &controls);
// Keeps a row of controls, left to right, at least gap twips apart, moving a control and those
// after it to the right where the one before it grew into it (a caption longer in another
// language).
void keepApart(const QList<QWidget *> &row, int gap);
// Widens the controls of a column whose left edges line up to the right edge of the widest
// of them, so that a label that grew to fit its text does not run past the field under it;
// and to the right edge of any of reaching (a row of buttons under them that grew) that ends
// further.
void alignRightEdges(const QList<QWidget *> &column, const QList<const QWidget *> &reaching = {});
// Gives a window's client area the size in twips, or more if its controls reach further.
void setClientSize(QWidget *client, int w, int h);
// The same for a window with a sizeable border: that size, or more, is its smallest.
void setResizableClientSize(QWidget *client, int w, int h);

}  // namespace Twips
