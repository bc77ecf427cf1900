// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// Reads any bytes as an item file and checks the item against what the bytes
// say: the record with its gem count cleared, no gems, and the description
// taken from the bytes actually present, never past the file's end.
//
// The bytes reach ReadItemFile through a file in memory (memfd) named by its
// /proc/self/fd path, so no input touches the disk.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzzcheck.h"
#include "items/itemfile.h"
#include "savefile/savelayout.h"

namespace {

// Where each input is put for the reader: a memory file, or, where memfd is
// missing, one temporary file that every input overwrites.
class InputFile {
public:
    InputFile() {
        fd_ = memfd_create("tallowby-item-fuzz", 0);
        if (fd_ >= 0) {
            path_ = "/proc/self/fd/" + std::to_string(fd_);
        } else {
            path_ =
                (std::filesystem::temp_directory_path() / ("tallowby-item-fuzz-" + std::to_string(getpid()) + ".ite"))
                    .string();
        }
    }
    const std::string& Put(const std::uint8_t* data, std::size_t size) {
        if (fd_ >= 0) {
            FUZZ_CHECK(ftruncate(fd_, 0) == 0, "cannot empty the memory file");
            std::size_t done = 0;
            while (done < size) {
                const ssize_t n = pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
                FUZZ_CHECK(n > 0, "cannot write the memory file");
                done += static_cast<std::size_t>(n);
            }
        } else {
            std::ofstream out(path_, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
            FUZZ_CHECK(out.good(), "cannot write the input file");
        }
        return path_;
    }

private:
    int fd_ = -1;
    std::string path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static InputFile file;
    const tallowby::ItemPtr item = tallowby::ReadItemFile(file.Put(data, size));

    // The record is as long as its kind, which its first five bytes give;
    // a file that ends before the record does is refused.
    const std::size_t length = tallowby::ItemRecord::LengthAt({data, size});
    if (length == 0 || size < length) {
        FUZZ_CHECK(!item, "a file shorter than its record gave an item");
        return 0;
    }
    FUZZ_CHECK(item, "a file holding a whole record gave no item");
    FUZZ_CHECK(item->Raw().size() == length, "the record's length is not its kind's");
    FUZZ_CHECK(item->GetGems().empty(), "an item file gave gems");
    FUZZ_CHECK(item->GetGemCount() == 0, "the gem count was not cleared");
    tallowby::ItemRecord expected;
    std::copy_n(data, length, expected.begin());
    tallowby::SetBits(expected, tallowby::LayoutOf(expected.Kind()).gemCount, 0);
    FUZZ_CHECK(item->Raw() == expected, "the record differs from the file's bytes");

    // The description: the length word's bytes as far as the file goes, up to the first zero.
    std::string description;
    const std::size_t headerSize = tallowby::ItemFileHeaderSize(length);
    if (size >= headerSize) {
        const auto declared = static_cast<std::int32_t>(tallowby::ReadLE(data, {length + 8, 4}));
        const std::size_t present = size - headerSize;
        const std::size_t take = declared <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(declared), present);
        const auto* begin = data + headerSize;
        description.assign(begin, std::find(begin, begin + take, std::uint8_t{0}));
    }
    FUZZ_CHECK(item->GetDescription() == description, "the description differs from the file's bytes");
    return 0;
}
