#pragma once
// What the prediction series needs of the window that shows it, in the game's own words: the
// series knows no window's parts (the main window, which implements this, names them where it
// wires them); tests use a recording fake.

#include <cstdint>
#include <string>

namespace game {

enum class SquareColour { Neutral, Red, Black };

class SeriesView {
public:
    virtual ~SeriesView() = default;

    virtual void paintSquare(SquareColour colour) = 0;

    // The counters of the series and its percentage, as their texts.
    virtual void showTotal(const std::string& text) = 0;       // the attempts
    virtual void showCorrect(const std::string& text) = 0;     // the correct attempts
    virtual void showPercentage(const std::string& text) = 0;  // the share of correct ones

    // The display of a colour, which ends in End of display: arming starts a full period.
    virtual void armDisplayTimer() = 0;
    virtual void disarmDisplayTimer() = 0;
    virtual bool displayArmed() const = 0;
    // The display time: the period in whole milliseconds; a period of 0 never ends.
    virtual std::int32_t displayTime() const = 0;

    // Opens the champions window modally and returns once it has closed. The
    // window may call back into the series meanwhile (Start a series), and the
    // display timer may fire (End of display).
    virtual void openChampionsModal() = 0;

    // Which of the two modes shows as chosen: Future (the colour drawn after the guess) and
    // Present (drawn in advance).
    virtual void setFutureChecked(bool checked) = 0;
    virtual bool futureChecked() const = 0;
    virtual void setNowChecked(bool checked) = 0;
    virtual bool nowChecked() const = 0;

    // Tells a screen reader a short text at once, without changing anything on the
    // screen: the result of each counted guess, the start of a series.
    virtual void announce(const std::string& text) = 0;
};

}  // namespace game
