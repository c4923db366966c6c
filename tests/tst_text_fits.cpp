// SPDX-License-Identifier: GPL-3.0-or-later
// Every window drawn in the font the system gives it, with every label's and button's text
// whole: not wider or taller than the room the control gives it, not cut off by the edge of
// the window or a frame, and not covered by another control. CTest runs it with Liberation
// Sans, which the windows are laid out for, and with Liberation hidden from fontconfig
// (tests/fonts/without-liberation.conf), as on a system installed without it, where DejaVu Sans
// takes its place; each in English and in German, whose texts are longer. In German every
// caption must also be German.
#include <QCheckBox>
#include <QFile>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <QtTest>

#include "config_window.h"
#include "dialer_window.h"
#include "entry_window.h"
#include "help_window.h"
#include "list_window.h"
#include "messages.h"
#include "notify_window.h"
#include "splash_window.h"
#include "summora_program.h"
#include "test_support.h"
#include "translations.h"
#include "twips.h"
#include "window_parts.h"

namespace {

QString shownText(const QString &text)
{
    QString shown = text;
    return shown.remove(QLatin1Char('&'));
}

// Where a control draws its text, in its own coordinates, and whether the room it gives the
// text holds it whole. Empty for a control without text.
struct TextPlace {
    QRect drawn;
    bool fitsItsRoom = true;
};

TextPlace textPlace(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return {};
        const int inset = label->margin() + qMax(label->indent(), 0);
        const QRect room = label->contentsRect().adjusted(inset, inset, -inset, -inset);
        constexpr int kUnbounded = 10000;
        const QSize needed =
            label->fontMetrics()
                .boundingRect(QRect(0, 0, kUnbounded, kUnbounded),
                              Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, label->text())
                .size();
        const QRect drawn =
            QStyle::alignedRect(label->layoutDirection(), label->alignment(), needed, room);
        return {drawn, room.contains(drawn)};
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
        if (button->text().isEmpty())
            return {};
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool isCheckBox = qobject_cast<const QCheckBox *>(button) != nullptr;
        if (const auto *push = qobject_cast<const QPushButton *>(button)) {
            if (push->autoDefault())
                option.features |= QStyleOptionButton::AutoDefaultButton;
            if (push->isDefault())
                option.features |= QStyleOptionButton::DefaultButton;
        }
        const QRect room = button->style()->subElementRect(
            isCheckBox ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option,
            button);
        const QSize needed =
            button->fontMetrics().size(Qt::TextShowMnemonic, shownText(button->text()));
        const QRect drawn = QStyle::alignedRect(
            button->layoutDirection(),
            isCheckBox ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter, needed, room);
        return {drawn, room.contains(drawn)};
    }
    return {};
}

// What, if anything, keeps the text drawn at `drawn` (in control's coordinates) from being seen
// whole: the edge of the control or of a widget it sits in, or a control drawn over it.
QString whatHidesText(const QWidget *control, QRect drawn)
{
    for (const QWidget *w = control; !w->isWindow(); w = w->parentWidget()) {
        if (!w->rect().contains(drawn))
            return QStringLiteral("cut off by the edge of %1").arg(w->objectName());
        const QWidget *parent = w->parentWidget();
        const QObjectList &stack = parent->children();  // the last is drawn on top
        for (qsizetype i = stack.indexOf(w) + 1; i < stack.size(); ++i) {
            const auto *above = qobject_cast<const QWidget *>(stack[i]);
            if (above && !above->isWindow() && above->isVisible() &&
                above->geometry().intersects(drawn.translated(w->pos())))
                return QStringLiteral("covered by %1 at %2,%3 %4x%5 (text at %6,%7 %8x%9)")
                    .arg(above->objectName())
                    .arg(above->x())
                    .arg(above->y())
                    .arg(above->width())
                    .arg(above->height())
                    .arg(drawn.x() + w->x())
                    .arg(drawn.y() + w->y())
                    .arg(drawn.width())
                    .arg(drawn.height());
        }
        drawn.translate(w->pos());
    }
    return control->window()->rect().contains(drawn) ? QString()
                                                     : QStringLiteral("outside the window");
}

// Every label and button of a window whose text is not seen whole, and why.
QStringList clippedTexts(const QWidget *window)
{
    QStringList clipped;
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        if (!control->isVisible() || control->window() != window)
            continue;
        const TextPlace place = textPlace(control);
        if (place.drawn.isNull())
            continue;
        const QString text = qobject_cast<const QLabel *>(control)
                                 ? qobject_cast<const QLabel *>(control)->text()
                                 : qobject_cast<const QAbstractButton *>(control)->text();
        QString why;
        if (!place.fitsItsRoom) {
            why =
                QStringLiteral("needs %1x%2 px").arg(place.drawn.width()).arg(place.drawn.height());
        } else {
            why = whatHidesText(control, place.drawn);
        }
        if (!why.isEmpty()) {
            clipped.append(QStringLiteral("%1 \"%2\" (%3x%4 px): %5")
                               .arg(control->objectName(), text)
                               .arg(control->width())
                               .arg(control->height())
                               .arg(why));
        }
    }
    return clipped;
}

// The texts a window shows as captions, by where they are: its title, labels, buttons, menus
// and column headings. Lines made from data (the dialling line, the version) are left out.
QMap<QString, QString> captions(const QWidget *window)
{
    QMap<QString, QString> found;
    if (!window->windowTitle().isEmpty())  // the splash window has none
        found.insert(QStringLiteral("title"), window->windowTitle());
    // Menus are windows of their own, whose parent is the window's menu bar.
    for (const QMenu *menu : window->findChildren<QMenu *>()) {
        found.insert(menu->objectName(), menu->title());
        for (const QAction *action : menu->actions()) {
            if (!action->isSeparator())
                found.insert(action->objectName(), action->text());
        }
    }
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        if (control->window() != window || control->objectName() == QLatin1String("lblVersion"))
            continue;
        const QString where = control->objectName();
        if (const auto *label = qobject_cast<const QLabel *>(control)) {
            const bool dialling = where == QLatin1String("Label1") &&
                                  label->parentWidget() == window &&
                                  window->findChild<QPushButton *>(QStringLiteral("DialButton"));
            if (!label->text().isEmpty() && !dialling)
                found.insert(where, label->text());
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
            if (!button->text().isEmpty())
                found.insert(where, button->text());
        } else if (const auto *tree = qobject_cast<const QTreeWidget *>(control)) {
            for (int column = 0; column < tree->columnCount(); ++column)
                found.insert(where + u'#' + QString::number(column),
                             tree->headerItem()->text(column));
        }
    }
    return found;
}

// Every text the German translation gives.
QSet<QString> germanTexts()
{
    QSet<QString> texts;
    QFile file(QStringLiteral(SUMMORA_SOURCE_DIR "/translations/summora_de.ts"));
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            (xml.name() == QLatin1String("translation") ||
             xml.name() == QLatin1String("numerusform")))
            texts.insert(xml.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    return texts;
}

}  // namespace

class TestTextFits : public QObject, protected ProgramFixture {
    Q_OBJECT

private slots:
    // The font asked for must be the one drawn with, or the test measures the wrong font.
    void initTestCase()
    {
        WindowParts::setUpApplication();
        const QString expected = qEnvironmentVariable("SUMMORA_EXPECTED_FONT");
        QVERIFY2(!expected.isEmpty(), "SUMMORA_EXPECTED_FONT names the font the windows get");
        QCOMPARE(QFontInfo(WindowParts::sansSerif(8.25)).family(), expected);
        // The language the environment asks for, as the programs choose it.
        Translations::install();
        QCOMPARE(Translations::language(), qEnvironmentVariable("SUMMORA_EXPECTED_LANGUAGE"));
    }

    void init()
    {
        m_home = std::make_unique<DataHome>();
        m_home->write(QStringLiteral("pagerfile.dzr"),
                      "\"Joe Smith\",\"5551212\",\"9115569\",\"1\"\r\n"
                      "\"Ann Lee\",\"17165551212\",\"5551212\",\"0\"\r\n");
        m_home->write(QStringLiteral("primary.dzr"), "\"Joe Smith\",\"5551212\",\"9115569\"\r\n");
        QVERIFY(startProgram());
    }

    void cleanup()
    {
        m_dialer.reset();
        endProgram();
    }

    void everyWindow_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *name : {"Form1", "Form2", "Form3", "Form4", "Form5", "Form6", "Form7",
                                 "frmSplash", "DIALER", "PageHistoryWindow"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void everyWindow()
    {
        QFETCH(QString, window);
        QWidget *shown = openWindow(window);
        QVERIFY(shown);
        const QStringList clipped = clippedTexts(shown);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("\n"))));
    }

    // A caption left out of the translation shows in English among the German ones.
    void everyCaptionTranslated_data() { everyWindow_data(); }

    void everyCaptionTranslated()
    {
        if (Translations::language().isEmpty())
            QSKIP("English is the texts as written");
        static const QSet<QString> translated = germanTexts();
        QVERIFY(!translated.isEmpty());
        QFETCH(QString, window);
        QWidget *shown = openWindow(window);
        QVERIFY(shown);
        // The program's name and the platform's are the same in every language.
        const QSet<QString> names{QStringLiteral("Summora"), QStringLiteral("Linux")};
        QStringList english;
        const QMap<QString, QString> texts = captions(shown);
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            if (!translated.contains(*it) && !names.contains(*it))
                english.append(it.key() + QStringLiteral(": ") + *it);
        }
        QVERIFY2(english.isEmpty(), qPrintable(english.join(u'\n')));
    }

    // Buttons laid out with one width keep one width when one of them grows for its text.
    void buttonsKeepOneWidth_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("list window column")
            << "Form2" << QStringList{"Command1", "Command2", "Command3", "Command4", "Command5"};
        QTest::newRow("entry window Cancel and Help")
            << "Form1" << QStringList{"Command2", "Command3"};
        QTest::newRow("configuration window OK and Help")
            << "Form3" << QStringList{"Command1", "Command3"};
    }

    void buttonsKeepOneWidth()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, buttons);
        QWidget *shown = openWindow(window);
        QVERIFY(shown);
        QSet<int> widths;
        for (const QString &name : buttons) {
            const auto *button = shown->findChild<QPushButton *>(name);
            QVERIFY2(button, qPrintable(name));
            widths.insert(button->width());
        }
        QCOMPARE(widths.size(), 1);
    }

    // A label's text keeps clear of the control after it on its line; where it grew into the
    // control's place in twips (another font, another language), the control moves and leaves
    // some space.
    void labelsKeepClearOfTheirControls_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("placedAt");  // the control's left edge in twips
        QTest::newRow("Pager Delay") << "Form3"
                                     << "Label2"
                                     << "Combo2" << 1200;
        QTest::newRow("Modem Port") << "Form3"
                                    << "Label1"
                                    << "Combo1" << 1200;
        QTest::newRow("Initialization") << "Form3"
                                        << "Label4"
                                        << "Text1" << 1200;
        QTest::newRow("Auto Notify") << "Form1"
                                     << "Label4"
                                     << "Check1" << 1200;
    }

    void labelsKeepClearOfTheirControls()
    {
        QFETCH(QString, window);
        QFETCH(QString, label);
        QFETCH(QString, control);
        QFETCH(int, placedAt);
        QWidget *shown = openWindow(window);
        QVERIFY(shown);
        const auto *text = shown->findChild<QLabel *>(label);
        const auto *after = shown->findChild<QWidget *>(control);
        QVERIFY(text && after);
        const int textRight = text->x() + textPlace(text).drawn.right();
        const bool moved = after->x() > Twips::px(placedAt);
        constexpr int kLeastGapPx = 3;
        QVERIFY2(after->x() > textRight + (moved ? kLeastGapPx : 0),
                 qPrintable(QStringLiteral("%1 ends at %2, %3 starts at %4")
                                .arg(label)
                                .arg(textRight)
                                .arg(control)
                                .arg(after->x())));
    }

    // No button of the entry window's row stands past the right edge of its fields.
    void theEntryWindowsFieldsReachAsFarAsItsButtons()
    {
        QWidget *shown = openWindow(QStringLiteral("Form1"));
        QVERIFY(shown);
        const int buttonsRight = shown->findChild<QWidget *>("Command3")->geometry().right();
        for (const char *field : {"Text1", "Text2", "Text3"}) {
            const int right = shown->findChild<QWidget *>(field)->geometry().right();
            QVERIFY2(right >= buttonsRight,
                     qPrintable(QStringLiteral("%1 ends at %2, the buttons at %3")
                                    .arg(field)
                                    .arg(right)
                                    .arg(buttonsRight)));
        }
    }

private:
    // Opens a window as the program does, shown and drawn as on a screen.
    QWidget *openWindow(const QString &name)
    {
        m_list->show();
        if (name == QLatin1String("Form1")) {
            m_list->addContact();
        } else if (name == QLatin1String("Form3")) {
            m_list->showConfiguration();
        } else if (name == QLatin1String("Form4")) {
            m_list->showEntryHelp();
        } else if (name == QLatin1String("Form5")) {
            m_list->showConfigurationHelp();
        } else if (name == QLatin1String("Form6")) {
            m_list->showHowTo();
        } else if (name == QLatin1String("frmSplash")) {
            m_list->showSplash();
        } else if (name == QLatin1String("PageHistoryWindow")) {
            m_list->showHistory();
        } else if (name == QLatin1String("Form7")) {
            auto dialer = std::make_unique<Form7>(PageCallTimings{});
            WindowParts::setDiallingLine(dialer->Label1, diallingLine());
            m_dialer = std::move(dialer);
        } else if (name == QLatin1String("DIALER")) {
            auto dialer = std::make_unique<DIALER>();
            dialer->setDiallingLine(diallingLine());
            dialer->callStarted();
            m_dialer = std::move(dialer);
        }
        if (m_dialer)
            m_dialer->show();
        QWidget *shown = visibleWindow(qPrintable(name));
        if (!shown || !QTest::qWaitForWindowExposed(shown) || shown->grab().isNull())
            return nullptr;
        return shown;
    }

    // In the language installed, once it is.
    static QString diallingLine()
    {
        return Messages::diallingLine({QStringLiteral("Joe Smith"), QStringLiteral("5551212"), {}});
    }
    std::unique_ptr<QWidget> m_dialer;  // the dialer windows, which the test makes itself
};

QTEST_MAIN(TestTextFits)
#include "tst_text_fits.moc"
