// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
// Gives a window's client area the size in twips, or more if its controls reach further.
void setClientSize(QWidget *client, int w, int h);
// The same for a window with a sizeable border: that size, or more, is its smallest.
void setResizableClientSize(QWidget *client, int w, int h);

}  // namespace Twips
