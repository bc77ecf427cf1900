// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tallowby {

// The file operations that Windows does its own way, on its wide (UTF-16)
// API: flushing a written file to the disk, putting a finished file in the
// place of an existing one in one step, and the user's local application
// data folder. Built for Windows only; the safe file writer and the folder
// lookups call it there.
class WindowsFiles {
public:
    // Flushes the bytes written through a C runtime file descriptor to the
    // disk (FlushFileBuffers on the descriptor's handle).
    static bool FlushToDisk(int descriptor);

    // Whether `file` exists and carries the read-only attribute.
    static bool IsReadOnly(const std::filesystem::path& file);

    // Puts `replacement` in the place of `target` in one step
    // (MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH).
    // An existing target's attributes (hidden, system, not indexed) go to the
    // replacement first, so the file keeps them; the archive attribute is
    // set, as on any changed file.
    // A read-only target is refused, as is one another program holds open
    // without letting it be replaced; false then, and both files stay as
    // they were.
    static bool Replace(const std::filesystem::path& replacement, const std::filesystem::path& target);

    // Puts `replacement` in the place of the existing `target` in one step
    // (ReplaceFileW), the file that goes out taking the name `kept`, so that
    // it can be read and put back. The replacement takes the target's
    // attributes. False when it could not; both files stay then.
    static bool ReplaceKeeping(const std::filesystem::path& replacement, const std::filesystem::path& target,
                               const std::filesystem::path& kept);

    // Whether the last failed call failed because another program holds the
    // file open (a sharing or lock violation).
    static bool LastErrorIsSharingViolation();

    // The user's local application data folder: %LOCALAPPDATA% when it
    // holds an absolute path, else the known folder LocalAppData; no value
    // when Windows names none.
    static std::optional<std::filesystem::path> LocalAppDataFolder();

    // An absolute path as Windows compares paths: each component without its
    // trailing dots and spaces (which Windows drops), the long form of every
    // component that exists (not "HERO~1.D2S"), upper case as the file
    // system folds it. Two spellings of one file give one text.
    static std::string ComparablePath(const std::filesystem::path& absolute);

    // UTF-16 text as UTF-8, and back; an unpaired surrogate becomes U+FFFD.
    static std::string Utf8FromWide(const std::wstring& wide);
    static std::wstring WideFromUtf8(const std::string& utf8);
};

}  // namespace tallowby
