#pragma once
// frmMain: the square, the two colour words, the three counters and the menus. It holds
// the prediction series, turns keys, presses, clicks, menu choices and its timer into the
// series' operations, and shows what the series reports. Loading it starts the program;
// unloading it ends the program.

#include <memory>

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

    // The New menu item's action, which the other windows call too.
    void startSeries() { series.startSeries(); }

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
    std::int32_t displayTime() const override;
    void openChampionsModal() override;
    void setFutureChecked(bool checked) override;
    bool futureChecked() const override;
    void setNowChecked(bool checked) override;
    bool nowChecked() const override;

    Program& program_;
};
