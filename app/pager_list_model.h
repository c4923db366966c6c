// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QCollator>
#include <QStringList>

// The pager list's rows: the contacts' names, sorted as a person expects (case-insensitive, by
// the locale's collation), with the contact summora-notify pages in bold and described as
// "Auto Notify". A row's text is the name exactly as the contact file holds it, so selection and
// every rule about names stay exact.
class PagerListModel : public QAbstractListModel {
    Q_OBJECT

public:
    // Rows sorted as soon as the names come, from the top: more than the list shows at once.
    static constexpr qsizetype kRowsSortedFirst = 256;

    explicit PagerListModel(QObject *parent = nullptr);

    // Lists these names in place of those before, with every contact of autoNotifyName marked (an
    // empty text: nobody is). A reset: views drop their selection, as a list filled anew does.
    void reset(QStringList names, const QString &autoNotifyName);

    // The name in that row.
    const QString &name(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    bool before(const QString &a, const QString &b) const;
    // The row holds the contact summora-notify pages.
    bool marked(int row) const;
    void sortRemainingRows() const;

    QCollator m_collator;
    // Sorting 100,000 names takes some 60 ms, picking the first rows and the last out of them
    // 3 or 4: so only those are put in their places when the names come, and the others when any
    // of them is first asked for (a scroll, a key). No row's text is ever seen before it is in
    // its place.
    mutable QStringList m_names;
    mutable bool m_sorted = true;
    QString m_autoNotifyName;
};
