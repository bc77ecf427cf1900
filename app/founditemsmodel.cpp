// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "app/founditemsmodel.h"

#include <QFileInfo>

#include "platform/filenames.h"

namespace tallowby {

namespace {
QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

FoundItemsModel::FoundItemsModel(QObject* parent) : QAbstractTableModel(parent) {}

void FoundItemsModel::Add(std::vector<Result> batch) {
    if (batch.empty()) return;
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(batch.size()) - 1);
    for (Result& r : batch) results_.push_back(std::move(r));
    endInsertRows();
}

void FoundItemsModel::Clear() {
    beginResetModel();
    results_.clear();
    endResetModel();
}

int FoundItemsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(results_.size());
}

int FoundItemsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant FoundItemsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Result& r = At(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case CharacterColumn:
            // A character without a name is told by its file.
            return r.found.character.empty() ? QFileInfo(FileNameToDisplay(r.found.file)).fileName()
                                             : Utf8(r.found.character);
        case LocationColumn: return Utf8(r.found.place);
        case ItemColumn: return Utf8(r.found.hint);
        default: break;
        }
    }
    if (role == Qt::ToolTipRole) {
        if (index.column() == ItemColumn) return Utf8(r.found.hint);
        const QString file = FileNameToDisplay(r.found.file);
        return r.fromWindow ? tr("%1 (open, with its unsaved changes)").arg(file) : file;
    }
    return {};
}

QVariant FoundItemsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case CharacterColumn: return tr("Character");
    case LocationColumn: return tr("Location");
    case ItemColumn: return tr("Item");
    default: break;
    }
    return {};
}

}  // namespace tallowby
