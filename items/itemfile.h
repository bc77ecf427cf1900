// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <string>

#include "items/diabloitem.h"

namespace tallowby {

// Item files (.ite, also read as .item): one item record outside any
// character, with its footprint and the user's description. Little-endian:
// the record (27 bytes, or as long as its kind gives), the footprint's rows
// and columns (32-bit each, for information only), the description's length
// n (32-bit) and its n bytes. Gems are never stored.

// The bytes before the description: of a file holding a record of `length`
// bytes, and of one holding a 27-byte record.
constexpr std::size_t ItemFileHeaderSize(std::size_t recordLength) { return recordLength + std::size_t{3} * 4; }
inline constexpr std::size_t kItemFileHeaderSize = ItemFileHeaderSize(kItemRecordSize);

// Item files larger than this are refused unread: a description of a million
// bytes is far beyond any the item editor writes.
inline constexpr std::size_t kMaxItemFileSize = ItemFileHeaderSize(kMaxRecordSize) + (std::size_t{1} << 20);

// Writes the item to `name`, replacing the file only when the whole file was
// written. The record is written with a gem count of 0, since the file holds
// no gems (an ear's record as it stands). The footprint is the catalogue's, or 1 x 1 when `oneSquareItems`
// is on or the item is an ear. Returns false when the file cannot be written.
bool WriteItemFile(const std::string& name, const DiabloItem& item, bool oneSquareItems);

// Reads an item file. The gem count bits of the record are cleared, so the
// item holds no gems. A file shorter than its record (a record cut short by
// the end of the file), one that is no regular
// file and one larger than kMaxItemFileSize are refused (null); the
// description is taken from the bytes actually present, up to the first zero
// byte, never trusting the length word beyond the file's end.
ItemPtr ReadItemFile(const std::string& name);

// Why an item file was refused: it cannot be read (missing, no regular file,
// larger than kMaxItemFileSize, or unreadable), it is empty, or it ends
// before its record does.
enum class ItemFileProblem { None, Unreadable, Empty, CutShort };
// ReadItemFile, telling why a file is refused.
ItemPtr ReadItemFile(const std::string& name, ItemFileProblem& problem);

// Whether a file given to the program (named on the command line, dropped,
// chosen in File > Open) is an item file rather than a character save: its
// name ends in ".ite" or ".item" (in any case), or its bytes are an item
// file's: no save's mark at the start, a whole record, a footprint of 1 to 4
// rows and columns, and a description whose length word fills the rest of
// the file exactly. A file that cannot be read is none by its bytes.
bool IsItemFile(const std::string& name);

}  // namespace tallowby
