// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <vector>

#include "savefolder/itemsearch.h"

namespace tallowby {

class TMDIChild;

// The results of Find Items as a table: the character, where the item lies
// (as the hints say it) and the item's hint. Results are added a batch at a
// time as the search finds them; a sorting proxy shows them in order.
class FoundItemsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { CharacterColumn, LocationColumn, ItemColumn, ColumnCount };

    // One item found: in a file of the folder, or in an open window's
    // unsaved state (`window`, null once that window has closed; `ownFile`
    // whether its file was the character's own, not the template of New).
    struct Result {
        FoundItem found;
        QPointer<TMDIChild> window;
        bool fromWindow = false;
        bool ownFile = true;
    };

    explicit FoundItemsModel(QObject* parent = nullptr);

    void Add(std::vector<Result> batch);
    void Clear();
    const Result& At(int row) const { return results_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<Result> results_;
};

}  // namespace tallowby
