#pragma once
// frmAbout: the program's title, version, maker and where to report errors, with a
// picture. Its one button closes it; each opening builds it afresh.

#include "forms/commandbutton.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/line.h"
#include "forms/picture.h"

class AboutWindow : public forms::Form {
public:
    AboutWindow();

    forms::Label* lblVersion;
    forms::Line* Line1_0;  // the white line of the etched separator
    forms::Label* lblTitle;
    forms::Label* lblDescription;
    forms::Line* Line1_1;  // its grey line, just above the white one
    forms::Picture* imgRight;
    forms::Label* Label1;
    forms::CommandButton* cmdOK;

private:
    void cmdOK_Click();
};
