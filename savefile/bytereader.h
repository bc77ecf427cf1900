// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/fields.h"
#include "items/itemrecord.h"

namespace tallowby {

// Reads a byte image front to back. A read near the end takes what is left,
// as a file stream does, and reports how many bytes it got.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::size_t Read(std::uint8_t* out, std::size_t n) {
        const std::size_t got = std::min(n, bytes_.size() - pos_);
        std::copy_n(bytes_.data() + pos_, got, out);
        pos_ += got;
        return got;
    }
    template <std::size_t N>
    bool ReadBlock(std::array<std::uint8_t, N>& block) {
        return Read(block.data(), N) == N;
    }
    // Reads a little-endian number of `width` bytes into `value`; bytes the file
    // does not hold leave their part of `value` as 0.
    std::size_t ReadNumber(std::uint32_t& value, std::size_t width) {
        std::uint8_t buf[sizeof(std::uint32_t)] = {};
        const std::size_t got = Read(buf, width);
        value = ReadLE(buf, {0, width});
        return got;
    }
    // Takes the record that starts here, as long as its kind gives. When the
    // bytes end before the record does, takes what is left and returns false.
    bool TakeRecord(ItemRecord& record) {
        if (ItemRecord::Take(Rest(), record)) {
            pos_ += record.size();
            return true;
        }
        pos_ = bytes_.size();
        return false;
    }
    void Skip(std::size_t n) { pos_ += std::min(n, bytes_.size() - pos_); }
    std::size_t Position() const { return pos_; }
    std::size_t Size() const { return bytes_.size(); }
    std::span<const std::uint8_t> Rest() const { return bytes_.subspan(pos_); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace tallowby
