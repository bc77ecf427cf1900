// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
//
// Writes any bytes to a file and opens it as the program does, through the
// document's reader on disk; then drives what consumes the loaded items: the
// location tables of every place, the location model's select, copy, cut,
// paste, remove and new-potion operations (chosen by the input's last bytes),
// the command line's JSON and text writers, the item-file writer and reader
// for the first items, and a save to disk that loads back to the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "cli/characterjson.h"
#include "cli/charactersummary.h"
#include "fuzz/support/fuzzworkspace.h"
#include "items/itemfile.h"
#include "tests/cli/jsonvalue.h"

namespace {

using namespace tallowby;

// The item-file writer and reader keep a loaded item's record (its gem count
// cleared) and its description up to the first zero byte.
void CheckItemFiles(const ItemList& list) {
    const std::string path = fuzz::Workspace::Get().File("item.ite");
    const std::size_t count = std::min<std::size_t>(list.size(), 3);
    for (std::size_t i = 0; i < count; ++i) {
        const DiabloItem& item = *list[i];
        FUZZ_CHECK(WriteItemFile(path, item, i % 2 == 1), "an item file cannot be written");
        const ItemPtr back = ReadItemFile(path);
        FUZZ_CHECK(back, "a written item file cannot be read");
        ItemRecord expected = item.Raw();
        SetBits(expected, LayoutOf(expected.Kind()).gemCount, 0);
        FUZZ_CHECK(back->Raw() == expected, "an item file does not keep the record");
        const std::string& text = item.GetDescription();
        FUZZ_CHECK(back->GetDescription() == text.substr(0, text.find('\0')), "an item file does not keep the text");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Workspace& workspace = fuzz::Workspace::Get();
    const std::string input = workspace.Put("input.d2s", data, size);
    fuzz::QuietDialogs dialogs;

    CharacterDocument document(input, false);
    FUZZ_CHECK(document.LoadCharacterData(dialogs), "a regular file within the limit does not load");
    fuzz::CheckItems(document.Items());
    fuzz::CheckItems(document.CorpseItems());

    const std::string json = cli::CharacterJson::Write(document);
    try {
        (void)test::JsonValue::Parse(json);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        FUZZ_CHECK(false, "the JSON writer writes no valid JSON");
    }
    FUZZ_CHECK(!cli::CharacterSummary::Write(document).empty(), "the text summary is empty");

    ItemEditorModel model(document, false);
    fuzz::CheckLocations(model);
    const std::size_t scriptSize = std::min<std::size_t>(size, 64);
    fuzz::DriveModel(model, dialogs, data + size - scriptSize, scriptSize);
    CheckItemFiles(document.Items());
    CheckItemFiles(document.CorpseItems());

    const Bytes expected = document.SaveToBytes();
    const std::string output = workspace.File("output.d2s");
    FUZZ_CHECK(document.SaveCharacterData(output, dialogs), "a save to a writable folder fails");
    const auto written = ReadWholeFile(output);
    FUZZ_CHECK(written && *written == expected, "the file saved is not the document's bytes");
    CharacterDocument reloaded(output, false);
    FUZZ_CHECK(reloaded.LoadCharacterData(dialogs), "a saved file does not load");
    FUZZ_CHECK(reloaded.SaveToBytes() == expected, "a saved file does not load back to the same bytes");
    return 0;
}
