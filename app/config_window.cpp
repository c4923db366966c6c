// SPDX-License-Identifier: GPL-3.0-or-later
#include "config_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "data_files.h"
#include "dialling_rules.h"
#include "messages.h"
#include "modem_port.h"
#include "notice.h"
#include "twips.h"
#include "window_parts.h"

// Builds the settings window, fills it from the given record and writes the typed values back when
// OK is pressed. The constructor fills both lists, then sets the shown texts, lays the controls
// out and connects the buttons. OK runs the typed texts through refusal() and hides the window
// only once the file is written. Each later opening reads the serial devices again and repeats the
// layout if they changed.
Form3::Form3(const ConfigRecord &config, PortSource ports)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      m_ports(std::move(ports))
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(tr("Summora Configuration"));
    // Closing from the title bar destroys the window and what was typed in it; OK and Cancel only
    // hide it, which keeps the object and its texts.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(WindowParts::sansSerif(8.25));

    Label2 = WindowParts::label(this, "Label2", tr("Pager Delay:"));
    Combo2 = WindowParts::editableList(this, "Combo2");
    Label3 = WindowParts::label(this, "Label3", tr("Seconds"));
    Label1 = WindowParts::label(this, "Label1", tr("Modem Port:"));
    Combo1 = WindowParts::editableList(this, "Combo1");
    // A device path such as /dev/ttyUSB0 shows whole (the box may be wider than its place).
    Combo1->setMinimumContentsLength(QStringLiteral("/dev/ttyUSB0").size());
    Label4 = WindowParts::label(this, "Label4", tr("Initialization:"));
    Text1 = WindowParts::field(this, "Text1");
    Command1 = WindowParts::boldButton(this, "Command1", tr("&OK"));
    Command2 = WindowParts::boldButton(this, "Command2", tr("&Cancel"));
    Command3 = WindowParts::boldButton(this, "Command3", tr("&Help"));

    // The lists first: filling an empty combo box would replace the text it shows.
    for (int port = 1; port <= SerialDevices::kNumberedPorts; ++port)
        Combo1->addItem(QString::number(port));
    listPorts(m_ports());
    for (int seconds = 6; seconds <= 18; ++seconds)
        Combo2->addItem(QString::number(seconds));

    // Adding the first item to an empty box selects it, so the selection is dropped before the
    // saved text goes in. That text need not be in the list: a delay of 20 shows although the list
    // ends at 18.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(config.modemPort);
    Combo2->setCurrentIndex(-1);
    Combo2->setEditText(config.pagerDelay);
    Text1->setText(config.initString);

    layOut();

    // Each call puts its second control right after its first, so the calls must follow the chain
    // from the delay through the buttons to the port and the initialization text.
    setTabOrder(Combo2, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Combo1);
    setTabOrder(Combo1, Text1);
    Combo2->setFocus();

    connect(Command1, &QPushButton::clicked, this, &Form3::saveConfiguration);
    connect(Command2, &QPushButton::clicked, this, &QWidget::hide);
    connect(Command3, &QPushButton::clicked, this, &Form3::helpRequested);

    move(Twips::point(2040, 1845));
}

QString Form3::delayText() const
{
    // In an editable box this is the text of the edit field, whether picked or typed, and it is
    // not checked here.
    return Combo2->currentText();
}

QString Form3::portText() const
{
    return Combo1->currentText();
}

QString Form3::initText() const
{
    return Text1->text();
}

// Starts from the fixed positions on every call, so adjustments made for an earlier device list do
// not add up. The window size comes last, after the controls have moved.
void Form3::layOut()
{
    Twips::place(Label2, 240, 120, 1095, 255);
    Twips::place(Combo2, 1200, 120, 855, 315);
    Twips::place(Label3, 2160, 120, 735, 255);
    Twips::place(Label1, 240, 600, 1215, 255);
    Twips::place(Combo1, 1200, 600, 855, 315);
    Twips::place(Label4, 240, 1080, 855, 255);
    Twips::place(Text1, 1200, 1080, 1215, 285);
    Twips::place(Command1, 240, 1560, 975, 375);
    Twips::place(Command2, 1320, 1560, 855, 375);
    Twips::place(Command3, 2280, 1560, 975, 375);
    Twips::matchWidths({Command1, Command3});
    // 105 is the gap the positions above already have: Command1 ends at 240 + 975 = 1215 and
    // Command2 starts at 1320.
    Twips::keepApart({Command1, Command2, Command3}, 105);
    Twips::keepClearOfLabels({Label2, Label1, Label4}, {Combo2, Label3, Combo1, Text1});
    Twips::setClientSize(this, 3420, 2205);
}

bool Form3::listPorts(const QList<SerialDevices::Entry> &ports)
{
    // m_listed starts empty, so a first call without devices also ends here and the numbered ports
    // stand alone.
    if (ports == m_listed)
        return false;
    m_listed = ports;
    // What is typed stays as typed, wherever the list changes under it.
    const QString typed = Combo1->currentText();
    const int cursor = Combo1->lineEdit()->cursorPosition();
    // Devices sit behind the numbered ports, so removing from the end down to that count leaves
    // the numbers untouched.
    while (Combo1->count() > SerialDevices::kNumberedPorts)
        Combo1->removeItem(Combo1->count() - 1);
    for (const SerialDevices::Entry &port : ports) {
        const QString description = Messages::portEntryDescription(port);
        Combo1->addItem(port.portText);
        const int index = Combo1->count() - 1;
        Combo1->setItemData(index, WindowParts::plainToolTip(description), Qt::ToolTipRole);
        Combo1->setItemData(index, description, Qt::AccessibleDescriptionRole);
    }
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(typed);
    // Must follow setEditText(), which moves the cursor to the end.
    Combo1->lineEdit()->setCursorPosition(cursor);
    return true;
}

void Form3::showEvent(QShowEvent *event)
{
    // Listed when the window was made; read again each time it opens after that.
    if (!event->spontaneous()) {
        // The first showing skips the read, because the constructor has just done it. Showings
        // that come from the window system, such as restoring a minimized window, do not get this
        // far.
        if (m_shownBefore && listPorts(m_ports()))
            layOut();
        m_shownBefore = true;
    }
    QWidget::showEvent(event);
}

QString Form3::refusal() const
{
    using DiallingRules::Field;
    const auto refused = DiallingRules::firstRefused({{Field::PagerDelay, delayText()},
                                                      {Field::ModemPort, portText()},
                                                      {Field::InitString, initText()}});
    return refused ? Messages::refusal(*refused) : QString();
}

void Form3::saveConfiguration()
{
    if (const QString why = refusal(); !why.isEmpty()) {
        Notice::inform(this, why);
        return;
    }
    // The values fill the record by position and all are text, so a swapped pair would compile
    // unnoticed.
    const ConfigRecord config{delayText(), portText(), initText()};
    if (const auto problem = DataFiles::writeConfiguration(config)) {
        emit fileFailure({Messages::Operation::SaveSettings, {}, *problem});
        return;
    }
    hide();
}
