#pragma once
// The lines of Дневник.csv: the header and one line for each series, as a Russian spreadsheet
// opens them with a double click (UTF-8 with a byte-order mark, fields between ";", CR LF line
// ends), whatever separators its import has ticked: no field holds a separator unless it is
// quoted, and the quoted display time is read there as a number.
//
//   Дата и время;Режим;Ограничение;Время показа (с);Попыток;Угадано;Продолжение серии от
//   2026-12-24 22:48:17;Будущее;20;"2,5";20;11;
//   2026-12-24 22:51:40;Настоящие;20;"2,5";3;2;2026-12-24 22:48:17
//
// The last field is empty on the first line of a series; a later line of the same series
// (after a change of mode, or past its limit) names it there by its first line's time.
//
// Read back are also the lines a spreadsheet saves: with LF line ends, without the byte-order
// mark, with quoted fields, with "." in the display time, and the six fields of the diary's
// first format (the display time in whole seconds, no last field, the header's "Время
// показа, с"). A date that no calendar has (2027-13-45 99:99:99) is not a line of ours.

#include <optional>
#include <string>
#include <string_view>

#include "serieslog.h"

namespace champions {

// The header line with the byte-order mark before it and CR LF after it.
std::string diaryHeader();

// Whether line (its line end removed) is a header of the diary, of either format, as written
// or as a spreadsheet saves it.
bool isDiaryHeader(std::string_view line);

// Whether bytes, the whole of a file, are the start of a header cut short as it was written.
bool beginsAsAHeader(std::string_view bytes);

// One line, CR LF included.
std::string diaryLine(const game::DiaryEntry& entry);

// A line of either format, with or without its line end; none when it is not one.
std::optional<game::DiaryEntry> parseDiaryLine(std::string_view line);

}  // namespace champions
