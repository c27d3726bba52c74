#pragma once
// frmMain: the square, the two colour words, the three counters and the menus. It holds
// the prediction series, turns keys, presses, clicks, menu choices and its timer into the
// series' operations, and shows what the series reports. Loading it starts the program;
// unloading it ends the program.

#include <cstdint>
#include <memory>
#include <string>

#include "forms/form.h"
#include "forms/label.h"
#include "forms/menu.h"
#include "forms/shape.h"
#include "forms/timer.h"
#include "series.h"

class Program;

class MainWindow : public forms::Form, private game::SeriesView {
public:
    explicit MainWindow(Program& program);

    void Load() override;

    // What the other windows use of this one, each found by its name:
    // - the New menu item's action: the settings dialog starts a series on accept, the
    //   champions window on OK after a finished series;
    void startSeries() { series.startSeries(); }
    // - the display time, the period of Timer1 in milliseconds: the settings dialog reads
    //   it when it loads and sets it on accept;
    std::int32_t displayTime() const override;
    void setDisplayTime(std::int32_t milliseconds);
    // - the series length, which the settings dialog sets on accept;
    void setLimit(std::int16_t limit) { series.setLimit(limit); }
    // - the user's number format, in which every window reads and writes its numbers;
    const game::NumberFormat& numberFormat() const { return series.format(); }
    // - the three counters as they show now: the help window copies them, the champions
    //   window ranks the percentage.
    struct Counters {
        std::string total;       // lAll
        std::string correct;     // lTrue
        std::string percentage;  // lProc
    };
    Counters counters() const;
    // - the series in play as the diary has not yet been told it: the diary window adds it
    //   to the series the file holds.
    game::SeriesRecord seriesInPlay() const { return series.untold(); }
    // - what a screen reader was told last, the last guess or a new series: the champions
    //   window tells it again with the end of a series.
    const std::string& lastTold() const { return accessibleDescription(); }

    game::Series series;

    forms::IntervalTimer Timer1{"Timer1", 3000};
    forms::Shape* Shape1;
    forms::Label* lProc;
    forms::Label* lTrue;
    forms::Label* lAll;
    forms::Label* Label3;
    forms::Label* Label2;
    forms::Label* Label1;
    forms::Label* lBlack;
    forms::Label* lRed;
    forms::Shape* squ;

    forms::MenuItem* New;
    forms::MenuItem* Chemp;
    forms::MenuItem* Diary;
    // Only where the back end offers the player's files (forms/playerfiles.h); else none.
    forms::MenuItem* Download = nullptr;
    forms::MenuItem* Upload = nullptr;
    forms::MenuItem* Exit;
    forms::MenuItem* setup;
    forms::MenuItem* Future;
    forms::MenuItem* Now;
    forms::MenuItem* About;
    forms::MenuItem* Help;

private:
    void buildMenus();
    void buildControls();
    void connectHandlers();

    void Form_KeyDown(int keyCode, int shift);
    void Form_MouseDown(int button, int shift, int x, int y);

    // What the series shows through this window.
    void paintSquare(game::SquareColour colour) override;
    void showTotal(const std::string& text) override;
    void showCorrect(const std::string& text) override;
    void showPercentage(const std::string& text) override;
    void armDisplayTimer() override;
    void disarmDisplayTimer() override;
    bool displayArmed() const override;
    void openChampionsModal() override;
    void setFutureChecked(bool checked) override;
    bool futureChecked() const override;
    void setNowChecked(bool checked) override;
    bool nowChecked() const override;
    void announce(const std::string& text) override;

    Program& program_;
};
