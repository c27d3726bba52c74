#include "series.h"

#include "spoken.h"

namespace game {

namespace {

SquareColour squareColourOf(std::int16_t drawn) {
    return drawn == 0 ? SquareColour::Red : SquareColour::Black;
}

std::int16_t drawnOf(Colour colour) {
    return colour == Colour::Red ? 0 : 1;
}

}  // namespace

Series::Series(SeriesView& view, Mod& mod, NumberFormat format)
    : view_(view), mod_(mod), format_(std::move(format)) {}

void Series::startUp() {
    view_.setFutureChecked(true);
    view_.setNowChecked(false);
    sost_ = false;
    // From the generator's fixed state every run would reveal the same Present-mode
    // colours, and a player who learnt them could top the champions table at will.
    draw_.reseedFromClock();
    startSeries();
    mod_.limit = 0;
    seriesLimit_ = 0;
}

void Series::startSeries() {
    tellLog();
    toldTotal_ = 0;
    toldCorrect_ = 0;
    seriesLimit_ = mod_.limit;
    seriesDisplayTime_ = view_.displayTime();
    cvet_ = draw_.draw();
    history_.clear();
    setTotal(0, integerToText(0));
    correct_ = 0;
    view_.showCorrect(integerToText(0));
    view_.disarmDisplayTimer();
    view_.paintSquare(SquareColour::Neutral);
    mod_.viewOnly = true;
    view_.announce(spokenSeriesStart());
}

void Series::guess(Colour named) {
    std::int16_t shown;
    if (sost_) {
        if (view_.displayArmed()) {
            // The square still shows the last colour: this guess does not count and
            // must not lengthen the display. A display time of 0 would never end it,
            // so there the colour stays only until this guess, which ends the showing.
            if (view_.displayTime() != 0) {
                return;
            }
            endOfDisplay();
        }
        shown = cvet_;
    } else {
        draw_.reseedFromClock();
        shown = draw_.draw();
    }
    view_.paintSquare(squareColourOf(shown));
    judged_ = Judged{squareColourOf(shown), shown == drawnOf(named)};
    if (shown == drawnOf(named)) {
        correct_ += 1;
        view_.showCorrect(numberToText(correct_, format_));
    }
    // May open the champions window, which may start a new series meanwhile; the
    // display period below is started whatever it did.
    history_.record(total_ + 1, correct_);
    setTotal(total_ + 1, numberToText(total_ + 1, format_));
    view_.disarmDisplayTimer();
    view_.armDisplayTimer();
}

void Series::endOfDisplay() {
    view_.paintSquare(SquareColour::Neutral);
    if (sost_) {
        cvet_ = draw_.draw();
    }
    view_.disarmDisplayTimer();
}

void Series::selectFuture() {
    selectMode(false);
}

void Series::selectPresent() {
    selectMode(true);
}

// Choosing the item already checked changes nothing; otherwise both check marks and sost
// follow the choice.
void Series::selectMode(bool present) {
    if (present ? view_.nowChecked() : view_.futureChecked()) {
        return;
    }
    // The two modes test different things, so the diary keeps the attempts of each apart:
    // what was played in the mode left goes down now, and the series goes on.
    tellLog();
    view_.setFutureChecked(!present);
    view_.setNowChecked(present);
    sost_ = present;
}

// The total's change: every assignment of the total recomputes, even to the same value.
void Series::setTotal(double total, const std::string& text) {
    total_ = total;
    view_.showTotal(text);
    recompute();
}

void Series::recompute() {
    if (total_ == 0) {
        percentage_ = 0;
        percentageText_ = integerToText(0);
        view_.showPercentage(percentageText_);
        return;
    }
    percentage_ = roundTo2(correct_ / total_ * 100);
    percentageText_ = numberToText(percentage_, format_);
    view_.showPercentage(percentageText_);
    // The reader hears the guess before the champions window can open.
    if (judged_) {
        view_.announce(spokenGuess(judged_->shown, judged_->right, numberToText(total_, format_),
                                   numberToText(correct_, format_), percentageText_));
        judged_.reset();
    }
    if (total_ != static_cast<double>(mod_.limit)) {
        tellInPlay();
    } else {
        // The series has ended at its limit, whatever the champions window does with it.
        seriesLimit_ = mod_.limit;
        tellLog();
        mod_.viewOnly = false;
        view_.openChampionsModal();
    }
}

void Series::endSeries() {
    tellLog();
}

SeriesRecord Series::untold() const {
    return SeriesRecord{
        .mode = sost_ ? DiaryMode::Present : DiaryMode::Future,
        .limit = seriesLimit_,
        .displayMilliseconds = seriesDisplayTime_,
        .attempts = static_cast<std::int64_t>(total_ - toldTotal_),
        .hits = static_cast<std::int64_t>(correct_ - toldCorrect_),
        .continues = toldTotal_ > 0,
    };
}

void Series::tellLog() {
    const SeriesRecord record = untold();
    if (record.attempts <= 0) {
        return;
    }
    toldTotal_ = total_;
    toldCorrect_ = correct_;
    if (log_ != nullptr) {
        log_->seriesEnded(record);
    }
    tellInPlay();
}

void Series::tellInPlay() {
    if (log_ != nullptr) {
        log_->seriesInPlay(untold());
    }
}

}  // namespace game
