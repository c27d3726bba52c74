#pragma once
// The prediction series: the state of the current run of attempts and the rules
// that change it. The main window turns its events into these operations.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "colourdraw.h"
#include "hithistory.h"
#include "mod.h"
#include "numbertexts.h"
#include "serieslog.h"
#include "seriesview.h"

namespace game {

enum class Colour { Red, Black };

class Series {
public:
    Series(SeriesView& view, Mod& mod, NumberFormat format);

    // The game's start: Future mode, shown as the chosen one and Present as not, the
    // generator reseeded from the clock, a new series, limit 0.
    void startUp();

    // Start a series: the player asks to begin anew, accepts the settings, or confirms the
    // champions table. Draws cvet without reseeding. The series that it ends goes to the log first.
    void startSeries();

    // Where the ends of series are told; none by default. Not owned.
    void setLog(SeriesLog* log) { log_ = log; }
    // The program ends: the series in play goes to the log, if it has attempts not told
    // yet. The counters stay as they are; a later end tells only attempts made after it.
    void endSeries();
    // The attempts of the series in play that no ending has told yet: all of them, or
    // after its limit only the further ones. Zero attempts when there are none.
    SeriesRecord untold() const;

    // In Present mode a guess while the colour still shows is ignored, unless the
    // display time is 0: then it first ends the showing as End of display does.
    void guess(Colour named);
    void guessRed() { guess(Colour::Red); }
    void guessBlack() { guess(Colour::Black); }

    // End of display: the display period has run out.
    void endOfDisplay();

    // The player's choice of a mode.
    void selectFuture();
    void selectPresent();

    bool sost() const { return sost_; }          // false: Future mode, true: Present mode
    std::int16_t cvet() const { return cvet_; }  // 0 red, 1 black
    double total() const { return total_; }
    double correct() const { return correct_; }
    double percentage() const { return percentage_; }
    // The percentage as the player sees it; the champions ranking reads this text.
    const std::string& percentageText() const { return percentageText_; }
    // The hit rate after each attempt of the current series, thinned for a long one.
    const HitHistory& history() const { return history_; }

    // The settings dialog's accept; the next start of a series plays to it.
    void setLimit(std::int16_t limit) { mod_.limit = limit; }

    const NumberFormat& format() const { return format_; }
    void setFormat(NumberFormat format) { format_ = std::move(format); }
    ColourDraw& colourDraw() { return draw_; }

private:
    void selectMode(bool present);
    void setTotal(double total, const std::string& text);
    void recompute();
    void tellLog();
    void tellInPlay();

    SeriesView& view_;
    Mod& mod_;
    NumberFormat format_;
    ColourDraw draw_;

    bool sost_ = false;
    std::int16_t cvet_ = 0;
    double total_ = 0;
    double correct_ = 0;
    double percentage_ = 0;
    std::string percentageText_;
    HitHistory history_;

    // The guess whose total is being set, for the reader's report of it.
    struct Judged {
        SquareColour shown;
        bool right;
    };
    std::optional<Judged> judged_;

    SeriesLog* log_ = nullptr;
    // What an ending has told of this series already: everything up to its limit.
    double toldTotal_ = 0;
    double toldCorrect_ = 0;
    // The limit and the display time the series was started with: the settings dialog
    // sets the new ones before it starts the next series, which ends this one.
    std::int16_t seriesLimit_ = 0;
    std::int32_t seriesDisplayTime_ = 0;
};

}  // namespace game
