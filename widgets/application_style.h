// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The platform's own style, with one cost moved out of the start. Every menu bar asks the style
// for the icon of its extension button (shown only when the bar is too narrow for its menus) as
// it is made, and reading that picture had Qt load every image-format plug-in it has to find one
// that reads it: five libraries, about 5 ms, a twentieth of a bare Qt window's start. The icon is
// now read when it is first drawn or measured.
class ApplicationStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Takes over the style (as QProxyStyle does).
    explicit ApplicationStyle(QStyle *base);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
