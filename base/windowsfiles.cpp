// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "base/windowsfiles.h"

#include <io.h>
#include <shlobj.h>
#include <windows.h>

namespace tallowby {

namespace {

// The attributes a replaced file keeps. Read-only never reaches a replace;
// the others (compressed, encrypted, sparse, ...) belong to the file system.
// The archive attribute is set, as on every file whose bytes changed, so that
// backup programs take the new bytes.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

}  // namespace

bool WindowsFiles::FlushToDisk(int descriptor) {
    // The C runtime treats a negative descriptor as an invalid parameter, which by default ends
    // the process, so it is turned away before _get_osfhandle sees it.
    if (descriptor < 0) return false;
    const intptr_t handle = _get_osfhandle(descriptor);
    return handle != -1 && FlushFileBuffers(reinterpret_cast<HANDLE>(handle));
}

bool WindowsFiles::IsReadOnly(const std::filesystem::path& file) {
    const DWORD attributes = GetFileAttributesW(file.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing file would
    // count as read-only.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool WindowsFiles::Replace(const std::filesystem::path& replacement, const std::filesystem::path& target) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    // With no target there is nothing to carry over, and the move below merely renames the
    // replacement.
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) return false;
        // Set before the move, so that the target's name never shows a file without them: a
        // hidden, compressed target gives hidden plus archive.
        if (!SetFileAttributesW(replacement.c_str(), (attributes & kKeptAttributes) | FILE_ATTRIBUTE_ARCHIVE))
            return false;
    }
    return MoveFileExW(replacement.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool WindowsFiles::ReplaceKeeping(const std::filesystem::path& replacement, const std::filesystem::path& target,
                                  const std::filesystem::path& kept) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    // Unlike Replace, a missing target is refused too: there would be no file to take the name
    // `kept`.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return false;
    return ReplaceFileW(target.c_str(), replacement.c_str(), kept.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                        nullptr) != 0;
}

bool WindowsFiles::LastErrorIsSharingViolation() {
    // Reads the calling thread's last error, so call this straight after the failure, before
    // another Windows call can overwrite it.
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_USER_MAPPED_FILE;
}

std::optional<std::filesystem::path> WindowsFiles::LocalAppDataFolder() {
    // An unset, empty or relative variable falls through to the known folder.
    if (const wchar_t* variable = _wgetenv(L"LOCALAPPDATA"); variable && *variable) {
        const std::filesystem::path folder(variable);
        if (folder.is_absolute()) return folder;
    }
    PWSTR known = nullptr;
    std::optional<std::filesystem::path> folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DONT_VERIFY, nullptr, &known)) && known && *known)
        folder = std::filesystem::path(known);
    // Freed whether or not the call succeeded; a null pointer is allowed here.
    CoTaskMemFree(known);
    if (folder && !folder->is_absolute()) folder.reset();
    return folder;
}

std::string WindowsFiles::ComparablePath(const std::filesystem::path& absolute) {
    // The components without the dots and spaces that end them.
    std::wstring path;
    const std::wstring text = absolute.wstring();
    std::size_t from = 0;
    // `<=` lets a path that ends in a separator yield one last empty part; otherwise `from` ends
    // at size + 1. "C:\Saves.\hero.d2s. " becomes "C:\Saves\hero.d2s".
    while (from <= text.size()) {
        std::size_t to = text.find_first_of(L"\\/", from);
        if (to == std::wstring::npos) to = text.size();
        std::wstring part = text.substr(from, to - from);
        // The components "." and ".." consist of dots only, and trimming would erase them.
        if (part != L"." && part != L"..")
            while (!part.empty() && (part.back() == L'.' || part.back() == L' ')) part.pop_back();
        path += part;
        if (to < text.size()) path += L'\\';
        from = to + 1;
    }
    // The long form of the part that exists; the rest stays as written.
    std::wstring existing = path;
    std::wstring rest;
    // Cuts one component at a time off the end until Windows knows what is left, collecting the
    // cuts in `rest`. If only "C:\HERO~1" exists of "C:\HERO~1\new\a.d2s", two cuts leave
    // "\new\a.d2s" to follow its long form.
    for (int level = 0; level < 64 && !existing.empty(); ++level) {
        const DWORD n = GetLongPathNameW(existing.c_str(), nullptr, 0);
        if (n > 0) {
            std::wstring longForm(n, L'\0');
            const DWORD m = GetLongPathNameW(existing.c_str(), longForm.data(), n);
            // The measuring call counts the terminating null, the filling call does not, so
            // success means m < n; a larger m says the name grew in between, and the path stays as
            // written.
            if (m > 0 && m < n) {
                longForm.resize(m);
                path = longForm + rest;
            }
            break;
        }
        const std::size_t cut = existing.find_last_of(L'\\');
        if (cut == std::wstring::npos || cut == 0) break;
        rest = existing.substr(cut) + rest;
        existing.resize(cut);
    }
    if (!path.empty()) CharUpperBuffW(path.data(), static_cast<DWORD>(path.size()));
    return Utf8FromWide(path);
}

std::string WindowsFiles::Utf8FromWide(const std::wstring& wide) {
    // The conversion calls reject a length of zero, so empty text returns early, here and in
    // WideFromUtf8.
    if (wide.empty()) return {};
    const int length = static_cast<int>(wide.size());
    // The first call only measures, the second fills. Given an explicit length, neither counts a
    // terminating null.
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, text.data(), n, nullptr, nullptr);
    return text;
}

std::wstring WindowsFiles::WideFromUtf8(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int length = static_cast<int>(utf8.size());
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), n);
    return wide;
}

}  // namespace tallowby
