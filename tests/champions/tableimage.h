#pragma once

#include <string>

#include "champrec.h"
#include "champtable.h"

namespace champions::testing {

// The bytes of a records file holding `table`: its fifty records one after another.
inline std::string imageOf(const ChampTable& table) {
    std::string bytes;
    for (const ChampRow& row : table) {
        bytes += toRecord(row).all();
    }
    return bytes;
}

}  // namespace champions::testing
