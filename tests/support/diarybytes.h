#pragma once
// The bytes a diary begins with, as a spreadsheet opened on a Russian system expects them:
// the UTF-8 byte order mark and the column names, separated by semicolons.

#include <string>

namespace champions::testing {

inline const std::string kDiaryHeader =
    "\xEF\xBB\xBF"
    "Дата и время;Режим;Ограничение;Время показа, с;Попыток;Угадано\r\n";

}  // namespace champions::testing
