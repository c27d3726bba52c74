#pragma once
// frmHelp: the rules of the game, and how far the current series is from pure guessing,
// in words and in a picture. It shows the series as it was when the window opened; nothing
// in it changes the game. Each opening builds it afresh.

#include "forms/commandbutton.h"
#include "forms/form.h"
#include "forms/frame.h"
#include "forms/label.h"
#include "forms/picturebox.h"
#include "hithistory.h"
#include "numbertexts.h"

class Program;

class HelpWindow : public forms::Form {
public:
    explicit HelpWindow(Program& program);

    void Load() override;

    forms::Label* lblRules;
    forms::Frame* fraSeries;
    forms::Label* lblAttemptsCaption;
    forms::Label* lblAttempts;
    forms::Label* lblHitsCaption;
    forms::Label* lblHits;
    forms::Label* lblPercentCaption;
    forms::Label* lblPercent;
    forms::Label* lblChanceCaption;
    forms::Label* lblChance;
    forms::Label* lblVerdict;
    forms::PictureBox* picChart;
    forms::CommandButton* cmdClose;

private:
    void connectHandlers();

    void picChart_Paint(forms::Painter& painter);
    void cmdClose_Click();

    Program& program_;
    // The series' line as it stood when the window opened.
    game::HitHistory shownHistory_;
    game::NumberFormat format_;
};
