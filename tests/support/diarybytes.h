#pragma once
// The bytes a diary begins with, as a spreadsheet opened on a Russian system expects them:
// the UTF-8 byte order mark and the column names, separated by semicolons; and the header
// of the diary's first format, whose diaries are still read and added to.

#include <string>

namespace champions::testing {

inline const std::string kDiaryHeader =
    "\xEF\xBB\xBF"
    "Дата и время;Режим;Ограничение;Время показа (с);Попыток;Угадано;Продолжение серии от\r\n";

inline const std::string kFirstDiaryHeader =
    "\xEF\xBB\xBF"
    "Дата и время;Режим;Ограничение;Время показа, с;Попыток;Угадано\r\n";

}  // namespace champions::testing
