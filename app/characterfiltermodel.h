// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>

namespace tallowby {

// Sorts the characters' table by any column (by each column's sort key) and
// keeps the rows whose name or class holds every word of the filter, in any
// order and case.
class CharacterFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit CharacterFilterModel(QObject* parent = nullptr);

    void SetFilterText(const QString& text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QStringList words_;
};

}  // namespace tallowby
