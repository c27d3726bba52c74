#pragma once
// One record of the records file: a place of the table as it is stored on disk.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "champtable.h"

namespace champions {

// 26 bytes, no terminator and no length byte: the name field and the percentage field, each
// one byte per character in the 8-bit code page, left-aligned and filled up with blanks.
struct ChampRec {
    static constexpr std::size_t kNameSize = 20;
    static constexpr std::size_t kProcSize = 6;
    static constexpr std::size_t kSize = kNameSize + kProcSize;

    std::array<char, kSize> bytes = blank();

    std::string_view name() const { return {bytes.data(), kNameSize}; }
    std::string_view proc() const { return {bytes.data() + kNameSize, kProcSize}; }
    std::string_view all() const { return {bytes.data(), kSize}; }

    static constexpr std::array<char, kSize> blank() {
        std::array<char, kSize> blanks{};
        blanks.fill(' ');
        return blanks;
    }
};

inline constexpr std::size_t kFileSize = kRows * ChampRec::kSize;

// Fits both texts into their fields, cutting after 20 (or 6) characters. A text that the row
// still holds as read from its stored field goes back as that field's bytes.
ChampRec toRecord(const ChampRow& row);

// Both fields at their full width, blanks included, and their bytes as stored, so that a row
// read and written back unchanged gives the same bytes, whatever the code page makes of them.
ChampRow fromRecord(const ChampRec& record);

// The record held by up to kSize bytes of a file. The part of a record that lies beyond the
// end of the file reads as blanks, so a missing record is an empty row: no visible name and a
// percentage that ranks below every result.
ChampRec recordFromBytes(std::string_view bytes);

}  // namespace champions
