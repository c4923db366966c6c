#include "help_window.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

#include "twips.h"
#include "window_parts.h"

HelpWindow::HelpWindow(const Layout &layout)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QString::fromLatin1(layout.objectName));
    setWindowTitle(QString::fromLatin1(layout.caption));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(WindowParts::sansSerif(8.25));

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFile text(QString::fromLatin1(layout.textResource));
    if (text.open(QIODevice::ReadOnly))
        Text1->setPlainText(QString::fromUtf8(text.readAll()));
    Command1 = WindowParts::boldButton(this, "Command1", "&OK");

    Twips::place(Text1, 120, 120, layout.textWidth, layout.textHeight);
    Twips::place(Command1, 240, layout.buttonY, 855, layout.buttonHeight);
    Twips::setClientSize(this, layout.clientWidth, layout.clientHeight);
    connect(Command1, &QPushButton::clicked, this, &QWidget::hide);
}

Form4::Form4()
    : HelpWindow({"Form4", "Help", ":/help/entry.txt", 4815, 3615, 3840, 315, 5070, 4305})
{
    move(Twips::point(3135, 540));
}

Form5::Form5()
    : HelpWindow({"Form5", "Help", ":/help/configuration.txt", 4335, 2415, 2640, 375, 4680, 3195})
{
    move(Twips::point(3315, 720));
}

Form6::Form6()
    : HelpWindow({"Form6", "How To", ":/help/howto.txt", 5175, 3135, 3360, 375, 5415, 3885})
{
}
