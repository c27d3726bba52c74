#pragma once
// frmChamp: the champions table on five tabs, one per series length. Opened from
// the menu it only shows the table; opened at the end of a limited series it ranks
// the result first. "Хорошо" saves the table; the close box discards what changed.

#include <QLabel>
#include <QPushButton>
#include <array>

#include "champtable.h"
#include "forms/form.h"
#include "forms/tabcontrol.h"
#include "recordsfile.h"

class Program;

class ChampionsWindow : public forms::Form {
    Q_OBJECT
public:
    explicit ChampionsWindow(Program& program);

    void Load() override;

    forms::TabControl* SSTab1;
    QPushButton* cmdOK;
    std::array<QLabel*, champions::kTabs> Label1{};  // "№"
    std::array<QLabel*, champions::kTabs> Label2{};  // "Имя"
    std::array<QLabel*, champions::kTabs> Label3{};  // "Предсказано, %"
    std::array<QLabel*, champions::kRows> lNum{};
    std::array<QLabel*, champions::kRows> lName{};
    std::array<QLabel*, champions::kRows> lProc{};

private:
    void buildTab(int tab);
    void showTable();
    bool reportFailure(const champions::FileResult& result);
    void cmdOK_Click();

    Program& program_;
    champions::RecordsFile records_;
    champions::ChampTable table_;
};
