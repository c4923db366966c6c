// SPDX-License-Identifier: GPL-3.0-or-later
#include "pager_list_model.h"

#include <QFont>
#include <algorithm>

PagerListModel::PagerListModel(QObject *parent) : QAbstractListModel(parent)
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

// Names the collation holds equal ("ann" and "Ann") still come in one order every time.
bool PagerListModel::before(const QString &a, const QString &b) const
{
    const int order = m_collator.compare(a, b);
    return order != 0 ? order < 0 : a < b;
}

void PagerListModel::reset(QStringList names, const QString &autoNotifyName)
{
    beginResetModel();
    m_names = std::move(names);
    m_autoNotifyName = autoNotifyName;
    const auto less = [this](const QString &a, const QString &b) { return before(a, b); };
    if (m_names.size() <= kRowsSortedFirst + 1) {
        std::sort(m_names.begin(), m_names.end(), less);
        m_sorted = true;
    } else {
        const auto rest = m_names.begin() + kRowsSortedFirst;
        std::partial_sort(m_names.begin(), rest, m_names.end(), less);
        // A view whose rows are all one size measures the last one: that row is put in its place
        // too, so that laying out the list does not sort it all.
        std::iter_swap(std::max_element(rest, m_names.end(), less), m_names.end() - 1);
        m_sorted = false;
    }
    endResetModel();
}

void PagerListModel::sortRemainingRows() const
{
    // Every name between the first rows and the last sorts after all of the first and before the
    // last: they are sorted on their own.
    std::sort(m_names.begin() + kRowsSortedFirst, m_names.end() - 1,
              [this](const QString &a, const QString &b) { return before(a, b); });
    m_sorted = true;
}

const QString &PagerListModel::name(int row) const
{
    if (!m_sorted && row >= kRowsSortedFirst && row < m_names.size() - 1)
        sortRemainingRows();
    return m_names.at(row);
}

int PagerListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_names.size());
}

bool PagerListModel::marked(int row) const
{
    return !m_autoNotifyName.isEmpty() && name(row) == m_autoNotifyName;
}

QVariant PagerListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_names.size())
        return {};
    switch (role) {
        case Qt::DisplayRole:
            return name(index.row());
        case Qt::FontRole:
            if (marked(index.row())) {
                // Only the weight: the view's own font gives the rest.
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            break;
        case Qt::AccessibleDescriptionRole:
            if (marked(index.row())) {
                //: Said of the contact marked for Auto Notify, the one summora-notify pages.
                return tr("Auto Notify");
            }
            break;
        default:
            break;
    }
    return {};
}
