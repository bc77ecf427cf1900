// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
//
// Writes any bytes to a file and loads it as an item file from disk, as the
// item editor's Load does; then puts the item into a character at the places
// the input's last bytes choose (through the location model, checking the
// location tables after each), writes it as JSON and through the clipboard
// payload and the item-file writer, and saves the character to disk and loads
// it back to the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "cli/characterjson.h"
#include "cli/jsonwriter.h"
#include "fuzz/support/fuzzworkspace.h"
#include "items/clipboardpayload.h"
#include "items/itemfile.h"
#include "tests/cli/jsonvalue.h"
#include "tests/support/savebuilder.h"

namespace {

using namespace tallowby;

// A character with an item in each kind of place, loaded from disk.
const Bytes& CharacterBytes() {
    static const Bytes bytes = [] {
        test::SaveBuilder b;
        ItemRecord inStash = test::MakeRecord(0x19, 1);
        SetBits(inStash, field::Container, container::Stash);
        ItemRecord worn = test::MakeRecord(0x2A);
        SetBits(worn, field::Container, container::NotInGrid);
        SetBits(worn, field::Placement, placement::Worn);
        SetBits(worn, field::BodySlot, 4);
        // Records of every kind: a 31-byte host with a 15-byte gem, a 26-byte ear.
        ItemRecord extended = test::MakeExtendedRecord("lsd", 1);
        SetBits(extended, kExtendedLayout.gridPosition, 0x24);
        b.groups = {{inStash, test::MakeGemRecordOf(0x150)},
                    {worn},
                    {test::MakeEarRecord("Rival")},
                    {extended, test::MakeSimpleGemRecord("gcv")},
                    {test::MakeEar26Record("Foe", 2, 40)}};
        b.corpse = true;
        b.corpseGroups = {{test::MakeRecord(0x113)}};
        return b.Build();
    }();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Workspace& workspace = fuzz::Workspace::Get();
    const std::string input = workspace.Put("input.ite", data, size);
    const ItemPtr item = ReadItemFile(input);
    const std::size_t length = ItemRecord::LengthAt({data, size});
    if (length == 0 || size < length) {
        FUZZ_CHECK(!item, "an item file shorter than its record was read");
        return 0;
    }
    FUZZ_CHECK(item, "an item file of a whole record is refused");
    FUZZ_CHECK(item->GetGems().empty(), "an item file's item holds gems");

    // Back through the item-file writer and the clipboard payload.
    const std::string copy = workspace.File("copy.ite");
    FUZZ_CHECK(WriteItemFile(copy, *item, false), "an item file cannot be written");
    const ItemPtr again = ReadItemFile(copy);
    FUZZ_CHECK(again && again->Raw() == item->Raw(), "an item file does not keep the record");
    FUZZ_CHECK(again->GetDescription() == item->GetDescription(), "an item file does not keep the text");
    const ItemPtr pasted = ReadClipboardPayload(MakeClipboardPayload(*item));
    FUZZ_CHECK(pasted && pasted->Raw() == item->Raw(), "the clipboard payload does not keep the record");

    const std::string character = workspace.Put("character.d2s", CharacterBytes().data(), CharacterBytes().size());
    fuzz::QuietDialogs dialogs;
    CharacterDocument document(character, false);
    FUZZ_CHECK(document.LoadCharacterData(dialogs), "the character does not load");
    ItemEditorModel model(document, false);
    // Every second step of the script pastes the loaded item where it points.
    const std::size_t scriptSize = std::min<std::size_t>(size - length, 48);
    const std::uint8_t* script = data + size - scriptSize;
    for (std::size_t i = 0; i + 3 < scriptSize; i += 4) {
        fuzz::DriveModel(model, dialogs, script + i, 4);
        model.PasteIntoSelectedSlot(item.get(), dialogs);
        fuzz::CheckLocations(model);
    }
    model.PasteIntoSelectedSlot(item.get(), dialogs);
    fuzz::CheckLocations(model);
    fuzz::CheckItems(document.Items());
    fuzz::CheckItems(document.CorpseItems());

    try {
        (void)test::JsonValue::Parse(cli::CharacterJson::Write(document));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        FUZZ_CHECK(false, "the JSON writer writes no valid JSON");
    }

    const Bytes expected = document.SaveToBytes();
    const std::string output = workspace.File("output.d2s");
    FUZZ_CHECK(document.SaveCharacterData(output, dialogs), "a save to a writable folder fails");
    CharacterDocument reloaded(output, false);
    FUZZ_CHECK(reloaded.LoadCharacterData(dialogs), "a saved file does not load");
    FUZZ_CHECK(reloaded.SaveToBytes() == expected, "a saved file does not load back to the same bytes");
    return 0;
}
