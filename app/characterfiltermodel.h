// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>

namespace tallowby {

// Keeps the rows of the characters' table whose name or class holds every
// word of the filter, in any order and case. Sorting, asked of it by the
// table's header, is the table model's own: the rows pass in its order.
class CharacterFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit CharacterFilterModel(QObject* parent = nullptr);

    void SetFilterText(const QString& text);
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QStringList words_;
};

}  // namespace tallowby
