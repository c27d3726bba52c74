#pragma once
// frmChamp: the champions table on five tabs, one per series length. Opened from the menu
// it only shows the table; opened at the end of a limited series it ranks the result first.
// "Хорошо" saves the table; the close box discards what changed.

#include <array>

#include "champtable.h"
#include "forms/commandbutton.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/tabcontrol.h"
#include "recordsfile.h"

class Program;

class ChampionsWindow : public forms::Form {
public:
    explicit ChampionsWindow(Program& program);

    void Load() override;

    forms::TabControl* SSTab1;
    forms::CommandButton* cmdOK;
    std::array<forms::Label*, champions::kTabs> Label1{};  // "№"
    std::array<forms::Label*, champions::kTabs> Label2{};  // "Имя"
    std::array<forms::Label*, champions::kTabs> Label3{};  // "Предсказано, %"
    std::array<forms::Label*, champions::kRows> lNum{};
    std::array<forms::Label*, champions::kRows> lName{};
    std::array<forms::Label*, champions::kRows> lProc{};

private:
    void buildTab(int tab);
    void connectHandlers();
    void showTable();
    void Form_KeyDown(int keyCode, int shift);
    // What a screen reader is told of the table: the current tab's places, or one place.
    std::string tabReading() const;
    std::string placeReading(int place) const;
    bool reportFailure(const champions::FileResult& result);
    void cmdOK_Click();

    Program& program_;
    champions::RecordsFile records_;
    champions::ChampTable table_;
    // The place of the current tab that the arrows last read; 0 before the first.
    int readPlace_ = 0;
};
