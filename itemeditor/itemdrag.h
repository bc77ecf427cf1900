// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "items/diabloitem.h"

class QFileInfo;
class QMimeData;

namespace tallowby {

// What a drag of an item carries besides the item's clipboard payload: a
// marker naming the process and the editor it comes from, so that a drop in
// the same process knows the very item it moves, and an item file for file
// managers. The marker is text: "pid editor drag column row", the last two
// the cell of the item the pointer holds, counted from the item's top-left
// corner.
struct DragMarker {
    static constexpr const char* kMimeType = "application/x-tallowby-drag-source";

    std::int64_t processId = 0;
    std::uint64_t editor = 0;
    std::uint64_t drag = 0;
    int grabColumn = 0;
    int grabRow = 0;

    // The marker of a drag started in this process.
    static DragMarker Here(std::uint64_t editor, std::uint64_t drag, int grabColumn, int grabRow);
    QByteArray Bytes() const;
    // The marker `data` carries; none when it has none or it is not one of ours.
    static std::optional<DragMarker> Of(const QMimeData& data);
    bool FromThisProcess() const;
};

// The name an item file of `item` gets when it is dragged out: the item's
// unique or set name, else its base type's name, an ear its owner's name
// and "'s ear", with characters no file name should hold replaced by "_",
// and ".ite".
QString DragFileName(const DiabloItem& item);

// Writes each of `items` into one new folder of the program's own temporary
// folder as Save selected item writes it (description included) and returns
// the files' paths, in the items' order (a name taken twice gets " (2)",
// " (3)" before its extension); none when one cannot be written. The folder
// of the drag before is removed then, and the whole temporary folder when
// the program ends.
std::vector<QString> WriteDragFiles(const std::vector<const DiabloItem*>& items, bool oneSquareItems);

// The local files of dropped data whose names end in .ite or .item (either
// case), in the order given.
std::vector<std::string> DroppedItemFiles(const QMimeData& data);

// Whether a local file of the dropped data is a character (.d2s, either case).
bool DropsCharacterFiles(const QMimeData& data);

// Whether a file or folder belongs to the user running the program: the
// temporary folder is shared on Unix, so a folder there that another user made
// is neither removed nor written into.
bool OwnedByUser(const QFileInfo& file);

}  // namespace tallowby
