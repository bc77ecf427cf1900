// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "cli/foldercommands.h"

#include <filesystem>
#include <system_error>

#include "base/utf8path.h"
#include "cli/characterjson.h"
#include "cli/charactersummary.h"
#include "cli/jsonwriter.h"
#include "savefolder/itemsearch.h"
#include "savefolder/savefolderlist.h"
#include "savefolder/savesummary.h"

namespace tallowby::cli {

namespace {

// Lists the saves of folders, or searches them for items, as text lines or one JSON array. Both
// commands first turn their operands into a flat list of files with SaveFiles, then read these one
// after another through a single SaveSummaryReader and pass the results to a FolderOutput, which
// Finish must close. An operand that cannot be used does not stop the run: the rest is still
// printed, and the exit status tells of it at the end.
constexpr int kExitOk = 0;
constexpr int kExitNothing = 1;
constexpr int kExitUnreadable = 2;
// 65536 bytes.
constexpr std::size_t kFlushSize = std::size_t{1} << 16;

void Write(std::FILE* stream, const std::string& text) { std::fwrite(text.data(), 1, text.size(), stream); }

// What list and find print: lines, written out whenever a good deal has
// gathered so that a large folder does not wait in memory, or one JSON array,
// written at the end.
class FolderOutput {
public:
    // The array is opened here and closed in Finish, so a run with no results still prints a
    // complete "[]".
    FolderOutput(bool json, std::FILE* out) : json_(json), out_(out) {
        if (json_) writer_.BeginArray();
    }
    JsonWriter& Json() { return writer_; }
    // For text output; in JSON mode Finish would overwrite what is gathered here. The size is
    // tested after the line is added, so lines are not split between writes: 65530 bytes waiting
    // plus a line of 10 are written together as 65540.
    void Add(const std::string& line) {
        lines_ += line;
        if (lines_.size() >= kFlushSize) {
            Write(out_, lines_);
            lines_.clear();
        }
    }
    // To be called once, after the last result: until then the tail of the text, or the whole JSON
    // array, has not been written.
    void Finish() {
        if (json_) {
            writer_.EndArray();
            lines_ = writer_.Text() + "\n";
        }
        Write(out_, lines_);
        std::fflush(out_);
    }

private:
    bool json_;
    std::FILE* out_;
    JsonWriter writer_;
    std::string lines_;
};

// The saves the operands name, in order; false when one cannot be read.
bool SaveFiles(const std::vector<std::string>& operands, std::vector<std::string>& files, std::FILE* err) {
    bool allRead = true;
    for (const std::string& operand : operands) {
        // With an error_code the call reports a missing path through `ec` instead of throwing. It
        // follows symbolic links, so a link to a folder counts as a folder.
        std::error_code ec;
        const auto status = std::filesystem::status(PathFromUtf8(operand), ec);
        if (!ec && std::filesystem::is_directory(status)) {
            for (SaveFileEntry& entry : ListSaveFiles(operand)) files.push_back(std::move(entry.path));
        } else if (!ec && std::filesystem::is_regular_file(status)) {
            // Taken whatever its extension, and without a check for duplicates: a file named twice
            // is read and shown twice.
            files.push_back(operand);
        } else {
            Write(err, "tallowby-cli: " + Visible(operand) + ": no such folder\n");
            allRead = false;
        }
    }
    return allRead;
}

std::string ListLine(const SaveSummary& s) {
    // File names are escaped as the texts of the file are: a name holding a
    // line end or a terminal's escape code must not forge or colour a line.
    std::string line = Visible(s.file) + ": ";
    // A summary without values must carry a problem, since it is dereferenced here untested.
    if (!s.hasValues) return line + *s.problem + "\n";
    // An empty class text falls back to the number, as in "class 9".
    line += Visible(s.name) + ", " + (s.classText.empty() ? "class " + std::to_string(s.charClass) : s.classText) +
            ", level " + std::to_string(s.level) + ", " + std::to_string(s.itemCount) +
            (s.itemCount == 1 ? " item" : " items") + ", " + ReleaseName(s.release);
    // A save can have values and a problem as well; the problem then ends the line.
    if (s.problem) line += ", " + *s.problem;
    return line + "\n";
}

// Writes the same keys for each save, with null where no value could be read, so a script can rely
// on the shape of the object. Strings go in without Visible, because JsonWriter does its own
// escaping.
void WriteSummary(JsonWriter& json, const SaveSummary& s) {
    json.BeginObject();
    json.Key("file");
    json.String(s.file);
    // Without values the fields of `s` must not pass for real ones, so a gold of 0 means an empty
    // purse and null means unknown.
    auto number = [&](const char* key, std::int64_t value) {
        json.Key(key);
        if (s.hasValues)
            json.Number(value);
        else
            json.Null();
    };
    json.Key("name");
    if (s.hasValues)
        json.String(s.name);
    else
        json.Null();
    number("class", s.charClass);
    number("level", s.level);
    number("hardcore", s.hardcore);
    number("difficulty", s.difficulty);
    number("gold", s.gold);
    number("stashGold", s.stashGold);
    number("itemCount", s.itemCount);
    json.Key("release");
    json.String(ReleaseName(s.release));
    json.Key("modified");
    json.String(s.ModifiedText());
    json.Key("problem");
    if (s.problem)
        json.String(*s.problem);
    else
        json.Null();
    json.EndObject();
}

// `raw` is written as hex because the record is bytes, not text that a JSON string could carry
// unchanged.
void WriteFound(JsonWriter& json, const FoundItem& f) {
    json.BeginObject();
    json.Key("file");
    json.String(f.file);
    json.Key("name");
    json.String(f.character);
    json.Key("location");
    CharacterJson::WriteLocation(json, f.location);
    json.Key("type");
    json.Unsigned(f.type);
    json.Key("typeText");
    json.String(f.typeText);
    json.Key("hint");
    json.String(f.hint);
    json.Key("raw");
    json.String(CharacterJson::Hex(f.raw));
    json.EndObject();
}

}  // namespace

int FolderCommands::List(const std::vector<std::string>& folders, bool json, std::FILE* out, std::FILE* err) {
    std::vector<std::string> files;
    const bool allRead = SaveFiles(folders, files, err);
    SaveSummaryReader reader;
    FolderOutput output(json, out);
    for (const std::string& file : files) {
        const SaveSummary summary = reader.Read(file);
        if (json)
            WriteSummary(output.Json(), summary);
        else
            output.Add(ListLine(summary));
    }
    output.Finish();
    // A save that has a problem is shown with it and leaves the status at 0; an operand SaveFiles
    // could not use makes it 2.
    return allRead ? kExitOk : kExitUnreadable;
}

int FolderCommands::Find(const std::string& text, const std::vector<std::string>& folders, bool json, std::FILE* out,
                         std::FILE* err) {
    std::vector<std::string> files;
    const bool allRead = SaveFiles(folders, files, err);
    const ItemSearch search(ItemQuery{text, std::nullopt, std::nullopt});
    SaveSummaryReader reader;
    FolderOutput output(json, out);
    bool found = false;
    for (const std::string& file : files) {
        const SaveSummary summary = reader.Read(file);
        // There is nothing to search in such a save. The problem goes to `err` in JSON mode too,
        // which keeps the array to found items, and the exit status is not changed by it.
        if (!summary.hasValues) {
            Write(err, Visible(file) + ": " + *summary.problem + "\n");
            continue;
        }
        // Document() belongs to the reader, which is reused for the next file, so the search has
        // to be done before the next Read.
        for (const FoundItem& f : search.Find(reader.Document(), file)) {
            found = true;
            if (json)
                WriteFound(output.Json(), f);
            else
                output.Add(Visible(f.file) + ": " + f.place + ": " + Visible(f.hint) + "\n");
        }
    }
    output.Finish();
    // Comes before the test of `found`: the status is 2 even when items were found and printed,
    // since the search did not cover all operands.
    if (!allRead) return kExitUnreadable;
    return found ? kExitOk : kExitNothing;
}

}  // namespace tallowby::cli
