// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/dialogs.h"
#include "fuzz/fuzzcheck.h"
#include "itemeditor/itemeditormodel.h"
#include "savefile/characterdocument.h"

namespace tallowby::fuzz {

// A folder of the fuzzing process's own on disk, where each input is written
// as a file for the real readers and where saves go; removed at exit.
class Workspace {
public:
    static Workspace& Get() {
        static Workspace workspace;
        return workspace;
    }
    std::string File(const std::string& name) const { return (folder_ / name).string(); }
    // Writes the input as the file `name` and returns its path.
    std::string Put(const std::string& name, const std::uint8_t* data, std::size_t size) const {
        const std::string path = File(name);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        out.close();
        FUZZ_CHECK(out.good(), "cannot write the input file");
        return path;
    }

private:
    Workspace() {
        // A memory file system where there is one: saves flush to the disk,
        // which there costs nothing.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "tallowby-fuzz-XXXXXX").string();
        FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr, "cannot make the fuzzing folder");
        folder_ = pattern;
    }
    ~Workspace() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::filesystem::path folder_;
};

// Dialogs that answer every question with No and every file dialog with
// Cancel, and count the messages.
class QuietDialogs : public Dialogs {
public:
    int messages = 0;
    void Message(const Text&, const Text&) override { ++messages; }
    Answer Question(const Text&, const Text&) override { return Answer::No; }
    Answer YesNo(const Text&, const Text&, Answer) override { return Answer::No; }
    Answer RetryCancel(const Text&, const Text&) override { return Answer::Cancel; }
    void ConversionError(const Text&) override { ++messages; }
    std::optional<std::string> OpenFileName(const FileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> SaveFileName(const FileDialogOptions&) override { return std::nullopt; }
};

// Every property of the items of a document that the editor relies on.
inline void CheckItems(const ItemList& list) {
    for (const auto& item : list) {
        FUZZ_CHECK(item, "a list holds a null item");
        const auto& gems = item->GetGems();
        // As many gems as the kind's gem count can say: 3 in a 27-byte
        // record, 7 in a 31-byte one, none in an ear or a simple item.
        FUZZ_CHECK(gems.size() <= item->Layout().gemCount.LowBits(), "an item holds more gems than its count can say");
        if (!item->TakesGems())
            FUZZ_CHECK(gems.empty(), "an ear or a simple item holds gems");
        else
            FUZZ_CHECK(item->GetGemCount() == gems.size(), "an item's gem count differs from its gems");
        (void)item->GetLocation();
        (void)item->GetEarName();
    }
}

// The location tables agree with the document's lists: every item they name
// is one of the lists' own, every cell's count is the number of placements
// covering it and its item the last of them, and the selection is an item of
// the lists.
inline void CheckLocations(const ItemEditorModel& model) {
    const CharacterDocument& document = model.Document();
    std::vector<const DiabloItem*> owned;
    for (const ItemList* list : {&document.Items(), &document.CorpseItems()})
        for (const auto& item : *list) owned.push_back(item.get());
    std::sort(owned.begin(), owned.end());
    auto isOwned = [&owned](const DiabloItem* item) { return std::binary_search(owned.begin(), owned.end(), item); };
    for (const LocationKind kind :
         {LocationKind::Stash, LocationKind::Inventory, LocationKind::Cube, LocationKind::Belt}) {
        const LocationGrid* grid = model.Locations().Grid(kind);
        FUZZ_CHECK(grid, "a grid is missing");
        const auto& placements = grid->Placements();
        for (const auto& placement : placements) {
            FUZZ_CHECK(isOwned(placement.item), "a grid names an item the lists do not hold");
            const Footprint footprint =
                kind == LocationKind::Belt ? Footprint{1, 1} : model.FootprintOf(*placement.item);
            FUZZ_CHECK(footprint.columns == placement.columns && footprint.rows == placement.rows,
                       "a placement's footprint is not its item's");
        }
        for (int row = 0; row < grid->Rows(); ++row)
            for (int column = 0; column < grid->Columns(); ++column) {
                int covering = 0;
                const DiabloItem* last = nullptr;
                for (const auto& placement : placements)
                    if (placement.Covers(column, row)) {
                        ++covering;
                        last = placement.item;
                    }
                FUZZ_CHECK(covering == grid->CellCount(column, row),
                           "a cell's count is not the number of items covering it");
                FUZZ_CHECK(grid->CellItem(column, row) == last, "a cell's item is not the last one placed over it");
            }
    }
    for (int slot = 0; slot < ItemLocations::kBodySlotCount; ++slot) {
        const DiabloItem* item = model.Locations().BodySlotItem(slot);
        FUZZ_CHECK(item == nullptr || isOwned(item), "a body slot names an item the lists do not hold");
        FUZZ_CHECK((item == nullptr) == (model.Locations().BodySlotCount(slot) == 0), "a body slot's count is wrong");
    }
    FUZZ_CHECK(model.SelectedItem() == nullptr || isOwned(model.SelectedItem()),
               "the selected item is not one of the lists' own");
}

// Runs the operations the bytes `script` choose through the location model:
// selecting every kind of place, copy, cut, paste, remove, a new potion and
// the one-square option, checking the tables after each.
inline void DriveModel(ItemEditorModel& model, Dialogs& dialogs, const std::uint8_t* script, std::size_t size) {
    ItemPtr held;
    for (std::size_t i = 0; i + 3 < size; i += 4) {
        const std::uint8_t op = script[i], a = script[i + 1], b = script[i + 2], c = script[i + 3];
        switch (op % 10) {
        case 0: {
            const LocationKind kinds[] = {LocationKind::Stash, LocationKind::Inventory, LocationKind::Cube};
            (void)model.SelectGridCell(kinds[a % 3], b % 16, c % 16);
            break;
        }
        case 1: (void)model.SelectBeltCell(a % 6, b % 6); break;
        case 2: (void)model.SelectBodySlot(a % 13); break;
        case 3: (void)model.SelectCorpseRow(a % 17); break;
        case 4:
            if (ItemPtr copy = model.CopySelectedItem()) held = std::move(copy);
            break;
        case 5:
            if (ItemPtr cut = model.CutSelectedItem()) held = std::move(cut);
            break;
        case 6: model.PasteIntoSelectedSlot(held.get(), dialogs); break;
        case 7: (void)model.RemoveSelectedItem(); break;
        case 8: (void)model.NewPotionInSelectedSlot(dialogs, static_cast<std::time_t>(a) * 1000 + b); break;
        case 9:
            model.SetOneSquareItems(!model.OneSquareItems());
            model.RebuildLocationGrids();
            break;
        }
        CheckLocations(model);
        CheckItems(model.Document().Items());
        CheckItems(model.Document().CorpseItems());
    }
}

}  // namespace tallowby::fuzz
