#pragma once
// A SeriesView that keeps what the series last showed and a log of every call in
// order, so tests can check both the resulting state and the order of the steps.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "seriesview.h"

namespace game {

inline const char* nameOf(SquareColour colour) {
    switch (colour) {
        case SquareColour::Neutral:
            return "Neutral";
        case SquareColour::Red:
            return "Red";
        case SquareColour::Black:
            return "Black";
    }
    return "?";
}

class RecordingSeriesView : public SeriesView {
public:
    void paintSquare(SquareColour colour) override {
        square = colour;
        log.push_back(std::string("paint ") + nameOf(colour));
    }
    void showTotal(const std::string& text) override {
        total = text;
        log.push_back("total " + text);
    }
    void showCorrect(const std::string& text) override {
        correct = text;
        log.push_back("correct " + text);
    }
    void showPercentage(const std::string& text) override {
        percentage = text;
        log.push_back("percentage " + text);
    }
    void armDisplayTimer() override {
        armed = true;
        log.push_back("arm");
    }
    void disarmDisplayTimer() override {
        armed = false;
        log.push_back("disarm");
    }
    bool displayArmed() const override { return armed; }
    std::int32_t displayTime() const override { return displayPeriod; }

    // Runs whileChampionsOpen as the modal window's own events would run.
    void openChampionsModal() override {
        ++championsOpened;
        log.push_back("champions");
        if (whileChampionsOpen) {
            whileChampionsOpen();
        }
    }

    void setFutureChecked(bool checked) override {
        future = checked;
        log.push_back(checked ? "future on" : "future off");
    }
    bool futureChecked() const override { return future; }
    void setNowChecked(bool checked) override {
        now = checked;
        log.push_back(checked ? "now on" : "now off");
    }
    bool nowChecked() const override { return now; }

    // Kept apart from the log: what a reader is told comes on top of the steps.
    void announce(const std::string& text) override { spoken.push_back(text); }
    std::vector<std::string> spoken;

    // Calls since the given log position.
    std::vector<std::string> since(std::size_t from) const {
        return {log.begin() + static_cast<std::ptrdiff_t>(from), log.end()};
    }

    SquareColour square = SquareColour::Red;  // not neutral, so a missing paint shows
    std::string total = "?", correct = "?", percentage = "?";
    bool armed = false;
    std::int32_t displayPeriod = 3000;  // ms, Timer1's design value
    // Both marks set, as the menu is designed.
    bool future = true, now = true;
    int championsOpened = 0;
    std::function<void()> whileChampionsOpen;
    std::vector<std::string> log;
};

}  // namespace game
