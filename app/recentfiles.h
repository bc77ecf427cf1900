// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <string>
#include <vector>

namespace tallowby {

// The list of save files last opened through the Open dialog, most recent
// first, at most `capacity` entries, no two naming the same file. Names are
// compared as the file system compares them: letter case counts on Linux,
// where two files may differ in case only, and not on Windows and macOS.
class RecentFiles {
public:
    explicit RecentFiles(std::size_t capacity = 10) : capacity_(capacity) {}

    const std::vector<std::string>& Entries() const { return entries_; }

    // Appends an entry read from the settings, unless the list holds it
    // already: a rebuild leaves the values past the
    // list's end in the settings, so after a gap was closed up an entry can
    // stand there twice.
    void Append(std::string entry);

    // A file was opened: an entry naming the same file changes places with
    // the first entry, keeping its own spelling; a new name is
    // inserted first and the entry past the capacity is dropped.
    void Opened(const std::string& name);

private:
    std::size_t capacity_;
    std::vector<std::string> entries_;
};

// Whether two texts are equal when letter case is ignored (UTF-8 aware).
bool SameTextIgnoringCase(const std::string& a, const std::string& b);
// Whether two names name the same file, compared as the platform's file
// system compares them.
bool SameFileName(const std::string& a, const std::string& b);

}  // namespace tallowby
