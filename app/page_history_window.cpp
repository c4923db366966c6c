// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_history_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "data_directory.h"
#include "messages.h"
#include "record_format.h"
#include "twips.h"
#include "window_parts.h"

namespace {

// When, in the user's locale and time zone, to the second: the question is often "at 3 a.m.?".
// The year is written whole: a history kept for years reads 01.02.03 three ways.
QString shownTime(const PageLog::Record &record)
{
    if (!record.time.isValid())
        return record.timeText;
    const QLocale locale;
    QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    if (!dateFormat.contains(QLatin1String("yyyy")))
        dateFormat.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    const QDateTime local = record.time.toLocalTime();
    return locale.toString(local.date(), dateFormat) + u' ' +
           locale.toString(local.time(), QLocale::LongFormat);
}

}  // namespace

// Builds the table and the controls around it, but no rows: the window stays empty until load() or
// list() is called. It has no parent, so it stands as a window of its own.
PageHistoryWindow::PageHistoryWindow() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("PageHistoryWindow"));
    setWindowTitle(tr("Page History"));
    // Closing destroys the window, so it must be created with new, and a pointer to it must not be
    // used after close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(WindowParts::sansSerif(8.25));

    Records = new QTreeWidget(this);
    Records->setObjectName(QStringLiteral("Records"));
    Records->setColumnCount(kColumns);
    //: The columns: when, which program paged (Summora or Auto Notify), whom, the pager
    //: number, how the page ended, and why it did not go out.
    Records->setHeaderLabels(
        {tr("Time"), tr("From"), tr("Name"), tr("Number"), tr("Outcome"), tr("Reason")});
    Records->setRootIsDecorated(false);
    Records->setItemsExpandable(false);
    // Lets the view measure one row and take its height for the rest, which keeps a long history
    // quick to lay out. It holds only while no row needs more height than another.
    Records->setUniformRowHeights(true);
    Records->setAlternatingRowColors(true);
    Records->setSelectionMode(QAbstractItemView::SingleSelection);
    Records->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Records->setAccessibleName(tr("Page History"));

    Problem = WindowParts::label(this, "Problem");
    Problem->setWordWrap(true);
    Problem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Problem->hide();

    CloseButton = WindowParts::boldButton(this, "CloseButton", tr("&Close"));
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
    // A plain QWidget, unlike a QDialog, does not close on Esc by itself.
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this,
            &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Problem);
    layout->addWidget(Records, 1);
    layout->addLayout(buttons);

    resize(Twips::size(10800, 4800));
}

void PageHistoryWindow::load()
{
    list(PageLog::read());
}

void PageHistoryWindow::list(const PageLog::History &history)
{
    if (history.problem) {
        Problem->setText(Messages::pageLogUnreadable(*history.problem));
    } else if (history.unreadableLines > 0) {
        Problem->setText(Messages::pageLogLinesPassedOver(
            history.unreadableLines, DataDirectory::file(DataDirectory::kPageLog)));
    }
    Problem->setVisible(history.problem || history.unreadableLines > 0);

    QList<QTreeWidgetItem *> items;
    items.reserve(history.records.size());
    for (const PageLog::Record &record : history.records) {
        auto *item = new QTreeWidgetItem;
        item->setText(kTime, shownTime(record));
        item->setText(kSource,
                      record.source ? Messages::pageSource(*record.source) : record.sourceText);
        item->setText(kName, record.name);
        item->setText(kNumber, record.number);
        item->setText(kOutcome,
                      record.outcome ? Messages::pageOutcome(*record.outcome) : record.outcomeText);
        // In this reader's language, where the record keeps the reason as data; else the words
        // the record holds (a record of an earlier version, or of a source this one does not
        // know).
        const QString reason = record.detail && record.source
                                   ? RecordWriter::oneLine(Messages::recordedReason(
                                         *record.detail, record.name, *record.source))
                                   : record.reason;
        item->setText(kReason, reason);
        // The whole reason where the column cuts it.
        item->setToolTip(kReason, WindowParts::plainToolTip(reason));
        items.append(item);
    }
    Records->clear();
    Records->addTopLevelItems(items);
    for (int column = 0; column < kReason; ++column)
        Records->resizeColumnToContents(column);
}
