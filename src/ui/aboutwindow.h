#pragma once
// frmAbout: the program's title, version, maker and where to report errors, with
// a picture. Its one button closes it; each opening builds it afresh.

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "forms/form.h"
#include "forms/label.h"

class Program;

class AboutWindow : public forms::Form {
    Q_OBJECT
public:
    explicit AboutWindow(Program& program);

    forms::Label* lblTitle;
    forms::Label* lblVersion;
    forms::Label* lblDescription;
    forms::Label* Label1;
    QLabel* imgRight;
    // The etched separator: element 1 is the grey line, element 0 the white one
    // just below it.
    QFrame* Line1_1;
    QFrame* Line1_0;
    QPushButton* cmdOK;

private:
    void cmdOK_Click();
};
