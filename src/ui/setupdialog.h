#pragma once
// frmSetup: the display time in seconds and the length of a series. Accepting it
// applies both and starts a new series.

#include <QGroupBox>
#include <QPushButton>
#include "forms/updown.h"

#include "forms/form.h"
#include "forms/label.h"
#include "forms/optionbutton.h"
#include "forms/textbox.h"

class Program;

class SetupDialog : public forms::Form {
    Q_OBJECT
public:
    explicit SetupDialog(Program& program);

    void Load() override;

    QGroupBox* Frame1;
    forms::OptionButton* op20;
    forms::OptionButton* op50;
    forms::OptionButton* op100;
    forms::OptionButton* op200;
    forms::OptionButton* op500;
    forms::OptionButton* op0;
    forms::Label* Label4;
    forms::TextBox* txtTime;
    forms::UpDown* UpDown1;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void txtTime_Change();
    void UpDown1_Step(int direction);
    void cmdOK_Click();
    void cmdCancel_Click();

    Program& program_;
};
