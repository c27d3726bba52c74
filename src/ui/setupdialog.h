#pragma once
// frmSetup: the display time in seconds and the length of a series. Accepting it applies
// both and starts a new series.

#include "forms/commandbutton.h"
#include "forms/form.h"
#include "forms/frame.h"
#include "forms/label.h"
#include "forms/optionbutton.h"
#include "forms/textbox.h"
#include "forms/updown.h"

class Program;

class SetupDialog : public forms::Form {
public:
    explicit SetupDialog(Program& program);

    void Load() override;

    // The main window's start-up: selects op0, "Неограниченное".
    void selectUnlimited() { op0->setValue(true); }

    forms::UpDown* UpDown1;
    forms::TextBox* txtTime;
    forms::Label* Label4;
    forms::Frame* Frame1;
    forms::OptionButton* op20;
    forms::OptionButton* op50;
    forms::OptionButton* op100;
    forms::OptionButton* op200;
    forms::OptionButton* op500;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdCancel;
    forms::OptionButton* op0;

private:
    void connectHandlers();

    void txtTime_Change();
    void UpDown1_Step(int direction);
    void cmdOK_Click();
    void cmdCancel_Click();

    Program& program_;
};
