#pragma once
// Tables for the records-file tests, and the bytes a records file holds for a table.

#include <string>

#include "champrec.h"
#include "champtable.h"

namespace champions::testing {

// A table with a distinct name and percentage in every row.
inline ChampTable sampleTable() {
    ChampTable table;
    for (int row = 0; row < kRows; ++row) {
        table[row] = {"Игрок " + std::to_string(row), std::to_string(row)};
    }
    return table;
}

// The bytes of a records file holding `table`: its fifty records one after another.
inline std::string imageOf(const ChampTable& table) {
    std::string bytes;
    for (const ChampRow& row : table) {
        bytes += toRecord(row).all();
    }
    return bytes;
}

}  // namespace champions::testing
