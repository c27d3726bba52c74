// The keyboard focus under the mouse: a press on something that takes no focus (the spin
// arrows, a label, a cell, the bare ground of a window or a page) leaves the focus where it
// was, so what the player types next still reaches the control that had it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "championswindow.h"
#include "forms/dialogs.h"
#include "forms/keys.h"
#include "forms/label.h"
#include "forms/testing.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "program.h"
#include "scratchdirectory.h"
#include "screenshot.h"
#include "setupdialog.h"

namespace {

namespace t = forms::testing;
using forms::TwipPoint;
using forms::TwipRect;

std::string focusedName(forms::Form& form) {
    const forms::Control* focused = form.focusedControl();
    return focused ? focused->name() : "(none)";
}

// A press of the left button: at a place of the window's client area, or in the middle of
// a control wherever it lies (a cell on a page of a tab control).
using Press = std::function<void(forms::Form&)>;
Press at(TwipPoint place) {
    return [place](forms::Form& form) { t::click(form, place); };
}
Press on(forms::Control& control) {
    return [&control](forms::Form&) { t::click(control); };
}

// Presses in turn and gives the name of the focused control after each, the one before the
// first press first.
std::vector<std::string> focusAfterPresses(forms::Form& form, const std::vector<Press>& presses) {
    std::vector<std::string> focus = {focusedName(form)};
    for (const Press& press : presses) {
        press(form);
        t::pump(400);  // no double click out of two clicks
        focus.push_back(focusedName(form));
    }
    return focus;
}

class FocusTest : public ::testing::Test {
protected:
    void SetUp() override { program.frmMain().series.setFormat({"."}); }

    champions::testing::ScratchDirectory dir;
    Program program{ProgramOptions{[this] { return dir.path().string(); }}};
    uitest::ModalAnswers answers;
};

// The settings dialog opens with the focus in the seconds box: a step of the up arrow, a
// press on the label beside the box and one on the bare ground keep it there, and the digit
// typed last joins the stepped number.
TEST_F(FocusTest, PressesBesideTheSecondsBoxLeaveItTheFocus) {
    std::vector<std::string> focus;
    std::string stepped, typed;
    answers.when("frmSetup", [&](forms::Form* window) {
        auto& dialog = static_cast<SetupDialog&>(*window);
        const TwipRect arrows = dialog.UpDown1->place();
        const TwipPoint up{arrows.left + arrows.width / 2, arrows.top + arrows.height / 4};
        const TwipPoint ground{(arrows.right() + dialog.clientSize().width) / 2,
                               arrows.top + arrows.height / 2};
        focus = focusAfterPresses(dialog, {at(up), on(*dialog.Label4), at(ground)});
        stepped = dialog.txtTime->Text();
        t::type(dialog, "5");
        typed = dialog.txtTime->Text();
        t::click(*dialog.cmdCancel);
    });
    t::choose(*program.frmMain().setup);
    EXPECT_EQ(focus, (std::vector<std::string>{"txtTime", "txtTime", "txtTime", "txtTime"}));
    EXPECT_EQ(stepped, "4");
    EXPECT_EQ(typed, "45");
}

// The champions window: presses on a name cell, a header cell and the page's bare ground
// below the rows leave the focus with the control that had it when the window opened.
TEST_F(FocusTest, PressesOnTheCellsOfTheChampionsTableLeaveTheFocusWhereItWas) {
    std::vector<std::string> focus;
    answers.when("frmChamp", [&](forms::Form* window) {
        auto& frmChamp = static_cast<ChampionsWindow&>(*window);
        // Left of "Хорошо", below the tenth place, lies the page's bare ground.
        const TwipRect ok = frmChamp.cmdOK->place();
        const TwipPoint ground{ok.left / 2, ok.top + ok.height / 2};
        focus = focusAfterPresses(frmChamp,
                                  {on(*frmChamp.lName[0]), on(*frmChamp.Label2[0]), at(ground)});
        t::click(*frmChamp.cmdOK);
    });
    t::choose(*program.frmMain().Chemp);
    ASSERT_NE(focus.size(), 0u);
    EXPECT_NE(focus.back(), "(none)");
    EXPECT_EQ(focus, std::vector<std::string>(focus.size(), focus.back()));
}

// The name prompt opens with the focus in its line: presses on the prompt and on the
// ground between the prompt and the line keep it there, and the name typed then is taken.
TEST_F(FocusTest, PressesOnTheNamePromptLeaveTheFocusInItsLine) {
    std::vector<std::string> focus;
    answers.when("InputBox", [&](forms::Form* box) {
        auto* prompt = uitest::controlNamed<forms::Label>(*box, "lPrompt");
        const auto* line = uitest::controlNamed<forms::Control>(*box, "txtAnswer");
        ASSERT_TRUE(prompt && line);
        const TwipPoint ground{prompt->place().left + 60,
                               (prompt->place().bottom() + line->place().top) / 2};
        focus = focusAfterPresses(*box, {on(*prompt), at(ground)});
        t::type(*box, "Ира");
        t::key(*box, forms::vbKeyReturn);
    });
    EXPECT_EQ(forms::inputBox("Ваше имя?", "Вы вошли в десятку"), "Ира");
    EXPECT_EQ(focus, (std::vector<std::string>{"txtAnswer", "txtAnswer", "txtAnswer"}));
}

}  // namespace
