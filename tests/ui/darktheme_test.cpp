// On a desktop with a dark colour theme the windows keep the classic colours, text
// included: black text on the white counters, on the grey ground of the captions, on the
// buttons and the options, so that nothing turns light on light.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "forms/colour.h"
#include "forms/dialogs.h"
#include "forms/testing.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "program.h"
#include "scratchdirectory.h"
#include "screenshot.h"
#include "setupdialog.h"

namespace {

namespace t = forms::testing;
using uitest::brightness;

// Text strokes are at their fullest where they are darkest; a classic black stroke is
// nearly black and grey, never light nor coloured.
bool blackInk(std::uint32_t rgb) {
    return brightness(rgb) < 60 && std::abs(uitest::red(rgb) - uitest::blue(rgb)) < 30;
}

// When the theme turns dark: before the windows are made, or while they are open.
enum class Switch { BeforeTheWindows, WhileOpen };

const char* nameOf(Switch when) {
    return when == Switch::BeforeTheWindows ? "BeforeTheWindows" : "WhileOpen";
}

void PrintTo(Switch when, std::ostream* out) {
    *out << nameOf(when);
}

class DarkDesktop : public ::testing::TestWithParam<Switch> {
protected:
    void SetUp() override {
        if (GetParam() == Switch::BeforeTheWindows) {
            t::useDarkDesktopTheme(true);
        }
        program = std::make_unique<Program>(ProgramOptions{[this] { return dir.path().string(); }});
        program->start();
        ASSERT_TRUE(t::waitUntil([&] { return t::shown(program->frmMain()); }));
        if (GetParam() == Switch::WhileOpen) {
            t::useDarkDesktopTheme(true);
        }
        t::pump(20);
    }
    void TearDown() override {
        program.reset();
        t::useDarkDesktopTheme(false);
    }

    // The ground and the darkest ink of a control as painted in its window.
    struct Look {
        std::uint32_t ground;
        std::uint32_t ink;
    };
    static Look lookOf(const forms::Image& shot, const forms::Control& control, int inset = 2) {
        t::PixelRect place = t::placeOf(control);
        place = {place.left + inset, place.top + inset, place.width - 2 * inset,
                 place.height - 2 * inset};
        return {uitest::groundOf(shot, place), uitest::inkOf(shot, place)};
    }

    champions::testing::ScratchDirectory dir;
    std::unique_ptr<Program> program;
};

TEST_P(DarkDesktop, TheCountersAndCaptionsOfTheMainWindowStayBlackOnTheirGrounds) {
    MainWindow& w = program->frmMain();
    const forms::Image shot = t::grab(w);
    for (const forms::Label* counter : {w.lAll, w.lTrue, w.lProc}) {
        const Look look = lookOf(shot, *counter);
        EXPECT_EQ(look.ground, 0xFFFFFFu) << counter->name();
        EXPECT_TRUE(blackInk(look.ink)) << counter->name() << " " << std::hex << look.ink;
    }
    for (const forms::Label* caption : {w.Label1, w.Label2, w.Label3, w.lBlack}) {
        const Look look = lookOf(shot, *caption, 0);
        EXPECT_EQ(look.ground, forms::rgbOf(forms::systemColour(forms::kActiveBorder)))
            << caption->name();
        EXPECT_TRUE(blackInk(look.ink)) << caption->name() << " " << std::hex << look.ink;
    }
    const Look red = lookOf(shot, *w.lRed, 0);
    EXPECT_GT(uitest::red(red.ink), 200);
    EXPECT_LT(uitest::green(red.ink), 60);
}

TEST_P(DarkDesktop, TheSettingsDialogsTextsStayBlack) {
    SetupDialog& dialog = program->frmSetup();
    const forms::Image shot = t::grab(dialog);
    for (const forms::Control* control :
         {static_cast<forms::Control*>(dialog.Label4), static_cast<forms::Control*>(dialog.cmdOK),
          static_cast<forms::Control*>(dialog.cmdCancel)}) {
        const Look look = lookOf(shot, *control, 3);
        EXPECT_GT(brightness(look.ground), 200) << control->name();
        EXPECT_TRUE(blackInk(look.ink)) << control->name() << " " << std::hex << look.ink;
    }
    // The options lie in the frame; their captions are read off the frame's own picture.
    const t::PixelRect frame = t::placeOf(*dialog.Frame1);
    for (const forms::OptionButton* option : {dialog.op20, dialog.op0}) {
        t::PixelRect place = t::placeOf(*option);
        place.left += frame.left;
        place.top += frame.top;
        // The frame paints its inside a shade darker than the button face.
        EXPECT_GT(brightness(uitest::groundOf(shot, place)), 220) << option->name();
        const std::uint32_t ink = uitest::inkOf(shot, place);
        EXPECT_TRUE(blackInk(ink)) << option->name() << " " << std::hex << ink;
    }
    const t::PixelRect caption{frame.left + 8, frame.top, frame.width / 2, uitest::px(200)};
    EXPECT_TRUE(blackInk(uitest::inkOf(shot, caption))) << "the frame's caption";
    const Look box = lookOf(shot, *dialog.txtTime, 3);
    EXPECT_EQ(box.ground, 0xFFFFFFu);
    EXPECT_TRUE(blackInk(box.ink)) << std::hex << box.ink;
}

TEST_P(DarkDesktop, TheMessageBoxStaysBlackOnLight) {
    uitest::ModalAnswers answers;
    forms::Image picture;
    answers.when(uitest::kMessageBox, [&](forms::Form*) {
        t::pump(20);
        picture = t::grabMessageBox();
        t::dismissMessageBox();
    });
    forms::msgBox("Определите количество попыток", forms::vbExclamation, "Выбирете режим");
    ASSERT_GT(picture.width, 0);
    const t::PixelRect whole{0, 0, picture.width, picture.height};
    EXPECT_GT(brightness(uitest::groundOf(picture, whole)), 200);
    EXPECT_GT(uitest::countPixels(picture, whole, blackInk), 20);
}

INSTANTIATE_TEST_SUITE_P(Themes, DarkDesktop,
                         ::testing::Values(Switch::BeforeTheWindows, Switch::WhileOpen),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

}  // namespace
