// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "cli/lintcommand.h"

#include <algorithm>

#include "base/latin1.h"
#include "cli/characterjson.h"
#include "cli/charactersummary.h"
#include "cli/jsonwriter.h"
#include "cli/locationname.h"
#include "cli/writebackcheck.h"
#include "savefile/characterdocument.h"

namespace tallowby::cli {

namespace {

// Runs the game check over a list of files and prints the findings as text lines or as one JSON
// array. Run calls CheckFile for each path, which reads the bytes, loads them into a document and
// passes that to GameCheck::Run. No value back means the file could not be read, while an empty
// list means nothing was found. Text goes out file by file, whereas the JSON gathers in one writer
// and is printed after the last file.
constexpr int kExitNone = 0;
constexpr int kExitFound = 1;
constexpr int kExitUnreadable = 2;

void Write(std::FILE* stream, const std::string& text) { std::fwrite(text.data(), 1, text.size(), stream); }

// WriteFinding writes null for None and does not call this, so the empty text stays out of the
// JSON.
const char* ListName(FindingList list) {
    switch (list) {
    case FindingList::Items: return "items";
    case FindingList::CorpseItems: return "corpseItems";
    case FindingList::None: break;
    }
    return "";
}

void WriteFinding(JsonWriter& json, const Finding& f) {
    json.BeginObject();
    json.Key("kind");
    json.String(GameCheck::KindName(f.kind));
    json.Key("severity");
    json.String(SeverityName(f.severity()));
    json.Key("what");
    json.String(Latin1ToUtf8(f.what.English()));
    json.Key("where");
    json.String(Latin1ToUtf8(f.where.English()));
    json.Key("line");
    json.String(Latin1ToUtf8(f.Line()));
    json.Key("field");
    if (f.field.empty())
        json.Null();
    else
        json.String(f.field);
    json.Key("list");
    if (f.list == FindingList::None)
        json.Null();
    else
        json.String(ListName(f.list));
    json.Key("index");
    if (f.index < 0)
        json.Null();
    else
        json.Number(f.index);
    json.Key("gem");
    if (f.gem < 0)
        json.Null();
    else
        json.Number(f.gem);
    json.Key("location");
    if (!f.location) {
        json.Null();
    } else {
        // As `info --json` gives an item's location.
        CharacterJson::WriteLocation(json, *f.location);
    }
    json.EndObject();
}

}  // namespace

std::optional<std::vector<Finding>> LintCommand::CheckFile(const std::string& path) {
    // Through the document's own reader, as every load: a regular file of at
    // most a save's size, so a named pipe or a device is refused unread.
    Bytes bytes;
    if (!CharacterDocument::ReadSaveFile(path, bytes)) return std::nullopt;
    // A file that is no early save has no item records of 27 bytes to judge:
    // one finding says what it is.
    if (const auto foreign = WriteBackCheck::Foreign(bytes)) {
        const std::string& reason = foreign->reason;
        const auto colon = reason.find(": ");
        Finding f{};
        f.kind = FindingKind::DamagedFile;
        f.what = reason.substr(0, colon);
        f.where = reason.substr(colon + 2);
        return std::vector<Finding>{f};
    }
    CharacterDocument document(path, false);
    document.LoadFromBytes(bytes);
    return GameCheck::Run(document);
}

int LintCommand::Run(const std::vector<std::string>& files, bool json, std::FILE* out, std::FILE* err) {
    bool found = false;
    bool unreadable = false;
    JsonWriter writer;
    if (json) writer.BeginArray();
    for (const std::string& path : files) {
        const auto findings = CheckFile(path);
        unreadable = unreadable || !findings;
        // Notes alone say the character loads: they do not make the exit status.
        found = found || (findings && std::any_of(findings->begin(), findings->end(),
                                                  [](const Finding& f) { return f.severity() == Severity::Refused; }));
        if (json) {
            writer.BeginObject();
            writer.Key("file");
            writer.String(path);
            writer.Key("readable");
            writer.Bool(findings.has_value());
            writer.Key("findings");
            writer.BeginArray();
            if (findings)
                for (const Finding& f : *findings) WriteFinding(writer, f);
            writer.EndArray();
            writer.EndObject();
            continue;
        }
        // Control characters of the path and of names (an ear's) are shown
        // as \xNN: one finding is one line, and nothing reaches the terminal
        // as a command.
        const std::string shown = Visible(path);
        if (!findings) {
            Write(err, shown + ": cannot be read\n");
            continue;
        }
        std::string lines;
        for (const Finding& f : *findings)
            lines +=
                shown + (f.severity() == Severity::Note ? ": note: " : ": ") + Visible(Latin1ToUtf8(f.Line())) + "\n";
        Write(out, lines);
    }
    if (json) {
        writer.EndArray();
        Write(out, writer.Text() + "\n");
    }
    std::fflush(out);
    return unreadable ? kExitUnreadable : found ? kExitFound : kExitNone;
}

}  // namespace tallowby::cli
