#include "aboutwindow.h"

#include <string>

#include "aboutpicture.h"
#include "identity.h"

namespace {

using forms::LabelStyle;
using forms::TwipRect;

// Opaque in the window's colour, so a label on top hides what lies beneath.
LabelStyle aboutLabel(forms::Colour text) {
    return LabelStyle{.foreColor = text, .wordWrap = true};
}

}  // namespace

AboutWindow::AboutWindow()
    : forms::Form(
          "frmAbout", "О программе", {6465, 3060},
          forms::FormStyle{.border = forms::BorderStyle::FixedDialog, .taskbarEntry = false}) {
    // Made from the bottom of the stack up: each lies over those made before it.
    lblVersion = &add<forms::Label>("lblVersion", TwipRect{2310, 780, 3885, 225},
                                    aboutLabel(forms::systemColour(forms::kButtonText)));
    lblVersion->setCaption("0.2b");

    Line1_0 = &add<forms::Line>("Line1_0", forms::TwipPoint{210, 2460},
                                forms::TwipPoint{6285, 2460}, forms::kWhite, 2);

    lblTitle =
        &add<forms::Label>("lblTitle", TwipRect{2310, 240, 3885, 480}, aboutLabel(forms::kBlack));
    lblTitle->setCaption("Цветогад");

    lblDescription = &add<forms::Label>("lblDescription", TwipRect{2310, 1125, 3885, 1170},
                                        aboutLabel(forms::kBlack));
    lblDescription->setCaption(std::string("Разработчик: ") + identity::kMaker);

    Line1_1 = &add<forms::Line>("Line1_1", forms::TwipPoint{210, 2445},
                                forms::TwipPoint{6285, 2445}, 0x00808080, 1);

    // The picture's right-hand strip lies over the labels' column; it is clear, so the
    // labels show through it.
    imgRight = &add<forms::Picture>("imgRight", TwipRect{0, -420, 2580, 2580}, aboutPicture());
    imgRight->setAccessibleName("Хрустальный шар, наполовину красный, наполовину чёрный");

    Label1 = &add<forms::Label>("Label1", TwipRect{2310, 1560, 3705, 525},
                                aboutLabel(forms::systemColour(forms::kButtonText)));
    Label1->setCaption(std::string("О замеченных ошибках пишите на мыло ") + identity::kEmail);

    cmdOK = &add<forms::CommandButton>("cmdOK", TwipRect{4875, 2625, 1260, 345}, "Закрыть");
    setDefaultButton(*cmdOK);
    setCancelButton(*cmdOK);
    cmdOK->Click = [this] { cmdOK_Click(); };
}

void AboutWindow::cmdOK_Click() {
    Unload();
}
