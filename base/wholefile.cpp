// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "base/wholefile.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>

#ifdef _WIN32
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/utf8path.h"
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tallowby {

namespace {

#ifdef _WIN32
bool ReadRegularFile(const std::string& name, Bytes& out, std::size_t maxSize) {
    const std::filesystem::path path = PathFromUtf8(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || ec) return false;
    const auto size = std::filesystem::file_size(path, ec);
    // The size is checked before the cast below, so it fits std::size_t and no oversized buffer is
    // requested.
    if (ec || size > maxSize) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A short count means that the file shrank after its size was taken. The peek below must then
    // meet the end, or the file grew and the read is refused.
    if (static_cast<std::size_t>(in.gcount()) != out.size()) return false;
    return in.peek() == std::char_traits<char>::eof();
}
#else
// Closes the descriptor when the read ends, however it ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor a second time, perhaps after its number had gone to
    // another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool ReadRegularFile(const std::string& name, Bytes& out, std::size_t maxSize) {
    // Non-blocking, so that opening a named pipe does not wait for a writer;
    // the type is checked before anything is read.
    Descriptor fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return false;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) return false;
    if (static_cast<std::uintmax_t>(info.st_size) > maxSize) return false;

    // Room for the size fstat gives and one byte more, which tells a file
    // that grew since then.
    out.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t got = 0;
    for (;;) {
        // A full buffer has to grow before the next read: a request for zero bytes would return 0
        // and pass for the end of the file. With maxSize 10 and a size of 4, the buffer goes 5,
        // 10, 11; filling all 11 proves the file too large.
        if (got == out.size()) {
            if (out.size() > maxSize) return false;
            out.resize(std::min(maxSize + 1, 2 * out.size()));
        }
        const ssize_t n = ::read(fd.get(), out.data() + got, out.size() - got);
        if (n < 0) {
            // A signal interrupted the read before any byte arrived, so it is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > maxSize) return false;
    // Cuts off the spare byte, and more if the file shrank. An empty file ends here with size 0
    // and still succeeds.
    out.resize(got);
    return true;
}
#endif

}  // namespace

bool ReadFileInto(const std::string& name, Bytes& out, std::size_t maxSize) {
    bool ok = false;
    // Growing the buffer can throw either exception; both become an ordinary failure.
    try {
        ok = ReadRegularFile(name, out, maxSize);
    } catch (const std::bad_alloc&) {
        ok = false;
    } catch (const std::length_error&) {
        ok = false;
    }
    // A failed read may have left part of the file in the buffer.
    if (!ok) out.clear();
    return ok;
}

std::optional<Bytes> ReadWholeFile(const std::string& name, std::size_t maxSize) {
    try {
        Bytes bytes;
        if (!ReadFileInto(name, bytes, maxSize)) return std::nullopt;
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace tallowby
