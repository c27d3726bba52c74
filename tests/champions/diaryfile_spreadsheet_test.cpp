// The diary as LibreOffice Calc imports it with a double click on a Russian system: its
// import dialog as it comes (tab, comma and semicolon ticked, " around text, UTF-8, Russian
// numbers), run headless over the file the game wrote and saved as a flat spreadsheet. Every
// field stands in the column of its heading, and the display time "2,5" is the number 2.5.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "diaryfile.h"
#include "scratchdirectory.h"

namespace champions {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::utf8;

struct Cell {
    std::string type;  // "string", "float", or empty for an empty cell
    std::string value;
    bool operator==(const Cell&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Cell& cell) {
    return out << cell.type << ":" << cell.value;
}

std::string attribute(const std::string& element, const std::string& name) {
    const std::size_t at = element.find(" " + name + "=\"");
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t start = at + name.size() + 3;
    return element.substr(start, element.find('"', start) - start);
}

// The rows of the first table of a flat ODF spreadsheet, each cell with its type and value
// (the text of a text cell); repeated empty cells at a row's end left out.
std::vector<std::vector<Cell>> rowsOf(const std::string& document) {
    std::vector<std::vector<Cell>> rows;
    for (std::size_t row = document.find("<table:table-row"); row != std::string::npos;
         row = document.find("<table:table-row", row + 1)) {
        const std::size_t end = document.find("</table:table-row>", row);
        std::vector<Cell> cells;
        for (std::size_t cell = document.find("<table:table-cell", row); cell < end;
             cell = document.find("<table:table-cell", cell + 1)) {
            const std::string tag = document.substr(cell, document.find('>', cell) - cell);
            Cell seen{attribute(tag, "office:value-type"), attribute(tag, "office:value")};
            if (seen.type == "string") {
                const std::size_t text = document.find("<text:p>", cell);
                seen.value = document.substr(text + 8, document.find("</text:p>", text) - text - 8);
            }
            cells.push_back(seen);
        }
        while (!cells.empty() && cells.back().type.empty()) {
            cells.pop_back();
        }
        rows.push_back(cells);
    }
    return rows;
}

TEST(DiaryInASpreadsheet, EachFieldStandsUnderItsHeadingAndTheDisplayTimeIsANumber) {
#ifndef TSVETOGAD_SOFFICE
    GTEST_SKIP() << "no LibreOffice (scripts/setup.sh test installs it)";
#else
    testing::ScratchDirectory dir;
    const DiaryFile diary([&] { return utf8(dir.path()); });
    const game::LocalDateTime first{2026, 12, 24, 22, 48, 17};
    ASSERT_EQ(diary.append({first, {game::DiaryMode::Future, 20, 2500, 20, 11}}).outcome,
              FileResult::Outcome::Done);
    ASSERT_EQ(diary
                  .append({{2026, 12, 24, 22, 51, 40},
                           {game::DiaryMode::Present, 20, 2500, 3, 2, true},
                           first})
                  .outcome,
              FileResult::Outcome::Done);
    const fs::path out = dir.path() / "out";
    // A profile of its own, so that no other run's Calc is asked to do it.
    const std::string command =
        std::string(TSVETOGAD_SOFFICE) + " -env:UserInstallation=file://" +
        utf8(dir.path() / "profile") +
        " --headless --infilter='Text - txt - csv (StarCalc):9/44/59,34,76,1,,1049,false,false'"
        " --convert-to fods --outdir '" +
        utf8(out) + "' '" + utf8(*diary.locate()) + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto rows = rowsOf(readBytes(out / u8"Дневник.fods"));
    ASSERT_EQ(rows.size(), 3u);
    const auto text = [](const char* value) { return Cell{"string", value}; };
    const auto number = [](const char* value) { return Cell{"float", value}; };
    EXPECT_EQ(rows[0], (std::vector<Cell>{text("Дата и время"), text("Режим"), text("Ограничение"),
                                          text("Время показа (с)"), text("Попыток"),
                                          text("Угадано"), text("Продолжение серии от")}));
    EXPECT_EQ(rows[1],
              (std::vector<Cell>{text("2026-12-24 22:48:17"), text("Будущее"), number("20"),
                                 number("2.5"), number("20"), number("11")}));
    EXPECT_EQ(rows[2], (std::vector<Cell>{text("2026-12-24 22:51:40"), text("Настоящие"),
                                          number("20"), number("2.5"), number("3"), number("2"),
                                          text("2026-12-24 22:48:17")}));
#endif
}

}  // namespace
}  // namespace champions
