/*
 * Prepares the fonts and icon the whole program shares, and makes named controls that their parent
 * owns.
 */
#include "window_parts.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

// Stands outside the namespace because Q_INIT_RESOURCE does not work inside one.
static void initResources()
{
    Q_INIT_RESOURCE(resources);  // the icon and help texts live in a static library
}

namespace WindowParts {

void setUpApplication()
{
    // Must come before the icon below is loaded from the resources.
    initResources();
    // A substitution takes effect only where the named font is not installed.
    for (const char *original : {"MS Sans Serif", "Arial", "System"})
        QFont::insertSubstitution(QString::fromLatin1(original), QStringLiteral("Liberation Sans"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/summora.svg")));
}

QFont sansSerif(double pointSize, bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QLabel *label(QWidget *parent, const char *name, const char *text)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QPushButton *boldButton(QWidget *parent, const char *name, const char *caption)
{
    auto *button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Works on a copy of the button's own font, so family and size stay and only the weight
    // changes.
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    button->setAutoDefault(false);
    return button;
}

}  // namespace WindowParts
