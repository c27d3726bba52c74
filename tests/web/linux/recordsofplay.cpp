// What the Linux build writes to BestRes.dat for a finished series that a test played in the
// browser: the table found in DIRECTORY (none: an empty one), the series' result ranked into
// it as the champions window ranks it, with NAME typed at the prompt, and the table written
// back to DIRECTORY/BestRes.dat. The percentage is the one the main window shows for HITS
// right of ATTEMPTS, in the number texts of this build.
//   records_of_play DIRECTORY LIMIT ATTEMPTS HITS NAME [DECIMAL_SEPARATOR]
// Prints the percentage text and the place the result took (0: it entered nowhere), and
// whether the name was asked for ("asked" or "not asked").
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "numbertexts.h"
#include "ranking.h"
#include "recordsfile.h"

int main(int argc, char* argv[]) {
    if (argc != 6 && argc != 7) {
        std::cerr << "usage: records_of_play DIRECTORY LIMIT ATTEMPTS HITS NAME "
                     "[DECIMAL_SEPARATOR]\n";
        return 2;
    }
    const std::string directory = argv[1];
    const auto limit = static_cast<std::int16_t>(std::atoi(argv[2]));
    const double attempts = std::atof(argv[3]), hits = std::atof(argv[4]);
    const std::string name = argv[5];
    const game::NumberFormat format{argc == 7 ? argv[6] : ","};

    const std::string percentage =
        game::numberToText(game::roundTo2(hits / attempts * 100), format);
    const champions::RecordsFile file([directory] { return directory; });
    champions::ChampTable table;
    if (const auto read = file.read(table); read.outcome != champions::FileResult::Outcome::Done) {
        std::cerr << "records_of_play: cannot read the table: " << read.error << "\n";
        return 1;
    }
    const int place = champions::placeOfResult(table, limit, percentage, format).value_or(0);
    bool asked = false;
    champions::rankResult(table, limit, percentage, format,
                          [&](const std::string&, const std::string&) {
                              asked = true;
                              return name;
                          });
    if (const auto written = file.write(table);
        written.outcome != champions::FileResult::Outcome::Done) {
        std::cerr << "records_of_play: cannot write the table: " << written.error << "\n";
        return 1;
    }
    std::cout << percentage << "\n" << place << "\n" << (asked ? "asked" : "not asked") << "\n";
    return 0;
}
