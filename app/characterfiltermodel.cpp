// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "app/characterfiltermodel.h"

#include "app/charactertablemodel.h"

namespace tallowby {

// Filters a table's rows by words and leaves their order to the source model. SetFilterText stores
// the words and invalidates the filter, which has filterAcceptsRow judge the rows again; with the
// dynamic filter on, rows that change in the source are judged anew too.
CharacterFilterModel::CharacterFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {
    setDynamicSortFilter(true);
}

void CharacterFilterModel::sort(int column, Qt::SortOrder order) {
    // The base class's sort is not called, so the proxy sets up no order of its own.
    if (sourceModel()) sourceModel()->sort(column, order);
}

void CharacterFilterModel::SetFilterText(const QString& text) {
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Extra spaces alone change no word and cause no new filtering.
    if (words == words_) return;
    words_ = words;
    invalidateFilter();
}

bool CharacterFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (words_.isEmpty()) return true;
    const QAbstractItemModel* source = sourceModel();
    const QString name = source->index(sourceRow, CharacterTableModel::NameColumn, sourceParent).data().toString();
    const QString charClass =
        source->index(sourceRow, CharacterTableModel::ClassColumn, sourceParent).data().toString();
    // The line break keeps a word from matching across the seam: "apal" does not find Anna, a
    // Paladin.
    const QString searched = name + QLatin1Char('\n') + charClass;
    for (const QString& word : words_)
        if (!searched.contains(word, Qt::CaseInsensitive)) return false;
    return true;
}

}  // namespace tallowby
