// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "savefile/characterdocument.h"

namespace tallowby::cli {

// Whether loading a save file and saving it unchanged gives back its bytes,
// and where and why not. Built to run over thousands of files: each file is
// read through the document's own reader into a buffer that lives as long as
// the checker, and loaded into one reused document; nothing is shown.
class WriteBackCheck {
public:
    enum class Outcome { Ok, Differs, Unreadable };
    struct Result {
        Outcome outcome = Outcome::Ok;
        std::size_t offset = 0;  // first differing offset (Differs only)
        std::string reason;      // why it differs (Differs only)
    };

    WriteBackCheck();

    // Reads and checks one file.
    Result CheckFile(const std::string& path);
    // Checks bytes already in memory.
    Result CheckBytes(std::span<const std::uint8_t> bytes);

    // The line printed for a file, without the line end: "PATH: ok",
    // "PATH: differs at offset N: REASON" or "PATH: cannot be read". Control
    // characters of the path are shown as \xNN, so one file is one line.
    static std::string Line(const std::string& path, const Result& result);

    // Why bytes that are no early save are not one: the version a save of
    // another release carries, or that the save's signature is missing. No
    // value for an early save (signature and version 71).
    static std::optional<Result> Foreign(std::span<const std::uint8_t> bytes);

private:
    Bytes buffer_;
    CharacterDocument document_;
};

}  // namespace tallowby::cli
