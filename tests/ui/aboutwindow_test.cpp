// The About window: its layout, stacking and look, the ways it closes, each opening afresh,
// and its picture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "aboutpicture.h"
#include "aboutwindow.h"
#include "forms/keys.h"
#include "forms/testing.h"
#include "identity.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "program.h"
#include "scratchdirectory.h"
#include "screenshot.h"

namespace {

namespace t = forms::testing;
using uitest::pixels;
using uitest::px;

// Holds a pointer to the window's member rather than to a label, so one table serves any
// AboutWindow, including one created later. Reaching the label takes two steps: about.*label gives
// the window's pointer, and that is dereferenced.
struct LabelLayout {
    forms::Label* AboutWindow::*label;
    std::string caption;
    t::PixelRect place;
    bool blackText;
};

// Places are given in twips and turned into pixels for comparison with the screen. Where blackText
// is false the text colour is not checked. The second-opening test reads the captions from here
// too.
const LabelLayout kLabels[] = {
    {&AboutWindow::lblTitle, "Цветогад", pixels(2310, 240, 3885, 480), true},
    {&AboutWindow::lblVersion, "0.2b", pixels(2310, 780, 3885, 225), false},
    {&AboutWindow::lblDescription, std::string("Разработчик: ") + identity::kMaker,
     pixels(2310, 1125, 3885, 1170), true},
    {&AboutWindow::Label1, std::string("О замеченных ошибках пишите на мыло ") + identity::kEmail,
     pixels(2310, 1560, 3705, 525), false},
};

// Runs the whole program on an empty scratch directory. Tests either look at the window directly
// or open it through the menu with openAndDo, which is needed wherever focus, closing or
// destruction matters.
class AboutWindowTest : public ::testing::Test {
protected:
    // The main window comes first: it owns the About window and holds the menu item that opens it.
    void SetUp() override { program.frmMain(); }

    // Gives the window without going through the menu, for tests that only inspect its layout and
    // look.
    AboutWindow& window() { return program.frmAbout(); }

    // Opens the window from the menu; `act` runs inside its modal showing. Gives whether it
    // showed, and whether it was destroyed afterwards.
    struct Opening {
        // Both start false, so an opening in which the callback is never reached reports a failure
        // instead of passing unnoticed.
        bool shown = false;
        bool destroyed = false;
    };
    // The answer is registered before the menu item is chosen, because the choice returns only
    // after the modal showing ends. For the same reason act has to close the window, as each
    // caller's does. The callback refers to locals of this call, which are still alive while the
    // choice is running.
    Opening openAndDo(const std::function<void(AboutWindow&)>& act) {
        Opening opening;
        answers.when("frmAbout", [&](forms::Form* form) {
            // The cast relies on the form's name: the answer is registered for frmAbout, the name
            // that AboutWindow carries.
            auto& about = static_cast<AboutWindow&>(*form);
            // Being visible is not enough; the window must also be the active modal form, which
            // tells a modal showing from a plain one.
            opening.shown = t::shown(about) && t::activeModalForm() == &about;
            act(about);
        });
        t::choose(*program.frmMain().About);
        // Asks the holder whether a window exists instead of calling frmAbout(), which would hand
        // out a window.
        opening.destroyed = !program.frmAbout.exists();
        return opening;
    }

    // Declared before the program, whose directory function reads it. Members are destroyed in
    // reverse order, so the program is gone before its directory is removed.
    champions::testing::ScratchDirectory dir;
    Program program{ProgramOptions{[this] { return dir.path().string(); }}};
    uitest::ModalAnswers answers;
};

TEST_F(AboutWindowTest, WindowIsAFixedDialogOwnedByTheMainWindow) {
    AboutWindow& about = window();
    EXPECT_EQ(about.name(), "frmAbout");
    EXPECT_EQ(about.Caption(), "О программе");
    // Only the client area is measured, so the title bar and borders, which vary with the system,
    // play no part. At 15 twips to a pixel it is 431 by 204 pixels.
    const t::PixelRect client = t::clientOnScreen(about);
    EXPECT_EQ(client.width, px(6465));
    EXPECT_EQ(client.height, px(3060));
    const t::WindowTraits traits = t::traitsOf(about);
    EXPECT_FALSE(traits.resizable);
    EXPECT_FALSE(traits.ownTaskbarEntry) << "an owned window stays out of the task bar";
    EXPECT_TRUE(traits.closeButton);
    EXPECT_FALSE(traits.minButton);
    EXPECT_FALSE(traits.maxButton);
}

TEST_F(AboutWindowTest, LabelsShowTheirTextsInPlaceOnTheWindowsGround) {
    AboutWindow& about = window();
    const forms::Image shot = t::grab(about);
    // The style's colour may be a system colour, so it is resolved to plain RGB before it is
    // compared with pixels of the picture taken.
    const std::uint32_t windowGround = forms::rgbOf(about.style().backColor);
    for (const LabelLayout& expected : kLabels) {
        const forms::Label& label = *(about.*expected.label);
        SCOPED_TRACE(label.name());
        EXPECT_EQ(t::shownText(label), expected.caption);
        EXPECT_EQ(t::placeOf(label), expected.place);
        EXPECT_EQ(label.style().alignment, forms::Alignment::Left);
        EXPECT_EQ(t::shownFont(label), t::shownFont(*about.cmdOK)) << "the window's default font";
        // Asserted because the next line reads the optional colour, which must not be done when it
        // is empty.
        ASSERT_TRUE(label.style().backColor);
        EXPECT_EQ(*label.style().backColor, about.style().backColor);
        // The last line of the label's area holds no text: only its ground shows.
        const t::PixelRect place = t::placeOf(label);
        EXPECT_EQ(uitest::rgbAt(shot, place.left + place.width - 2, place.top + place.height - 1),
                  windowGround);
        if (expected.blackText) {
            EXPECT_EQ(label.style().foreColor, forms::kBlack);
            // Ink is sought only in the top 240 twips, as label areas overlap: lblDescription runs
            // from 1125 to 2295 twips and Label1 starts at 1560 inside it. Over the full height,
            // Label1's text, whose colour this table leaves open, would be counted with the
            // description's.
            EXPECT_EQ(uitest::inkOf(shot, {place.left, place.top, place.width, px(240)}),
                      0x000000u);
        }
    }
}

TEST_F(AboutWindowTest, ContactLineBreaksOntoASecondLineInsideItsLabel) {
    AboutWindow& about = window();
    const forms::Label& label = *about.Label1;
    ASSERT_TRUE(label.style().wordWrap);
    // Measures the caption unwrapped. Its width must exceed the label's, or the test would say
    // nothing about wrapping.
    const forms::TwipSize oneLine = forms::measureText(t::shownFont(label), label.Caption());
    EXPECT_GT(oneLine.width, label.place().width) << "it cannot stand on one line";
    EXPECT_LE(2 * oneLine.height, label.place().height) << "two lines fit";
    // Ink on the second line of the label, and none below it.
    const forms::Image shot = t::grab(about);
    const t::PixelRect place = t::placeOf(label);
    const int lineHeight = px(oneLine.height);
    const std::uint32_t ground = forms::rgbOf(about.style().backColor);
    // Counts the pixels in a band across the label that differ from the window's ground, so text
    // of any colour counts as ink.
    const auto inkIn = [&](int top, int height) {
        return uitest::countPixels(shot, {place.left, top, place.width, height},
                                   [&](std::uint32_t rgb) { return rgb != ground; });
    };
    EXPECT_GT(inkIn(place.top, lineHeight), 0);
    EXPECT_GT(inkIn(place.top + lineHeight, lineHeight), 0);
    EXPECT_EQ(inkIn(place.top + 2 * lineHeight + 2, place.height - 2 * lineHeight - 2), 0);
}

TEST_F(AboutWindowTest, ButtonIsInPlaceTheDefaultAndTheCancelButton) {
    AboutWindow& about = window();
    EXPECT_EQ(t::shownText(*about.cmdOK), "Закрыть");
    EXPECT_EQ(t::placeOf(*about.cmdOK), pixels(4875, 2625, 1260, 345));
    // One button holds both roles, so Enter and Escape lead to the same closing.
    EXPECT_EQ(about.defaultButton(), about.cmdOK);
    EXPECT_EQ(about.cancelButton(), about.cmdOK);
}

TEST_F(AboutWindowTest, SeparatorIsGreyOverWhite) {
    AboutWindow& about = window();
    // At 15 twips to a pixel the grey line is row 163 and the white one rows 164 and 165, so they
    // touch and look like an engraved groove.
    EXPECT_EQ(t::placeOf(*about.Line1_1), (t::PixelRect{px(210), px(2445), px(6285 - 210), 1}));
    EXPECT_EQ(t::placeOf(*about.Line1_0), (t::PixelRect{px(210), px(2460), px(6285 - 210), 2}));

    const forms::Image shot = t::grab(about);
    const int left = px(210);
    // The lines end just before px(6285), so the last pixel they cover is one less. The pixels
    // checked at left - 1 and right + 1 must already be ground.
    const int right = px(6285) - 1;
    for (int x : {left, (left + right) / 2, right}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(uitest::rgbAt(shot, x, px(2445)), 0x808080u);
        EXPECT_EQ(uitest::rgbAt(shot, x, px(2460)), 0xFFFFFFu);
        EXPECT_EQ(uitest::rgbAt(shot, x, px(2460) + 1), 0xFFFFFFu);
    }
    const std::uint32_t ground = forms::rgbOf(about.style().backColor);
    EXPECT_EQ(uitest::rgbAt(shot, left - 1, px(2445)), ground);
    EXPECT_EQ(uitest::rgbAt(shot, right + 1, px(2445)), ground);
}

TEST_F(AboutWindowTest, StackingOrderFollowsTheLayout) {
    AboutWindow& about = window();
    // From the bottom up.
    const forms::Control* bottomUp[] = {about.lblVersion,     about.Line1_0, about.lblTitle,
                                        about.lblDescription, about.Line1_1, about.imgRight,
                                        about.Label1,         about.cmdOK};
    // Comparing neighbours is enough to fix the whole order. Writing i + 1 < size keeps the last
    // index inside the array. Each pair is asked both ways, so an answer that is true regardless
    // of order fails too.
    for (std::size_t i = 0; i + 1 < std::size(bottomUp); ++i) {
        EXPECT_TRUE(t::liesOver(*bottomUp[i + 1], *bottomUp[i]))
            << bottomUp[i + 1]->name() << " over " << bottomUp[i]->name();
        EXPECT_FALSE(t::liesOver(*bottomUp[i], *bottomUp[i + 1]));
    }
}

TEST_F(AboutWindowTest, OnlyTheButtonTakesFocusAndTabStaysOnIt) {
    AboutWindow& about = window();
    // Compares two truths: the button must take focus, and any other control in the tab order must
    // not.
    for (const forms::Control* control : about.tabOrder()) {
        EXPECT_EQ(control->takesFocus(), control == about.cmdOK) << control->name();
    }
    // Focus is read while the window is open and checked afterwards, when the modal showing is
    // over.
    bool focused = false, stillFocused = false;
    openAndDo([&](AboutWindow& shown) {
        focused = shown.focusedControl() == shown.cmdOK;
        t::key(shown, forms::vbKeyTab);
        t::key(shown, forms::vbKeyTab, forms::vbShiftMask);
        stillFocused = shown.focusedControl() == shown.cmdOK;
        // Closes the window so that openAndDo can return.
        t::click(*shown.cmdOK);
    });
    EXPECT_TRUE(focused);
    EXPECT_TRUE(stillFocused);
}

TEST_F(AboutWindowTest, PictureIsStretchedOverItsPlace) {
    AboutWindow& about = window();
    // The place starts 420 twips above the client area, so the top of the picture is cut off.
    EXPECT_EQ(t::placeOf(*about.imgRight), pixels(0, -420, 2580, 2580));
    const forms::Image picture = aboutPicture();
    EXPECT_EQ(about.imgRight->image().pixels, picture.pixels);
    // The drawing's middle shows at the middle of the place, 420 twips above which the
    // client area begins.
    const forms::Image shot = t::grab(about);
    // The place is 2580 twips wide and high, so its middle is 1290 from each edge; less the 420
    // above the client area, that is 870 twips down. At 15 twips to a pixel this is point (86,
    // 58).
    const std::uint32_t drawn = uitest::rgbAt(shot, px(1290), px(1290 - 420));
    // The top byte of a pixel is its alpha; the mask leaves the colour, the form in which the
    // picture of the window is read.
    const std::uint32_t source = picture.at(100, 100) & 0xFFFFFFu;
    // Only a fully opaque pixel shows its own colour; a translucent one would be mixed with the
    // ground and the comparison would mean nothing.
    ASSERT_EQ(forms::Image::alpha(picture.at(100, 100)), 255);
    // Stretching blends neighbouring pixels, so each channel may differ by up to 48 of 255.
    EXPECT_LE(std::abs(uitest::red(drawn) - uitest::red(source)), 48);
    EXPECT_LE(std::abs(uitest::green(drawn) - uitest::green(source)), 48);
    EXPECT_LE(std::abs(uitest::blue(drawn) - uitest::blue(source)), 48);
}

TEST_F(AboutWindowTest, LabelsShowThroughThePicturesStrip) {
    AboutWindow& about = window();
    const forms::Image shot = t::grab(about);
    // The title's text starts at its left edge, inside the strip the picture covers.
    const t::PixelRect title = t::placeOf(*about.lblTitle);
    const t::PixelRect picture = t::placeOf(*about.imgRight);
    // From the title's left edge to the picture's right edge: 2580 - 2310 = 270 twips. The title
    // lies below the picture in the stacking order, so its ink is visible here only where the
    // picture is transparent.
    const t::PixelRect strip{title.left, title.top, picture.left + picture.width - title.left,
                             title.height};
    const std::uint32_t ground = forms::rgbOf(about.style().backColor);
    EXPECT_GT(uitest::countPixels(shot, strip, [&](std::uint32_t rgb) { return rgb != ground; }), 0)
        << "the title's first letter is hidden under the picture";
}

// The name serves both as the suffix of the test's name and as the text printed for the parameter.
struct CloseWay {
    const char* name;
    std::function<void(AboutWindow&)> act;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CloseWay. Without it a parameter would be printed as raw bytes.
void PrintTo(const CloseWay& way, std::ostream* out) {
    *out << way.name;
}

// Enter reaches cmdOK as the default button, Escape as the cancel button and Space as the focused
// one; the close box does without the button.
const CloseWay kCloseWays[] = {
    {"Enter", [](AboutWindow& w) { t::key(w, forms::vbKeyReturn); }},
    {"Escape", [](AboutWindow& w) { t::key(w, forms::vbKeyEscape); }},
    {"Space", [](AboutWindow& w) { t::key(w, 32); }},
    {"Button", [](AboutWindow& w) { t::click(*w.cmdOK); }},
    {"CloseBox", [](AboutWindow& w) { t::closeBox(w); }},
};

class AboutWindowCloseTest : public AboutWindowTest,
                             public ::testing::WithParamInterface<CloseWay> {};

TEST_P(AboutWindowCloseTest, ClosesAndDestroysTheWindow) {
    const Opening opening = openAndDo(GetParam().act);
    EXPECT_TRUE(opening.shown);
    EXPECT_TRUE(opening.destroyed);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Ways, AboutWindowCloseTest, ::testing::ValuesIn(kCloseWays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AboutWindowTest, SecondOpeningStartsAfresh) {
    AboutWindow* first = nullptr;
    openAndDo([&](AboutWindow& about) {
        first = &about;
        // Leave marks on the first opening; none may reach the next.
        about.Label1->setCaption("изменено");
        about.lblTitle->setCaption("");
        // Closes from code rather than by a user's action, which must leave the next opening just
        // as fresh.
        about.Unload();
    });

    // The captions are copied out as strings, because the window and its labels no longer exist
    // when they are compared.
    std::vector<std::string> captions;
    const Opening again = openAndDo([&](AboutWindow& about) {
        for (const LabelLayout& layout : kLabels) {
            captions.push_back(t::shownText(*(about.*layout.label)));
        }
        EXPECT_EQ(about.imgRight->image().pixels, aboutPicture().pixels);
        t::click(*about.cmdOK);
    });
    ASSERT_TRUE(again.shown);
    EXPECT_TRUE(again.destroyed);
    // Asserted before the loop, which uses the same index for both lists.
    ASSERT_EQ(captions.size(), std::size(kLabels));
    for (std::size_t i = 0; i < captions.size(); ++i) {
        EXPECT_EQ(captions[i], kLabels[i].caption);
    }
}

// The picture on its own.

bool clear(const forms::Image& image, int x, int y) {
    // Only alpha 0 counts as clear; a faintly visible pixel already belongs to the drawing.
    return forms::Image::alpha(image.at(x, y)) == 0;
}

TEST(AboutPicture, IsASquareOf200Pixels) {
    const forms::Image picture = aboutPicture();
    EXPECT_EQ(picture.width, 200);
    EXPECT_EQ(picture.height, 200);
    EXPECT_EQ(picture.pixels.size(), 200u * 200u);
}

TEST(AboutPicture, EdgesAreTransparent) {
    const forms::Image picture = aboutPicture();
    // One index serves all four edges because the picture is square.
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(clear(picture, i, 0)) << i;
        EXPECT_TRUE(clear(picture, i, 199)) << i;
        EXPECT_TRUE(clear(picture, 0, i)) << i;
        EXPECT_TRUE(clear(picture, 199, i)) << i;
    }
}

TEST(AboutPicture, StripUnderTheLabelsIsTransparent) {
    const forms::Image picture = aboutPicture();
    // Stretched over 2580 twips from x 0, the labels' column from 2310 twips falls on these
    // columns of the image.
    const int firstColumn = 2310 * picture.width / 2580;
    // The division rounds down: 2310 * 200 / 2580 is 179.07, so checking starts at 179 and a
    // column only partly under the labels is included.
    for (int x = firstColumn; x < picture.width; ++x) {
        for (int y = 0; y < picture.height; ++y) {
            // Stops at the first visible pixel; otherwise a misplaced drawing could report up to
            // 21 * 200 = 4200 failures.
            ASSERT_TRUE(clear(picture, x, y)) << x << "," << y;
        }
    }
}

TEST(AboutPicture, DrawingSitsNearTheCentreAndCoversAboutAnEighth) {
    const forms::Image picture = aboutPicture();
    long opaque = 0, sumX = 0, sumY = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (!clear(picture, x, y)) {
                ++opaque;
                sumX += x;
                sumY += y;
            }
        }
    }
    const long area = long(picture.width) * picture.height;
    // Of 40000 pixels an eighth is 5000; the bounds allow from half to twice that, 2500 to 10000.
    EXPECT_GT(opaque, area / 16);
    EXPECT_LT(opaque, area / 4);
    // Guards the divisions below, which take the mean position of the drawn pixels as the
    // drawing's centre.
    ASSERT_GT(opaque, 0);
    EXPECT_NEAR(double(sumX) / opaque, 100, 15);
    EXPECT_NEAR(double(sumY) / opaque, 100, 15);
    // The stretching test compares colours at this very pixel, so it has to be drawn.
    EXPECT_FALSE(clear(picture, 100, 100));
}

}  // namespace
