#pragma once
// frmMain: the square, the two colour words, the three counters and the menus.
// It holds the prediction series, turns keys, presses, clicks, menu choices and
// its timer into the series' operations, and shows what the series reports.
// Loading it starts the program; closing it ends the program.

#include <QMainWindow>

#include "forms/intervaltimer.h"
#include "forms/label.h"
#include "forms/menuitem.h"
#include "forms/shape.h"
#include "forms/surface.h"
#include "series.h"

class Program;

class MainWindow : public QMainWindow, private game::SeriesView {
    Q_OBJECT
public:
    explicit MainWindow(Program& program);

    void Load();
    void showCentred();

    // The New menu item's action, which the other windows call too.
    void startSeries() { series.startSeries(); }

    game::Series series;

    forms::IntervalTimer* Timer1;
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
    forms::MenuItem* Exit;
    forms::MenuItem* setup;
    forms::MenuItem* Future;
    forms::MenuItem* Now;
    forms::MenuItem* About;
    forms::MenuItem* Help;

    forms::Surface* client() const { return client_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildControls();
    void connectHandlers();

    void Form_KeyDown(int keyCode);
    void Form_MouseDown(int button, int x, int y);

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
    forms::Surface* client_;
};
