// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "page_log.h"

class QLabel;
class QPushButton;
class QTreeWidget;

// The Page History window: every page either program tried, newest first, read from
// pagelog.dzr each time it is loaded. Read-only; it can be resized, and Close (or Esc) closes
// it.
class PageHistoryWindow : public QWidget {
    Q_OBJECT

public:
    PageHistoryWindow();

    // Reads the history afresh and lists it.
    void load();
    // Lists a history already read.
    void list(const PageLog::History &history);

    QTreeWidget *Records = nullptr;  // one row a page: time, source, name, number, outcome, reason
    QLabel *Problem = nullptr;       // why the history, or some of it, cannot be listed
    QPushButton *CloseButton = nullptr;  // closes the window

    enum Column { kTime, kSource, kName, kNumber, kOutcome, kReason, kColumns };
};
