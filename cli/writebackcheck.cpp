#include "cli/writebackcheck.h"

#include <cstdio>
#include <filesystem>

#include "base/utf8path.h"

namespace tallowby::cli {

namespace {

constexpr std::size_t kInitialBuffer = std::size_t{1} << 16;

std::FILE* OpenForReading(const std::string& path) {
#if defined(_WIN32)
    return _wfopen(PathFromUtf8(path).c_str(), L"rb");
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

}  // namespace

WriteBackCheck::WriteBackCheck() : buffer_(kInitialBuffer), document_(std::string(), false) {}

bool WriteBackCheck::read(const std::string& path) {
    std::FILE* file = OpenForReading(path);
    if (!file) return false;
    // Unbuffered: the bytes go straight from the file into buffer_.
    std::setvbuf(file, nullptr, _IONBF, 0);
    size_ = 0;
    bool ok = true;
    for (;;) {
        if (size_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
        const std::size_t got = std::fread(buffer_.data() + size_, 1, buffer_.size() - size_, file);
        size_ += got;
        if (size_ < buffer_.size()) {
            ok = !std::ferror(file);
            break;
        }
    }
    std::fclose(file);
    return ok;
}

WriteBackCheck::Result WriteBackCheck::CheckBytes(std::span<const std::uint8_t> bytes) {
    const LoadNotes notes = document_.LoadFromBytes(bytes);
    const Bytes written = document_.SaveToBytes();
    const auto difference = CharacterDocument::CompareWriteBack(bytes, written, notes);
    if (!difference) return {};
    return {Outcome::Differs, difference->offset, difference->reason};
}

WriteBackCheck::Result WriteBackCheck::CheckFile(const std::string& path) {
    if (!read(path)) return {Outcome::Unreadable, 0, {}};
    return CheckBytes(std::span<const std::uint8_t>(buffer_.data(), size_));
}

std::string WriteBackCheck::Line(const std::string& path, const Result& result) {
    switch (result.outcome) {
    case Outcome::Ok: return path + ": ok";
    case Outcome::Differs:
        return path + ": differs at offset " + std::to_string(result.offset) + ": " + result.reason;
    case Outcome::Unreadable: return path + ": cannot be read";
    }
    return path;
}

}  // namespace tallowby::cli
