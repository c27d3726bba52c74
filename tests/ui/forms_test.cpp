// The forms runtime on its own: what the windows rely on from labels, presses, text boxes,
// the timer, keys, colours, measures, fonts, menu items, shapes, windows and the standard
// boxes. Each test makes the small windows it needs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "forms/application.h"
#include "forms/colour.h"
#include "forms/commandbutton.h"
#include "forms/dialogs.h"
#include "forms/font.h"
#include "forms/form.h"
#include "forms/formref.h"
#include "forms/keys.h"
#include "forms/label.h"
#include "forms/line.h"
#include "forms/menu.h"
#include "forms/picture.h"
#include "forms/picturebox.h"
#include "forms/shape.h"
#include "forms/testing.h"
#include "forms/textbox.h"
#include "forms/timer.h"
#include "forms/twips.h"
#include "modalanswer.h"
#include "screenshot.h"

namespace {

namespace t = forms::testing;
using forms::TwipPoint;
using forms::TwipRect;
using uitest::px;

// A bare window, 4500 by 3000 twips, to which each test adds the controls it needs. At 96 pixels
// to the inch a pixel is 15 twips, which makes it 300 by 200 pixels.
class TestForm : public forms::Form {
public:
    // The name matters for modal showings: ModalAnswers finds its handler by it, so a test with
    // two windows gives each its own.
    explicit TestForm(const std::string& name = "frmTest")
        : forms::Form(name, "Проба", {4500, 3000}) {}
};

// Shows a window that is not modal and waits until it is on the screen.
void showAndWait(forms::Form& form) {
    // The assertion below leaves only this helper, not the calling test, so a caller goes on even
    // when the window did not appear. The short pump afterwards lets events still waiting be
    // handled.
    form.show();
    ASSERT_TRUE(t::waitUntil([&] { return t::shown(form); }));
    t::pump(20);
}

// Label

TEST(Label, ChangeRunsInsideTheWriteThatChangesTheCaption) {
    // The window is never shown and no events are pumped, so Change can only have come from the
    // write itself. The handler reads the caption to prove that the new value is already in place
    // by then.
    TestForm form;
    auto& label = form.add<forms::Label>("lAll", TwipRect{0, 0, 1200, 255});
    std::vector<std::string> seen;
    label.Change = [&] { seen.push_back(label.Caption()); };

    label.setCaption("1");
    ASSERT_EQ(seen.size(), 1u) << "Change must have run before the write returned";
    EXPECT_EQ(seen[0], "1");

    label.setCaption("1");  // the same caption again is no change
    EXPECT_EQ(seen.size(), 1u);

    // Clearing a caption counts as a change like any other, so the empty string is reported too.
    label.setCaption("2");
    label.setCaption("");
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", ""}));
    label.setCaption("КРАСНЫЙ");
    EXPECT_EQ(t::shownText(label), "КРАСНЫЙ");
}

TEST(Label, ClickIsTheLeftButtonOnly) {
    TestForm form;
    auto& label = form.add<forms::Label>("lRed", TwipRect{300, 300, 1500, 450});
    label.setCaption("КРАСНЫЙ");
    int clicks = 0;
    label.Click = [&] { ++clicks; };
    showAndWait(form);

    // The label spans 300 to 1800 across and 300 to 750 down, so this lies 150 twips inside its
    // right edge.
    t::click(form, TwipPoint{1650, 375});  // near its right end
    EXPECT_EQ(clicks, 1);
    t::pump(400);  // no double click out of two clicks
    t::click(form, TwipPoint{450, 450}, forms::vbRightButton);
    t::pump(400);
    t::click(form, TwipPoint{450, 450}, forms::vbMiddleButton);
    EXPECT_EQ(clicks, 1);
    t::pump(400);
    // A last left click proves that the label still answers, so the count stood still above
    // because of the buttons and not because presses had stopped arriving.
    t::click(label);
    EXPECT_EQ(clicks, 2);
}

// A window whose surface has a shape, a line, a picture and a label on it, shown so that
// presses are routed by the toolkit to whatever lies under them.
class PressRouting : public ::testing::Test {
protected:
    void SetUp() override {
        auto& shape = form.add<forms::Shape>("squ", TwipRect{300, 300, 900, 900}, forms::kBlack);
        shape.setFillColor(forms::kRed);
        form.add<forms::Line>("Line1", TwipPoint{300, 1500}, TwipPoint{2700, 1500}, forms::kBlack,
                              2);
        form.add<forms::Picture>("img", TwipRect{1800, 1800, 900, 900},
                                 forms::Image(8, 8, 0xFF00FF00u));
        // The form owns the label; the fixture keeps a plain pointer to it for as long as the form
        // lives.
        label = &form.add<forms::Label>("lRed", TwipRect{1800, 300, 900, 450});
        label->setCaption("КРАСНЫЙ");
        // Records each press that reaches the window, with the coordinates exactly as the handler
        // gets them.
        form.MouseDown = [this](int button, int shift, int x, int y) {
            downs.push_back({button, shift, x, y});
        };
        label->Click = [this] { ++labelClicks; };
        showAndWait(form);
    }

    // The defaulted comparison lets a whole vector of presses be checked at once, order included.
    struct Down {
        int button, shift, x, y;
        bool operator==(const Down&) const = default;
    };

    // Gives the full pair of down and up, so that a label can make a click of it, with the same
    // shift state for both.
    void press(int button, TwipPoint at, int shift = 0) {
        t::mouseDown(form, button, at, shift);
        t::mouseUp(form, button, at, shift);
        t::pump(400);  // no double click out of two presses
    }

    TestForm form;
    forms::Label* label = nullptr;
    std::vector<Down> downs;
    int labelClicks = 0;
};

TEST_F(PressRouting, PressesOnShapesLinesPicturesAndTheGroundReachTheWindowInTwips) {
    press(forms::vbLeftButton, {750, 600});                        // on the shape
    // The shape covers 300 to 1200 both ways. With pixels of 15 twips, 315 is its second column
    // and 1185 its last row, so even the edge passes the press on.
    press(forms::vbRightButton, {315, 1185}, forms::vbShiftMask);  // its lower left corner
    press(forms::vbLeftButton, {1500, 1500});                      // on the line
    press(forms::vbLeftButton, {2250, 2250}, forms::vbCtrlMask);   // on the picture
    press(forms::vbMiddleButton, {75, 75});                        // the bare ground
    // The coordinates count from the window's corner, not from the control's: the first press is
    // 750, 600 and not 450, 300. All are multiples of 15, so at 96 pixels to the inch the way to
    // pixels and back loses nothing.
    const std::vector<Down> expected = {{forms::vbLeftButton, 0, 750, 600},
                                        {forms::vbRightButton, forms::vbShiftMask, 315, 1185},
                                        {forms::vbLeftButton, 0, 1500, 1500},
                                        {forms::vbLeftButton, forms::vbCtrlMask, 2250, 2250},
                                        {forms::vbMiddleButton, 0, 75, 75}};
    EXPECT_EQ(downs, expected);
    EXPECT_EQ(labelClicks, 0);
}

TEST_F(PressRouting, PressOnALabelStaysWithTheLabel) {
    press(forms::vbLeftButton, {2250, 525});
    EXPECT_EQ(labelClicks, 1);
    // A right press makes no click, yet the label still keeps it: the window's own list stays
    // empty.
    press(forms::vbRightButton, {2250, 525});
    EXPECT_EQ(labelClicks, 1);
    EXPECT_TRUE(downs.empty());
}

// TextBox

class TextBoxTest : public ::testing::Test {
protected:
    // The handler is set first so that no change escapes it. The box is the only control and must
    // get the focus by itself, since the tests type to the window and rely on the focus to lead
    // the keys there.
    void SetUp() override {
        box.Change = [this] { seen.push_back(box.Text()); };
        showAndWait(form);
        ASSERT_TRUE(box.hasFocus());
    }

    TestForm form;
    // Built from `form`, so it has to be declared after it.
    forms::TextBox& box = form.add<forms::TextBox>("txtTime", TwipRect{300, 300, 1500, 285});
    std::vector<std::string> seen;
};

TEST_F(TextBoxTest, ChangeOnEveryWriteThatChangesTheText) {
    box.setText("3");
    ASSERT_EQ(seen.size(), 1u) << "Change must have run before the write returned";
    box.setText("3");
    box.setText("12");
    box.setText("12");
    box.setText("");
    // Emptying an empty box is no change, so only the first of the two writes is reported.
    box.setText("");
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "12", ""}));
    box.setText("12");
    EXPECT_EQ(t::shownText(box), "12");
}

TEST_F(TextBoxTest, ChangeOnEveryTypedKeyPasteAndDeletion) {
    t::type(form, "ab");
    t::key(form, forms::vbKeyBack);
    t::paste(form, "вд");
    // Each typed letter and the deletion report once, while the paste reports once for both its
    // letters.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "ab", "a", "aвд"}));
    EXPECT_EQ(box.Text(), "aвд");
    EXPECT_EQ(t::shownText(box), "aвд");
}

TEST_F(TextBoxTest, HasNoLengthLimit) {
    const std::string longText(5000, '7');
    box.setText(longText);
    EXPECT_EQ(t::shownText(box), longText);
    // Moves the caret behind the last character, so the typed digit is appended wherever setText
    // left the caret.
    t::key(form, forms::vbKeyEnd);
    t::type(form, "8");
    EXPECT_EQ(box.Text(), longText + "8");
}

// The handler rewrites its own box: each rewrite's Change runs inside that write, on the
// text as the write left it, and the outer run goes on afterwards.
TEST_F(TextBoxTest, RewriteFromTheHandlerNests) {
    // The number of handler runs now in progress; the log writes one '>' for each outer run.
    int depth = 0;
    std::vector<std::string> log;
    box.Change = [&] {
        const std::string entered = box.Text();
        log.push_back(std::string(depth, '>') + entered);
        ++depth;
        // Ends the nesting: a text of one character is not rewritten, so "abc" goes to "ab", then
        // to "a", and stops.
        if (entered.size() > 1) {
            box.setText(entered.substr(0, entered.size() - 1));
        }
        // The depth was already raised for this run, hence the minus one. Every run reads "a"
        // here, because the innermost write is finished before any of them goes on.
        log.push_back(std::string(depth - 1, '>') + "end " + entered + " sees " + box.Text());
        --depth;
    };

    box.setText("abc");
    const std::vector<std::string> expected = {
        "abc", ">ab", ">>a", ">>end a sees a", ">end ab sees a", "end abc sees a",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(box.Text(), "a");
    EXPECT_EQ(t::shownText(box), "a");

    // Typing starts the same nesting.
    log.clear();
    // With the caret at the end the typed letter makes "ab", which the handler cuts back to "a" in
    // one nested run.
    t::key(form, forms::vbKeyEnd);
    t::type(form, "b");
    EXPECT_EQ(log, (std::vector<std::string>{"ab", ">a", ">end a sees a", "end ab sees a"}));
    EXPECT_EQ(box.Text(), "a");
    EXPECT_EQ(t::shownText(box), "a");
}

// IntervalTimer. Only the order of events is looked at, with wide margins.

using Clock = std::chrono::steady_clock;

// Measured on the steady clock, which an adjustment of the system time does not move.
long long msSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Counts the ticks of one timer. The handler holds this object's address, so it must stay where it
// was made while the timer can fire.
struct TimerCount {
    explicit TimerCount(forms::IntervalTimer& timer) {
        timer.Timer = [this] { ++ticks; };
    }
    int ticks = 0;
};

TEST(IntervalTimer, AnIntervalOfZeroNeverFires) {
    forms::IntervalTimer timer("Timer1", 0, true);
    TimerCount count(timer);
    // The timer counts as enabled although it cannot fire: an interval of 0 silences it without
    // changing Enabled.
    EXPECT_TRUE(timer.Enabled());
    t::pump(100);
    EXPECT_EQ(count.ticks, 0);

    // Also when a running timer is set to 0, and when it is armed again at 0.
    timer.setInterval(20);
    // Proves that this timer can fire at all, so the silence after going back to 0 means
    // something.
    ASSERT_TRUE(t::waitUntil([&] { return count.ticks > 0; }));
    timer.setInterval(0);
    const int before = count.ticks;
    timer.setEnabled(false);
    timer.setEnabled(true);
    t::pump(100);
    EXPECT_EQ(count.ticks, before);
    EXPECT_EQ(timer.Interval(), 0);
}

TEST(IntervalTimer, DisabledNeverFires) {
    forms::IntervalTimer timer("Timer1", 10);
    TimerCount count(timer);
    // With the third argument left out the timer starts disabled.
    EXPECT_FALSE(timer.Enabled());
    t::pump(100);
    EXPECT_EQ(count.ticks, 0);
}

TEST(IntervalTimer, FiresEveryIntervalWhileEnabled) {
    forms::IntervalTimer timer("Timer1", 20, true);
    TimerCount count(timer);
    EXPECT_TRUE(t::waitUntil([&] { return count.ticks >= 3; }));
    timer.setEnabled(false);
    const int stopped = count.ticks;
    // Five intervals long, so a timer that ignored the switch would have ticked again.
    t::pump(100);
    EXPECT_EQ(count.ticks, stopped);
}

// The faulty timer would fire 600 ms after the re-arm, the right one 1500 ms after it; the
// test asks only that it is later than 750 ms.
TEST(IntervalTimer, DisarmThenArmRestartsTheFullPeriod) {
    // Long enough that a slow machine does not blur the two cases: 900 ms are spent before the
    // timer is armed again, and 600 ms would be left of the first period.
    constexpr int kPeriod = 1500;
    forms::IntervalTimer timer("Timer1", kPeriod, true);
    TimerCount count(timer);
    t::pump(900);
    ASSERT_EQ(count.ticks, 0) << "the first period ended early";

    timer.setEnabled(false);
    timer.setEnabled(true);
    // Taken after the arming, so the measured time can come out slightly shorter than the period;
    // the limit of half a period leaves room for that.
    const auto rearmed = Clock::now();
    ASSERT_TRUE(t::waitUntil([&] { return count.ticks > 0; }, 10 * kPeriod));
    EXPECT_GE(msSince(rearmed), kPeriod / 2);
    EXPECT_EQ(count.ticks, 1);
}

TEST(IntervalTimer, FiresWhileAModalWindowIsOpen) {
    forms::IntervalTimer timer("Timer1", 20, true);
    TestForm modal("frmModal");
    int ticksWhileModal = 0;
    timer.Timer = [&] {
        // The order of the conditions matters: a tick counts only while the modal window is the
        // active one. The second such tick unloads it, which lets showModal return, and later
        // ticks no longer count.
        if (t::activeModalForm() == &modal && ++ticksWhileModal == 2) {
            modal.Unload();
        }
    };
    uitest::ModalAnswers rescue(3000);
    modal.showModal();
    EXPECT_EQ(ticksWhileModal, 2);
}

// Keys: the codes a window's KeyDown sees are the virtual-key codes of the physical keys.

struct KeyCase {
    // Gives each case its readable test name and its text in messages.
    const char* name;
    // The code and the shift state are both what is sent and what the handler must see.
    int keyCode;
    int shift;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

// Digits of the top row and of the keypad stand side by side because their codes must stay
// distinct, with and without Shift. Codes run on within a row: vbKey0 + 9 is the nine, vbKeyA + 25
// is Z.
const KeyCase kKeyCases[] = {
    {"One", forms::vbKey1, 0},
    {"Zero", forms::vbKey0, 0},
    {"Nine", forms::vbKey0 + 9, 0},
    {"ShiftOne", forms::vbKey1, forms::vbShiftMask},
    {"ShiftZero", forms::vbKey0, forms::vbShiftMask},
    {"CtrlOne", forms::vbKey1, forms::vbCtrlMask},
    {"AltZero", forms::vbKey0, forms::vbAltMask},
    {"KeypadOne", forms::vbKeyNumpad1, 0},
    {"KeypadZero", forms::vbKeyNumpad0, 0},
    {"ShiftKeypadOne", forms::vbKeyNumpad1, forms::vbShiftMask},
    {"LetterA", forms::vbKeyA, 0},
    {"ShiftLetterZ", forms::vbKeyA + 25, forms::vbShiftMask},
    {"Return", forms::vbKeyReturn, 0},
    {"Escape", forms::vbKeyEscape, 0},
    {"Tab", forms::vbKeyTab, 0},
    {"ShiftTab", forms::vbKeyTab, forms::vbShiftMask},
    {"Left", forms::vbKeyLeft, 0},
    {"Up", forms::vbKeyUp, 0},
    {"Right", forms::vbKeyRight, 0},
    {"Down", forms::vbKeyDown, 0},
    {"Backspace", forms::vbKeyBack, 0},
    {"Home", forms::vbKeyHome, 0},
    {"End", forms::vbKeyEnd, 0},
    {"Delete", forms::vbKeyDelete, 0},
};

// Shift, Ctrl and Alt go down before the key they modify, with key-downs of their own.
bool isModifierKey(int keyCode) {
    // 16, 17 and 18 are the virtual-key codes of Shift, Ctrl and Alt.
    return keyCode == 0 || (keyCode >= 16 && keyCode <= 18);
}

class KeyCodes : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyCodes, KeyDownSeesThePhysicalKeysCodeAndTheShiftState) {
    const KeyCase& c = GetParam();
    TestForm form;
    form.keyPreview = true;
    std::vector<std::pair<int, int>> seen;
    form.KeyDown = [&](int keyCode, int shift) {
        // Leaves the modifiers' own key-downs out, so that a case such as ShiftOne comes down to a
        // single entry.
        if (!isModifierKey(keyCode)) {
            seen.emplace_back(keyCode, shift);
        }
    };
    showAndWait(form);
    t::key(form, c.keyCode, c.shift);
    // Compares the whole list, so a key reported twice fails as well as one with a wrong code.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{c.keyCode, c.shift}}));
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyCodes, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyCodesOthers, NoOtherKeyLooksLikeADigit) {
    TestForm form;
    form.keyPreview = true;
    std::vector<int> seen;
    form.KeyDown = [&](int keyCode, int) { seen.push_back(keyCode); };
    showAndWait(form);
    // Neighbours that a wrong translation could mix up with the digits 0 and 1: space (32), Enter,
    // Escape, B, the keypad five and the two of the top row.
    for (int keyCode : {32, int(forms::vbKeyReturn), int(forms::vbKeyEscape), forms::vbKeyA + 1,
                        forms::vbKeyNumpad0 + 5, forms::vbKey0 + 2}) {
        t::key(form, keyCode);
    }
    for (int code : seen) {
        EXPECT_NE(code, forms::vbKey0);
        EXPECT_NE(code, forms::vbKey1);
    }
}

// Colours

TEST(Colour, DecodesBgrAndTheClassicSystemColours) {
    // The encoded value keeps red in its lowest byte, the expected one in its highest: 0x00123456
    // has red 56, green 34 and blue 12, which makes 0x563412. An unknown system index gives black.
    const std::pair<forms::Colour, std::uint32_t> cases[] = {
        {0x000000FF, 0xFF0000},
        {0x00000000, 0x000000},
        {0x0000FF00, 0x00FF00},
        {0x00FF0000, 0x0000FF},
        {0x00123456, 0x563412},
        {forms::systemColour(forms::kScrollBar), 0xC8C8C8},      // the neutral square
        {forms::systemColour(forms::kMenu), 0xF0F0F0},           // the header cells
        {forms::systemColour(forms::kActiveBorder), 0xB4B4B4},   // the main window
        {forms::systemColour(forms::kHighlightText), 0xFFFFFF},  // the counters
        {forms::systemColour(forms::kButtonFace), 0xF0F0F0},
        {forms::systemColour(forms::kButtonText), 0x000000},
        {forms::systemColour(40), 0x000000},  // no such system colour
    };
    for (const auto& [encoded, rgb] : cases) {
        EXPECT_EQ(forms::rgbOf(encoded), rgb) << std::hex << encoded;
    }
}

// Measures

TEST(Twips, ToPixelsRoundsToTheNearestHalfAwayFromZero) {
    // A pixel is 1440 / ppi twips: 15 at 96, 12 at 120, 10 at 144. So 7 twips at 96 are 0.47 of a
    // pixel and give 0, 8 are 0.53 and give 1. The exact halves are at 144: 15 twips are 1.5 and
    // give 2.
    const std::tuple<int, int, int> cases[] = {
        {0, 96, 0},      {7, 96, 0},      {8, 96, 1},      {15, 96, 1},      {2400, 96, 160},
        {2415, 96, 161}, {4575, 96, 305}, {6960, 96, 464}, {9360, 96, 624},  {6945, 96, 463},
        {255, 96, 17},   {-15, 96, -1},   {-7, 96, 0},     {-8, 96, -1},     {10, 144, 1},
        {15, 144, 2},    {5, 144, 1},     {4, 144, 0},     {1440, 120, 120},
    };
    for (const auto& [twips, ppi, pixels] : cases) {
        EXPECT_EQ(forms::toPixels(twips, ppi), pixels) << twips << " at " << ppi;
    }
}

TEST(Twips, APixelBackToTwipsIsWhereThatPixelStarts) {
    EXPECT_EQ(forms::toTwips(161, 96), 2415);
    EXPECT_EQ(forms::toTwips(162, 96), 2430);
    EXPECT_EQ(forms::toTwips(29, 96), 435);
    EXPECT_EQ(forms::toTwips(1, 144), 10);
    EXPECT_EQ(forms::toTwips(0, 96), 0);
    // Positions go both ways between pixels and twips, so a pixel must come back as itself; a slip
    // of one would shift reported mouse places.
    for (int pixels = 0; pixels < 700; ++pixels) {
        ASSERT_EQ(forms::toPixels(forms::toTwips(pixels, 96), 96), pixels);
    }
}

TEST(Twips, ControlsArePlacedInThePixelsOfTheirTwips) {
    TestForm form;
    // At 96 pixels to the inch this is 161, 24, 305 and 17 pixels. The second placement shows that
    // a later move is converted in the same way as the first.
    auto& label = form.add<forms::Label>("l", TwipRect{2415, 360, 4575, 255});
    EXPECT_EQ(t::placeOf(label), uitest::pixels(2415, 360, 4575, 255));
    label.setPlace(TwipRect{15, 30, 1215, 375});
    EXPECT_EQ(t::placeOf(label), uitest::pixels(15, 30, 1215, 375));
}

// Fonts

struct FontCase {
    forms::Font font;
    const char* standIn;  // the metric-compatible face that may stand in for it
};

TEST(Font, ShownInItsSizeWithTheClassicFaceOrAMetricCompatibleOne) {
    const FontCase cases[] = {
        {{"MS Sans Serif", 18, true}, "Liberation Sans"},
        {{"Times New Roman", 11.25}, "Liberation Serif"},
        {{"MS Sans Serif", 9.75}, "Liberation Sans"},
        {{"MS Sans Serif", 8.25}, "Liberation Sans"},
    };
    TestForm form;
    for (const FontCase& c : cases) {
        auto& label = form.add<forms::Label>("l", TwipRect{0, 0, 2000, 500},
                                             forms::LabelStyle{.font = c.font});
        label.setCaption("Цветогад");
        const forms::Font shown = t::shownFont(label);
        // Names the font in any failure below, since all cases run through the same lines.
        SCOPED_TRACE(c.font.face + " " + std::to_string(c.font.points));
        // The quarter points such as 8.25 and 11.25 must survive; a size rounded to whole points
        // would fail here.
        EXPECT_DOUBLE_EQ(shown.points, c.font.points);
        EXPECT_EQ(shown.bold, c.font.bold);
        if (shown.face != c.font.face) {
            EXPECT_EQ(shown.face, c.standIn);
        }
    }
}

TEST(Font, MeasuredTextGrowsWithItsLengthSizeAndWeight) {
    const forms::Font regular{"MS Sans Serif", 8.25};
    const forms::Font big{"MS Sans Serif", 18, true};
    EXPECT_EQ(forms::measureText(regular, "").width, 0);
    const int one = forms::measureText(regular, "ЧЁРНЫЙ").width;
    EXPECT_GT(one, 0);
    EXPECT_GT(forms::measureText(regular, "ЧЁРНЫЙ ЧЁРНЫЙ").width, one);
    // 18 points are about 2.18 times 8.25, and bold is wider still, so more than double is a sound
    // lower limit.
    EXPECT_GT(forms::measureText(big, "ЧЁРНЫЙ").width, 2 * one);
    EXPECT_GT(forms::measureText({"MS Sans Serif", 8.25, true}, "ЧЁРНЫЙ").width, one);
    // A line is somewhat taller than the size in points (20 twips to the point).
    const int height = forms::measureText(big, "ЧЁРНЫЙ").height;
    // 18 points are 360 twips, and the upper limit of eight fifths is 576.
    EXPECT_GE(height, 18 * 20);
    EXPECT_LE(height, 18 * 20 * 8 / 5);
}

// Menu items

class MenuItemTest : public ::testing::Test {
protected:
    TestForm form;
    // The items below are made from this menu and the menu from the form, so the three must be
    // declared in that order.
    forms::Menu& menu = form.addMenu("mode", "&Режим");
    forms::MenuItem& checked = menu.addItem("Future", "Будущее", true);
    forms::MenuItem& unchecked = menu.addItem("Now", "Настоящие", false);
};

TEST_F(MenuItemTest, ClickLeavesTheCheckMarkToTheProgram) {
    int clicks = 0;
    checked.Click = [&] { ++clicks; };
    unchecked.Click = [&] { ++clicks; };

    // Choosing either item only runs its handler: the checked one stays checked and the other does
    // not take the mark.
    t::choose(checked);
    t::choose(unchecked);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(checked.Checked());
    EXPECT_TRUE(t::shownChecked(checked));
    EXPECT_FALSE(unchecked.Checked());
    EXPECT_FALSE(t::shownChecked(unchecked));

    // The mark on the screen follows the program's own writes, with no event pumped in between.
    checked.setChecked(false);
    unchecked.setChecked(true);
    EXPECT_FALSE(t::shownChecked(checked));
    EXPECT_TRUE(t::shownChecked(unchecked));
    EXPECT_EQ(clicks, 2) << "setting Checked is no click";
    EXPECT_EQ(checked.Caption(), "Будущее");
    // The caption keeps its ampersand, which marks the letter for keyboard access.
    EXPECT_EQ(t::menuBarCaptions(form), (std::vector<std::string>{"&Режим"}));
}

TEST_F(MenuItemTest, ClickSeesTheCheckMarkAsItWasBefore) {
    // Starts as true, so the test also fails if the handler never runs.
    bool checkedInHandler = true;
    unchecked.Click = [&] { checkedInHandler = unchecked.Checked(); };
    t::choose(unchecked);
    EXPECT_FALSE(checkedInHandler);
}

// Shapes

TEST(Shape, PaintsItsFillInsideItsBorder) {
    TestForm form;
    auto& shape = form.add<forms::Shape>("squ", TwipRect{150, 150, 300, 300}, forms::kBlack);
    shape.setFillColor(forms::systemColour(forms::kScrollBar));
    // At 96 pixels to the inch the square starts at pixel 10 and is 20 pixels wide, so its centre
    // is at 20 and its last pixel at 29.
    const int left = px(150), top = px(150), side = px(300);

    forms::Image shot = t::grab(form);
    EXPECT_EQ(uitest::rgbAt(shot, left + side / 2, top + side / 2), 0xC8C8C8u);
    EXPECT_EQ(uitest::rgbAt(shot, left, top + side / 2), 0x000000u);
    // The last pixel inside the rectangle is black, so the border is drawn within the given size
    // and not around it.
    EXPECT_EQ(uitest::rgbAt(shot, left + side - 1, top + side - 1), 0x000000u);

    shape.setFillColor(forms::kRed);
    // A new fill is painted from the event loop, so the loop needs a moment before the window is
    // grabbed again.
    t::pump(20);
    shot = t::grab(form);
    EXPECT_EQ(uitest::rgbAt(shot, left + side / 2, top + side / 2), 0xFF0000u);

    // Without a fill the window's ground shows through.
    shape.setFillColor(std::nullopt);
    t::pump(20);
    shot = t::grab(form);
    EXPECT_EQ(uitest::rgbAt(shot, left + side / 2, top + side / 2),
              forms::rgbOf(form.style().backColor));
    EXPECT_EQ(uitest::rgbAt(shot, left, top + side / 2), 0x000000u);
}

// A modal window or a box paints the windows behind it first, so that they show the state
// they were left in (the square of a series' last guess) before it comes over them.
TEST(Painting, PaintShownLeavesTheShownWindowsNothingToPaint) {
    TestForm behind("frmBehind");
    auto& shape = behind.add<forms::Shape>("squ", TwipRect{150, 150, 300, 300}, forms::kBlack);
    showAndWait(behind);
    // Must hold first, or the pending paint found below could be left over from the showing.
    ASSERT_FALSE(t::paintPending(behind));

    shape.setFillColor(forms::kRed);
    EXPECT_TRUE(t::paintPending(behind)) << "a change waits for the loop to be painted";

    shape.setFillColor(forms::kBlack);
    // Paints at once, without the event loop: nothing is pumped between this call and the check.
    forms::Application::instance().paintShown();
    EXPECT_FALSE(t::paintPending(behind));
}

struct Opening {
    const char* name;
    // Opens the window `modal` or a box, which is then closed from its own loop.
    std::function<void(uitest::ModalAnswers&, TestForm& modal)> open;
    // Tells whether the new window or box is already there, asked while the window behind is
    // painting.
    std::function<bool(TestForm& modal)> isOpen;
};

void PrintTo(const Opening& c, std::ostream* out) {
    *out << c.name;
}

// Runs the same check for a modal window and for a message box, which come up by different routes.
class OpeningOverAChange : public ::testing::TestWithParam<Opening> {};

TEST_P(OpeningOverAChange, TheWindowBehindPaintsItBeforeTheNewOneIsThere) {
    TestForm behind("frmBehind");
    auto& box = behind.add<forms::PictureBox>("pic", TwipRect{150, 150, 900, 600}, forms::kRed);
    TestForm modal("frmModal");
    bool watching = false;
    // Stays unset until the change is painted, which keeps "never painted" apart from "painted
    // before the opening".
    std::optional<bool> paintedWhileOpen;
    box.Paint = [&](forms::Painter&) {
        // Only the first paint after the refresh is recorded; paints from the first showing or
        // from later uncovering do not count.
        if (watching) {
            watching = false;
            paintedWhileOpen = GetParam().isOpen(modal);
        }
    };
    showAndWait(behind);
    uitest::ModalAnswers answers;
    watching = true;
    // Asks for a repaint without running the loop, so the paint is still waiting when the opening
    // begins.
    box.refresh();
    GetParam().open(answers, modal);
    ASSERT_TRUE(paintedWhileOpen) << "the change was never painted";
    EXPECT_FALSE(*paintedWhileOpen);
}

const Opening kOpenings[] = {
    {"ModalWindow",
     [](uitest::ModalAnswers& answers, TestForm& modal) {
         // Registered before showModal, which returns only after the window has been unloaded.
         answers.when("frmModal", [](forms::Form* form) { form->Unload(); });
         modal.showModal();
     },
     [](TestForm& modal) { return modal.hasNative(); }},
    {"MessageBox",
     [](uitest::ModalAnswers& answers, TestForm&) {
         answers.when(uitest::kMessageBox, [](forms::Form*) { t::dismissMessageBox(); });
         forms::msgBox("Проба", forms::vbExclamation, "Проба");
     },
     [](TestForm&) { return t::openMessageBox().has_value(); }},
};

INSTANTIATE_TEST_SUITE_P(Painting, OpeningOverAChange, ::testing::ValuesIn(kOpenings),
                         [](const auto& info) { return std::string(info.param.name); });

// Windows: made and loaded at the first reference, modal until unloaded, destroyed then,
// made afresh at the next reference.

struct Lifecycle {
    // The counts live outside the window because they must outlast it: the last one rises in its
    // destructor.
    int created = 0;
    int loaded = 0;
    int destroyed = 0;
};

// Counts its making, loading and destruction in a Lifecycle, and the clicks on its two buttons in
// itself. Neither button is made the default or the cancel button here; a test that needs that
// sets it.
class CountedForm : public forms::Form {
public:
    explicit CountedForm(Lifecycle& life)
        : forms::Form("frmTest", "Проба", {3000, 1500}), life_(life) {
        ++life_.created;
        // The box comes first in the tab order and takes the focus, so keys reach the
        // buttons only through the window's own handling of Enter and Escape.
        txt = &add<forms::TextBox>("txt", TwipRect{120, 120, 1500, 285});
        cmdOK = &add<forms::CommandButton>("cmdOK", TwipRect{120, 600, 1215, 375}, "Принять");
        cmdCancel =
            &add<forms::CommandButton>("cmdCancel", TwipRect{1500, 600, 1215, 375}, "Отмена");
        cmdOK->Click = [this] {
            // Counted before Unload, which ends the modal showing.
            ++okClicks;
            Unload();
        };
        cmdCancel->Click = [this] {
            ++cancelClicks;
            Unload();
        };
    }
    ~CountedForm() override { ++life_.destroyed; }
    void Load() override { ++life_.loaded; }

    forms::TextBox* txt;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdCancel;
    int okClicks = 0;
    int cancelClicks = 0;

private:
    // A reference, so the Lifecycle has to outlive every window made with it.
    Lifecycle& life_;
};

class FormRefTest : public ::testing::Test {
protected:
    // Runs `act` inside the modal showing of frmTest, the window given as a CountedForm.
    void whenShown(std::function<void(CountedForm&)> act) {
        // The name matches the one CountedForm gives its base class, which is also what makes the
        // cast below valid.
        answers.when("frmTest", [act = std::move(act)](forms::Form* form) {
            act(*static_cast<CountedForm*>(form));
        });
    }

    // Declared before frmTest and so destroyed after it: a window still alive at the end of a test
    // writes its last count here.
    Lifecycle life;
    // Holds the way to make the window and not the window itself; the function runs again for the
    // first reference after each unload.
    forms::FormRef<CountedForm> frmTest{[this] { return std::make_unique<CountedForm>(life); }};
    uitest::ModalAnswers answers;
};

TEST_F(FormRefTest, MadeAndLoadedOnceAtTheFirstReference) {
    EXPECT_FALSE(frmTest.loaded());
    EXPECT_EQ(life.created, 0);
    CountedForm& first = frmTest();
    EXPECT_EQ(life.created, 1);
    EXPECT_EQ(life.loaded, 1);
    EXPECT_FALSE(t::shown(first)) << "a referenced window stays hidden";
    // The same address again: a second reference neither makes nor loads another window.
    EXPECT_EQ(&frmTest(), &first);
    EXPECT_EQ(life.loaded, 1);
}

TEST_F(FormRefTest, ShowModalReturnsAfterUnloadAndDestroys) {
    // Referenced before it is shown, so the test can check that showModal uses this very window.
    CountedForm* opened = &frmTest();
    bool shownModally = false;
    whenShown([&](CountedForm& form) {
        shownModally = t::shown(form) && &form == opened && t::traitsOf(form).modal;
        form.Unload();
    });
    frmTest.showModal();
    EXPECT_TRUE(shownModally);
    EXPECT_FALSE(frmTest.exists());
    EXPECT_EQ(life.destroyed, 1);
    EXPECT_EQ(life.loaded, 1) << "showing a loaded window does not load it again";

    // The next reference makes the window anew and loads it again.
    frmTest();
    EXPECT_EQ(life.created, 2);
    EXPECT_EQ(life.loaded, 2);
}

TEST_F(FormRefTest, ShowModalOfAnUnreferencedWindowLoadsItFirst) {
    // Starts at -1, so a handler that never ran is not mistaken for a window shown before loading.
    int loadedWhenShown = -1;
    whenShown([&](CountedForm& form) {
        loadedWhenShown = life.loaded;
        form.Unload();
    });
    frmTest.showModal();
    EXPECT_EQ(loadedWhenShown, 1);
    EXPECT_EQ(life.destroyed, 1);
}

TEST_F(FormRefTest, CloseBoxUnloadsAndDestroys) {
    whenShown([](CountedForm& form) { t::closeBox(form); });
    frmTest.showModal();
    EXPECT_FALSE(frmTest.loaded());
    EXPECT_EQ(life.destroyed, 1);
}

TEST_F(FormRefTest, UnloadOfAHiddenWindowDestroysIt) {
    frmTest();
    // The window was never shown, so no modal loop is there to end; it is destroyed by the unload
    // itself.
    frmTest.unload();
    EXPECT_EQ(life.destroyed, 1);
    EXPECT_FALSE(frmTest.exists());
    frmTest();
    EXPECT_EQ(life.created, 2);
}

TEST_F(FormRefTest, EscapeDoesNothingWithoutACancelButton) {
    bool stillOpen = false;
    bool focusInTheBox = false;
    whenShown([&](CountedForm& form) {
        // Were a button focused instead, the key could be handled by that button, and the test
        // would say nothing about the window.
        focusInTheBox = form.txt->hasFocus();
        t::key(form, forms::vbKeyEscape);
        // Gives a close that was only queued the time to happen before the window is looked at.
        t::pump(20);
        stillOpen = t::shown(form) && t::activeModalForm() == &form;
        form.Unload();
    });
    frmTest.showModal();
    EXPECT_TRUE(focusInTheBox);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(life.destroyed, 1);
}

TEST_F(FormRefTest, EscapePressesTheCancelButtonAndEnterTheDefaultButton) {
    int cancels = -1, oks = -1;
    whenShown([&](CountedForm& form) {
        form.setCancelButton(*form.cmdCancel);
        t::key(form, forms::vbKeyEscape);
        // The key has already unloaded the window, but the object lives until showModal returns,
        // so its counters can still be read inside the handler.
        cancels = form.cancelClicks;
        oks = form.okClicks;
    });
    frmTest.showModal();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(oks, 0);

    // This showing makes a new window with counters at zero and no cancel button, so the clicks of
    // the first do not carry over.
    whenShown([&](CountedForm& form) {
        form.setDefaultButton(*form.cmdOK);
        t::key(form, forms::vbKeyReturn);
        oks = form.okClicks;
        cancels = form.cancelClicks;
    });
    frmTest.showModal();
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(life.destroyed, 2);
}

// The standard boxes

TEST(Dialogs, MessageBoxHasAWarningIconAndOneOkButtonInRussian) {
    uitest::ModalAnswers answers;
    std::optional<t::MessageBox> seen;
    answers.when(uitest::kMessageBox, [&](forms::Form*) {
        // Copied before the box is dismissed, since afterwards there is nothing left to read.
        seen = t::openMessageBox();
        t::dismissMessageBox();
    });
    forms::msgBox("Определите количество попыток", forms::vbExclamation, "Выбирете режим");
    // Fatal, because the lines below look into the optional.
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->text, "Определите количество попыток");
    EXPECT_EQ(seen->title, "Выбирете режим");
    EXPECT_TRUE(seen->warningIcon);
    // Russian desktops write the one button in Latin or in Cyrillic letters.
    EXPECT_THAT(seen->buttons,
                ::testing::AnyOf(std::vector<std::string>{"OK"}, std::vector<std::string>{"ОК"}));
    EXPECT_FALSE(t::openMessageBox());
}

struct Answer {
    const char* name;
    // What the player does in the open box; each way must end by closing it, or inputBox would not
    // return.
    std::function<void(forms::Form&)> act;
    // A cancelled box gives the empty string whatever was typed, and so does OK with nothing
    // typed, so a caller cannot tell the two apart.
    const char* expected;
};

void PrintTo(const Answer& c, std::ostream* out) {
    *out << c.name;
}

// The three ways of cancelling type a name first, to show that it is dropped. The typed names
// cover Cyrillic letters as well as Latin ones with a space.
const Answer kAnswers[] = {
    {"Enter",
     [](forms::Form& box) {
         t::type(box, "Вася");
         t::key(box, forms::vbKeyReturn);
     },
     "Вася"},
    {"OkButton",
     [](forms::Form& box) {
         t::type(box, "Vasya Pupkin");
         t::click(*uitest::controlNamed<forms::CommandButton>(box, "cmdOK"));
     },
     "Vasya Pupkin"},
    {"OkWithNothingTyped", [](forms::Form& box) { t::key(box, forms::vbKeyReturn); }, ""},
    {"Escape",
     [](forms::Form& box) {
         t::type(box, "Vasya");
         t::key(box, forms::vbKeyEscape);
     },
     ""},
    {"CancelButton",
     [](forms::Form& box) {
         t::type(box, "Vasya");
         t::click(*uitest::controlNamed<forms::CommandButton>(box, "cmdCancel"));
     },
     ""},
    {"CloseBox",
     [](forms::Form& box) {
         t::type(box, "Vasya");
         t::closeBox(box);
     },
     ""},
};

class InputBoxAnswer : public ::testing::TestWithParam<Answer> {};

TEST_P(InputBoxAnswer, GivesTheTypedTextOrNothingWhenCancelled) {
    uitest::ModalAnswers answers;
    std::string title;
    std::vector<std::string> buttons;
    answers.when("InputBox", [&](forms::Form* box) {
        title = box->Caption();
        // The captions are read before the answer is acted out, as that closes the box.
        for (const char* name : {"cmdOK", "cmdCancel"}) {
            buttons.push_back(
                t::shownText(*uitest::controlNamed<forms::CommandButton>(*box, name)));
        }
        GetParam().act(*box);
    });
    // Blocks until the handler above has closed the box, so the title and the button captions are
    // filled in by the next lines.
    EXPECT_EQ(forms::inputBox("Ваше имя?", "Чемпион"), GetParam().expected);
    EXPECT_EQ(title, "Чемпион");
    EXPECT_EQ(buttons, (std::vector<std::string>{"OK", "Отмена"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, InputBoxAnswer, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
