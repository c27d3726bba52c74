// The main window: its state after start-up, the keys, presses and clicks that are guesses,
// the menus, the display timer, resizing and closing.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "aboutwindow.h"
#include "forms/application.h"
#include "forms/colour.h"
#include "forms/keys.h"
#include "forms/testing.h"
#include "layoutrules.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "program.h"
#include "scratchdirectory.h"
#include "setupdialog.h"

namespace {

namespace t = forms::testing;
using forms::TwipPoint;

// Drives the main window with made-up keys, presses, clicks and menu choices, then checks what its
// labels, square and menus show. Every test gets a fixture with a Program and a scratch directory
// of its own, so counters start at zero. Most input tests hand an action to guessed(), which
// compares the counters before and after it and works out which colour was named. Tests that use
// the mouse at points of the main window call showWindow() first and pastDoubleClick() after their
// clicks, while key and menu tests mostly run without showing it. Tests of modal windows register
// an answer before opening the window, because the opening call blocks.
constexpr forms::Colour kRed = forms::kRed;
constexpr forms::Colour kBlack = forms::kBlack;
// The square's colour while no guess is on show; tests compare with it to tell whether a display
// period has ended.
constexpr forms::Colour kNeutral = forms::systemColour(forms::kScrollBar);

// Nothing stands for an action that was not counted at all, not for a wrong guess.
enum class Named { Nothing, Red, Black };

// Used in failure messages only; Nothing takes the default branch.
const char* nameOf(Named named) {
    switch (named) {
        case Named::Red:
            return "red";
        case Named::Black:
            return "black";
        default:
            return "nothing";
    }
}

// Holds one Program per test. GoogleTest builds a new fixture object for each test, so no guess or
// mode carries over through it.
class MainWindowTest : public ::testing::Test {
protected:
    // The returned reference is dropped, as only the access matters: tests that never call
    // program.start() still expect the window in its start-up state.
    void SetUp() override { frmMain(); }

    MainWindow& frmMain() { return program.frmMain(); }
    // The count comes from the label's caption, not from the series object, so a label that was
    // not updated fails the test too. atoi gives 0 for text that is no number.
    int total() { return std::atoi(frmMain().lAll->Caption().c_str()); }
    int correct() { return std::atoi(frmMain().lTrue->Caption().c_str()); }

    // What one action guessed, read off the window: the total tells whether a guess was
    // counted, and the colour shown with the correct count tells which colour it named.
    Named guessed(const std::function<void()>& action) {
        // Both counts have to be read before the action runs, because it overwrites the labels
        // they come from.
        const int totalBefore = total();
        const int correctBefore = correct();
        action();
        // An unchanged total means that no guess was counted, and then the correct count must not
        // have moved either.
        if (total() == totalBefore) {
            EXPECT_EQ(correct(), correctBefore);
            return Named::Nothing;
        }
        // This does not stop the helper: after two guesses in one action the failure is recorded
        // and the colour is still worked out from the last state.
        EXPECT_EQ(total(), totalBefore + 1) << "one action, one guess";
        const auto shown = frmMain().squ->FillColor();
        EXPECT_TRUE(shown == kRed || shown == kBlack);
        // The window shows the drawn colour, not the one guessed, so the guess follows from hit
        // and colour together. Red shown with a hit means red was named, and black shown with a
        // miss means red as well, since true == true and false == false. A hit on black or a miss
        // on red gives black.
        const bool hit = correct() == correctBefore + 1;
        const bool redShown = shown == kRed;
        return hit == redShown ? Named::Red : Named::Black;
    }

    // ASSERT_TRUE can only stand in a function that returns void, which is why this helper hands
    // nothing back. A failed wait leaves the helper, not the test that called it.
    void showWindow() {
        program.start();
        ASSERT_TRUE(t::waitUntil([&] { return t::shown(frmMain()); }));
        // Runs the event loop a little longer once the window counts as shown, before the test
        // sends input or takes a picture.
        t::pump(20);
    }

    // Lets the toolkit's double-click time pass, so that the next press is a press of its own.
    static void pastDoubleClick() { t::pump(t::doubleClickInterval() + 50); }

    // The middle of a control, in the window's client area.
    static TwipPoint middleOf(const forms::Control& control) {
        // place() is in twips, the unit that the mouse helpers take, unlike t::placeOf(), which
        // gives pixels. Halves round down: a width of 4575 adds 2287.
        const forms::TwipRect place = control.place();
        return {place.left + place.width / 2, place.top + place.height / 2};
    }

    // Must stay declared before program: members are destroyed in reverse order, so the directory
    // outlives the Program whose options refer to it.
    champions::testing::ScratchDirectory dir;
    // The lambda keeps a pointer to the fixture and reads the path when it is called, not when the
    // options are built.
    Program program{ProgramOptions{[this] { return dir.path().string(); }}};
};

// The window is never shown here, so the checks cover the state before program.start().
TEST_F(MainWindowTest, StateRightAfterStartUp) {
    MainWindow& w = frmMain();
    EXPECT_EQ(w.name(), "frmMain");
    EXPECT_EQ(w.Caption(), "Цветогад");
    EXPECT_EQ(w.lAll->Caption(), "0");
    EXPECT_EQ(w.lTrue->Caption(), "0");
    EXPECT_EQ(w.lProc->Caption(), "0");
    EXPECT_EQ(w.squ->FillColor(), kNeutral);
    EXPECT_TRUE(w.Future->Checked());
    EXPECT_FALSE(w.Now->Checked());
    // Checked() is the item's own property and shownChecked() what the toolkit displays; testing
    // both catches a mark that was set in one place only.
    EXPECT_TRUE(t::shownChecked(*w.Future));
    EXPECT_FALSE(t::shownChecked(*w.Now));
    // sost() is false in Future mode and true in present mode.
    EXPECT_FALSE(w.series.sost());
    EXPECT_EQ(program.mod.limit, 0);
    EXPECT_TRUE(program.mod.viewOnly);
    EXPECT_FALSE(w.Timer1.Enabled());
    EXPECT_EQ(w.Timer1.Interval(), 3000);

    // The settings dialog exists from start-up on, hidden, "Неограниченное" selected.
    ASSERT_TRUE(program.frmSetup.loaded());
    // Taken only after loaded() was asserted, so the test looks at the dialog that start-up left
    // and not at one made by this access.
    SetupDialog& setup = program.frmSetup();
    EXPECT_FALSE(t::shown(setup));
    EXPECT_TRUE(setup.op0->Value());
    EXPECT_TRUE(t::shownChecked(*setup.op0));
    for (auto* other : {setup.op20, setup.op50, setup.op100, setup.op200, setup.op500}) {
        EXPECT_FALSE(other->Value()) << other->name();
    }
    // The text 3 goes with the Timer1 interval of 3000 checked above.
    EXPECT_EQ(setup.txtTime->Text(), "3");
    EXPECT_EQ(t::shownText(*setup.txtTime), "3");
}

TEST_F(MainWindowTest, ShownCentredWithTheClientAreaOfTheLayout) {
    showWindow();
    MainWindow& w = frmMain();
    const int ppi = t::pixelsPerInch();
    const t::PixelRect client = t::clientOnScreen(w);
    // A twip is 1/1440 inch, so at 96 pixels per inch the client area is 9360 / 15 = 624 pixels
    // wide and 6945 / 15 = 463 high.
    EXPECT_EQ(client.width, forms::toPixels(9360, ppi));
    EXPECT_EQ(client.height, forms::toPixels(6945, ppi));
    // The whole window, frame and menu bar included, sits in the middle of the screen.
    const t::PixelRect frame = t::frameOnScreen(w);
    const t::PixelRect screen = t::screenArea();
    // One pixel of slack, because each half is rounded down: a frame 801 wide has its middle at
    // 400.
    EXPECT_LE(std::abs((frame.left + frame.width / 2) - (screen.left + screen.width / 2)), 1);
    EXPECT_LE(std::abs((frame.top + frame.height / 2) - (screen.top + screen.height / 2)), 1);
    const t::WindowTraits traits = t::traitsOf(w);
    EXPECT_TRUE(traits.minButton);
    EXPECT_TRUE(traits.closeButton);
    EXPECT_FALSE(traits.maxButton);
    EXPECT_TRUE(traits.resizable);
    EXPECT_TRUE(traits.ownTaskbarEntry);
}

TEST_F(MainWindowTest, SquareIsNeutralWithABlackOutline) {
    showWindow();
    const forms::Image shot = t::grab(frmMain());
    const int ppi = t::pixelsPerInch();
    // At 96 pixels per inch these give left 160, top 24 and a side of 305 pixels.
    const int left = forms::toPixels(2400, ppi), top = forms::toPixels(360, ppi);
    const int side = forms::toPixels(4575, ppi);
    // Drops the top byte of the pixel, so that only the three colour bytes are compared.
    const auto rgb = [&](int x, int y) { return shot.at(x, y) & 0xFFFFFF; };
    EXPECT_EQ(rgb(left + side / 2, top + side / 2), 0xC8C8C8u);
    // The outline is drawn within the square's extent: the first column is black, and so is the
    // last row, which is at top + side - 1 because top + side is already outside.
    EXPECT_EQ(rgb(left, top + side / 2), 0x000000u);
    EXPECT_EQ(rgb(left + side / 2, top + side - 1), 0x000000u);
    // Around it, the window's own background: the active border colour.
    EXPECT_EQ(rgb(left - 3, top - 3), 0xB4B4B4u);
}

// What the player sees of the layout: the outline and the coloured square cover one square,
// the outline over it; the colour words stand left and right of the square on its middle
// line; below the square, three rows in the order total, correct, percentage, each caption
// left of its counter and the counters in one column; nothing else overlaps, everything lies
// inside the window and every text shows whole.
TEST_F(MainWindowTest, LayoutKeepsTheSquareTheWordsAndTheCountersApart) {
    MainWindow& w = frmMain();
    const t::PixelRect square = t::placeOf(*w.squ);
    EXPECT_EQ(t::placeOf(*w.Shape1), square);
    EXPECT_EQ(square.width, square.height);
    // Asked in both directions, since the two cover the same place and only their stacking order
    // tells them apart.
    EXPECT_TRUE(t::liesOver(*w.Shape1, *w.squ));
    EXPECT_FALSE(t::liesOver(*w.squ, *w.Shape1));

    const t::PixelRect red = t::placeOf(*w.lRed), black = t::placeOf(*w.lBlack);
    // Touching is allowed: right() is the first pixel past the word, so equality means no shared
    // pixel.
    EXPECT_LE(uitest::right(red), square.left);
    EXPECT_GE(black.left, uitest::right(square));
    for (const t::PixelRect& word : {red, black}) {
        EXPECT_GE(uitest::middleY(square), word.top);
        EXPECT_LT(uitest::middleY(square), uitest::bottom(word));
    }
    EXPECT_EQ(t::shownText(*w.lRed), "КРАСНЫЙ");
    EXPECT_EQ(t::shownText(*w.lBlack), "ЧЁРНЫЙ");

    // The order of the rows matters, as the loop below compares each counter with the one before
    // it.
    const std::pair<forms::Label*, forms::Label*> rows[] = {
        {w.Label1, w.lAll}, {w.Label2, w.lTrue}, {w.Label3, w.lProc}};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto [caption, counter] = rows[i];
        // The local named right is a rectangle; the helper function of the same name is reached
        // only by writing uitest::right.
        const t::PixelRect left = t::placeOf(*caption), right = t::placeOf(*counter);
        EXPECT_TRUE(uitest::sameLine(left, right)) << counter->name();
        EXPECT_LE(uitest::right(left), right.left) << counter->name();
        EXPECT_GE(left.top, uitest::bottom(square)) << counter->name();
        // All counters are measured against lAll, which makes them one column; in the first row
        // lAll is compared with itself.
        EXPECT_EQ(right.left, t::placeOf(*w.lAll).left) << counter->name();
        EXPECT_EQ(right.width, t::placeOf(*w.lAll).width) << counter->name();
        // The first row has none above it, and i - 1 would wrap round for an unsigned zero.
        if (i > 0) {
            EXPECT_GE(right.top, uitest::bottom(t::placeOf(*rows[i - 1].second)))
                << counter->name();
        }
    }

    const t::PixelRect client = t::clientOnScreen(w);
    // Shape1 is left out because it covers squ on purpose and would fail the overlap check.
    const std::vector<forms::Control*> apart = {w.squ,    w.lRed, w.lBlack, w.Label1, w.Label2,
                                                w.Label3, w.lAll, w.lTrue,  w.lProc};
    for (forms::Control* a : apart) {
        EXPECT_TRUE(uitest::inside(t::placeOf(*a), client.width, client.height)) << a->name();
        // The cast gives null for squ, which is no label, so only labels have their text measured.
        if (auto* label = dynamic_cast<forms::Label*>(a)) {
            EXPECT_TRUE(uitest::textFits(*label)) << a->name();
        }
        for (forms::Control* b : apart) {
            // Compares pointers, so a control is not tested against itself, which would always
            // overlap.
            if (a != b) {
                EXPECT_FALSE(uitest::overlap(t::placeOf(*a), t::placeOf(*b)))
                    << a->name() << " and " << b->name();
            }
        }
    }
}

// Keys

struct KeyCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters and
    // digits.
    const char* name;
    int keyCode;
    // The modifier mask sent with the key; 0 means no modifier.
    int shift;
    Named expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyCase. Failures then print the name and not the raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

// Modifiers do not change what a digit key names, while the keypad digits have key codes of their
// own and name nothing.
const KeyCase kKeys[] = {
    {"One", forms::vbKey1, 0, Named::Red},
    {"ShiftOne", forms::vbKey1, forms::vbShiftMask, Named::Red},
    {"CtrlOne", forms::vbKey1, forms::vbCtrlMask, Named::Red},
    {"AltOne", forms::vbKey1, forms::vbAltMask, Named::Red},
    {"Zero", forms::vbKey0, 0, Named::Black},
    {"ShiftZero", forms::vbKey0, forms::vbShiftMask, Named::Black},
    {"KeypadOne", forms::vbKeyNumpad1, 0, Named::Nothing},
    {"KeypadZero", forms::vbKeyNumpad0, 0, Named::Nothing},
    {"Two", forms::vbKey0 + 2, 0, Named::Nothing},
    {"LetterR", forms::vbKeyA + ('R' - 'A'), 0, Named::Nothing},
    {"Space", 32, 0, Named::Nothing},
    {"Enter", forms::vbKeyReturn, 0, Named::Nothing},
};

class MainWindowKeys : public MainWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MainWindowKeys, MapByThePhysicalKey) {
    const KeyCase& c = GetParam();
    // The second press falls in the display period, where Future mode takes it too.
    for (int press = 0; press < 2; ++press) {
        // guessed() looks for a change in the total, so it works the same on the second press,
        // when the square may still show a colour.
        const Named named = guessed([&] { t::key(frmMain(), c.keyCode, c.shift); });
        EXPECT_EQ(named, c.expected) << "press " << press << ": " << nameOf(named);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, MainWindowKeys, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// Sends repeats + 1 key-downs and a single key-up, with only the first key-down not marked as a
// repeat. With repeats 4 the window gets five key-downs.
void holdKey(forms::Form& window, int keyCode, int repeats) {
    for (int i = 0; i <= repeats; ++i) {
        t::keyDown(window, keyCode, 0, /*autoRepeat=*/i > 0);
    }
    t::keyUp(window, keyCode);
}

TEST_F(MainWindowTest, EveryAutoRepeatedKeyDownIsAGuessInFutureMode) {
    // Five key-downs bring the total to 5, and the three of the next call bring it to 8.
    holdKey(frmMain(), forms::vbKey1, 4);
    EXPECT_EQ(frmMain().lAll->Caption(), "5");
    holdKey(frmMain(), forms::vbKey0, 2);
    EXPECT_EQ(frmMain().lAll->Caption(), "8");
}

TEST_F(MainWindowTest, HeldKeyInPresentModeCountsOnceUntilTheDisplayEnds) {
    // The mode has to change before the key goes down: the first of the five key-downs then counts
    // and starts the display period, and the four repeats fall into it.
    t::choose(*frmMain().Now);
    holdKey(frmMain(), forms::vbKey1, 4);
    EXPECT_EQ(frmMain().lAll->Caption(), "1");
}

// A display time of 0 never ends the period: each guess ends the showing before it counts.
TEST_F(MainWindowTest, WithNoDisplayTimeEveryKeyDownInPresentModeCounts) {
    frmMain().Timer1.setInterval(0);
    t::choose(*frmMain().Now);
    holdKey(frmMain(), forms::vbKey1, 4);
    EXPECT_EQ(frmMain().lAll->Caption(), "5");
    EXPECT_NE(frmMain().squ->FillColor(), kNeutral);
    // With an interval of 0 the timer stays enabled though it never fires, so Enabled() alone does
    // not promise that the period will end.
    EXPECT_TRUE(frmMain().Timer1.Enabled());
}

// Mouse

struct PressCase {
    const char* name;
    // In twips, all multiples of 15, which is one pixel at 96 per inch. 2415 and 2430 are thus
    // pixels 161 and 162, neighbours on either side of the bound.
    TwipPoint at;  // in the client area
    int button;
    Named expected;
};

void PrintTo(const PressCase& c, std::ostream* out) {
    *out << c.name;
}

// The bounds are strict: x 2415 and 6960, y 420 and 4965 are outside; 4950 lies below the
// square's lower edge at 4935 and still counts.
const PressCase kPresses[] = {
    {"LeftBound", {2415, 2250}, forms::vbLeftButton, Named::Nothing},
    {"JustInsideLeft", {2430, 2250}, forms::vbLeftButton, Named::Red},
    {"RightBound", {6960, 2250}, forms::vbLeftButton, Named::Nothing},
    {"JustInsideRight", {6945, 2250}, forms::vbLeftButton, Named::Red},
    {"TopBound", {4500, 420}, forms::vbLeftButton, Named::Nothing},
    {"JustInsideTop", {4500, 435}, forms::vbLeftButton, Named::Red},
    {"BelowTheSquaresEdge", {2430, 4950}, forms::vbLeftButton, Named::Red},
    {"BottomBound", {4500, 4965}, forms::vbLeftButton, Named::Nothing},
    {"RightButton", {4500, 2250}, forms::vbRightButton, Named::Black},
    {"RightButtonOnTheBound", {2415, 2250}, forms::vbRightButton, Named::Nothing},
    {"MiddleButton", {4500, 2250}, forms::vbMiddleButton, Named::Nothing},
    {"OutsideTheSquare", {450, 6000}, forms::vbLeftButton, Named::Nothing},
};

class MainWindowPresses : public MainWindowTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(MainWindowPresses, GuessOnlyInsideTheStrictBounds) {
    const PressCase& c = GetParam();
    showWindow();
    for (int press = 0; press < 2; ++press) {
        const Named named = guessed([&] {
            t::mouseDown(frmMain(), c.button, c.at);
            t::mouseUp(frmMain(), c.button, c.at);
            // Waits inside the action, so guessed() reads the counters only after pending events
            // have been handled.
            pastDoubleClick();  // no double click out of two presses
        });
        EXPECT_EQ(named, c.expected) << "press " << press << ": " << nameOf(named);
    }
}

INSTANTIATE_TEST_SUITE_P(Presses, MainWindowPresses, ::testing::ValuesIn(kPresses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, PressOnTheSquarePassesThroughTheShapes) {
    showWindow();
    const TwipPoint centre = middleOf(*frmMain().squ);
    for (auto [button, expected] :
         {std::pair{forms::vbLeftButton, Named::Red}, std::pair{forms::vbRightButton, Named::Black},
          std::pair{forms::vbLeftButton, Named::Red}}) {
        const Named named = guessed([&, button = button] {
            t::click(frmMain(), centre, button);
            pastDoubleClick();
        });
        EXPECT_EQ(named, expected) << nameOf(named);
    }
}

// The second press of a double click is no press of its own: one guess a double click.
TEST_F(MainWindowTest, ADoubleClickIsOneGuess) {
    showWindow();
    MainWindow& w = frmMain();
    for (const TwipPoint at : {middleOf(*w.squ), middleOf(*w.lRed), middleOf(*w.lBlack)}) {
        // Read anew for each point, as the total keeps growing through the loop.
        const int before = total();
        t::doubleClick(w, at);
        pastDoubleClick();
        EXPECT_EQ(total(), before + 1) << "at " << at.x << ", " << at.y;
    }
    const int before = total();
    t::doubleClick(w, middleOf(*w.squ), forms::vbRightButton);
    pastDoubleClick();
    EXPECT_EQ(total(), before + 1) << "right button";
}

TEST_F(MainWindowTest, ClicksOnTheColourWordsAreGuessesWhereverTheyFall) {
    showWindow();
    MainWindow& w = frmMain();
    const int ppi = t::pixelsPerInch();
    // Two rounds, two words and three points make twelve guesses; from the second on, a colour may
    // still be showing.
    for (int round = 0; round < 2; ++round) {
        for (auto [word, expected] :
             {std::pair{w.lRed, Named::Red}, std::pair{w.lBlack, Named::Black}}) {
            // The word's own extent, as it sized itself to its text.
            const t::PixelRect shown = t::placeOf(*word);
            // placeOf() gives pixels and click() takes twips, so every point is converted.
            const auto twips = [&](int pixels) { return forms::toTwips(pixels, ppi); };
            for (const TwipPoint at : {TwipPoint{twips(shown.left + shown.width / 2),
                                                 twips(shown.top + shown.height / 2)},
                                       TwipPoint{twips(shown.left + 1), twips(shown.top + 1)},
                                       TwipPoint{twips(shown.left + shown.width - 2),
                                                 twips(shown.top + shown.height - 2)}}) {
                const Named named = guessed([&] {
                    t::click(w, at);
                    pastDoubleClick();
                });
                EXPECT_EQ(named, expected) << word->name() << " " << nameOf(named);
            }
        }
    }
}

TEST_F(MainWindowTest, CountersAreNoGuesses) {
    showWindow();
    MainWindow& w = frmMain();
    for (forms::Label* label : {w.lAll, w.lTrue, w.lProc, w.Label1, w.Label2, w.Label3}) {
        EXPECT_EQ(guessed([&] {
                      t::click(w, middleOf(*label));
                      pastDoubleClick();
                  }),
                  Named::Nothing)
            << label->name();
    }
}

// Present mode reveals the colour drawn beforehand.
TEST_F(MainWindowTest, PresentModeGuessRevealsTheColourDrawnBefore) {
    MainWindow& w = frmMain();
    t::choose(*w.Now);
    // Read before the key press, because the guess must reveal this colour and not one drawn
    // afterwards.
    const std::int16_t cvet = w.series.cvet();
    t::key(w, forms::vbKey1);
    EXPECT_EQ(w.squ->FillColor(), cvet == 0 ? kRed : kBlack);
    // Key 1 names red, so the guess is correct only if cvet is 0; the draw is not fixed, and the
    // test accepts either outcome.
    EXPECT_EQ(w.lTrue->Caption(), cvet == 0 ? "1" : "0");
    EXPECT_EQ(w.lAll->Caption(), "1");
    EXPECT_TRUE(w.Timer1.Enabled());

    // While the colour shows, guesses are ignored; when the period ends, the next counts.
    t::key(w, forms::vbKey0);
    EXPECT_EQ(w.lAll->Caption(), "1");
    // Shortens the period already running, so that the wait does not last the usual 3000.
    w.Timer1.setInterval(30);
    ASSERT_TRUE(t::waitUntil([&] { return !w.Timer1.Enabled(); }));
    EXPECT_EQ(w.squ->FillColor(), kNeutral);
    // The period has ended and the next guess has not been made, so this is the colour that guess
    // will reveal.
    const std::int16_t next = w.series.cvet();
    t::key(w, forms::vbKey0);
    EXPECT_EQ(w.lAll->Caption(), "2");
    EXPECT_EQ(w.squ->FillColor(), next == 0 ? kRed : kBlack);
}

// Menus

TEST_F(MainWindowTest, MenusCarryTheirCaptions) {
    MainWindow& w = frmMain();
    // The ampersand marks the access key and is part of the caption compared.
    const std::pair<forms::MenuItem*, const char*> items[] = {
        {w.New, "&Сначала"},       {w.Chemp, "Чемпионы"}, {w.Exit, "Вы&ход"},
        {w.setup, "&Настройки"},   {w.Future, "Будущее"}, {w.Now, "Настоящие"},
        {w.About, "&О программе"}, {w.Help, "Помощь"},
    };
    for (const auto& [item, caption] : items) {
        EXPECT_EQ(item->Caption(), caption);
    }
    EXPECT_EQ(t::menuBarCaptions(w), (std::vector<std::string>{"&Файл", "&Опции", "&?"}));
}

// The letter after a caption's "&", in lower case (Latin and Cyrillic), or empty.
std::string accessKey(const std::string& caption) {
    const std::size_t amp = caption.find('&');
    if (amp == std::string::npos || amp + 1 >= caption.size()) {
        return {};
    }
    std::string key = caption.substr(amp + 1, (caption[amp + 1] & 0x80) ? 2 : 1);
    if (key.size() == 1) {
        key[0] = char(std::tolower(static_cast<unsigned char>(key[0])));
    } else if (key == "\xD0\x81") {  // Ё
        key = "\xD1\x91";
    } else if (key[0] == '\xD0' && key[1] >= '\x90' && key[1] <= '\x9F') {  // А to П
        key[1] = char(key[1] + 0x20);
    } else if (key[0] == '\xD0' && key[1] >= '\xA0' && key[1] <= '\xAF') {  // Р to Я
        key = std::string("\xD1") + char(key[1] - 0x20);
    }
    return key;
}

// Where the game's files lie out of the player's reach, a page's, «Файл» gives copies of them
// and takes them back, before «Выход»; a desktop's «Файл» has the design's items alone.
TEST_F(MainWindowTest, FileMenuCarriesThePlayersFilesOnlyWhereTheyAreOutOfReach) {
    MainWindow& w = frmMain();
#ifdef __EMSCRIPTEN__
    ASSERT_NE(w.Download, nullptr);
    ASSERT_NE(w.Upload, nullptr);
    EXPECT_EQ(w.Download->Caption(), "С&качать файлы");
    EXPECT_EQ(w.Upload->Caption(), "&Загрузить файлы…");
    const std::vector<forms::MenuItem*> file = {w.New,      w.Chemp,  w.Diary,
                                                w.Download, w.Upload, w.Exit};
#else
    EXPECT_EQ(w.Download, nullptr);
    EXPECT_EQ(w.Upload, nullptr);
    const std::vector<forms::MenuItem*> file = {w.New, w.Chemp, w.Diary, w.Exit};
#endif
    std::set<std::string> keys;
    for (const forms::MenuItem* item : file) {
        const std::string key = accessKey(item->Caption());
        if (!key.empty()) {
            EXPECT_TRUE(keys.insert(key).second) << item->Caption() << " shares its access key";
        }
    }
}

TEST_F(MainWindowTest, NewDuringADisplayPeriodEndsItAtOnce) {
    MainWindow& w = frmMain();
    t::key(w, forms::vbKey1);
    t::key(w, forms::vbKey0);
    // Without these two checks, the ones after New could pass on a window that had nothing to
    // reset.
    ASSERT_TRUE(w.Timer1.Enabled());
    ASSERT_NE(w.squ->FillColor(), kNeutral);

    t::choose(*w.New);
    EXPECT_EQ(w.squ->FillColor(), kNeutral);
    EXPECT_FALSE(w.Timer1.Enabled());
    EXPECT_EQ(w.lAll->Caption(), "0");
    EXPECT_EQ(w.lTrue->Caption(), "0");
    EXPECT_EQ(w.lProc->Caption(), "0");
    EXPECT_TRUE(program.mod.viewOnly);
}

TEST_F(MainWindowTest, ModeItemsMoveTheCheckMark) {
    MainWindow& w = frmMain();
    // One guess first, so the counters and the square hold something that a mode change could
    // wrongly clear.
    t::key(w, forms::vbKey1);
    const auto square = w.squ->FillColor();
    // Kept as text because its value depends on whether the guess was a hit.
    const std::string proc = w.lProc->Caption();

    t::choose(*w.Future);  // already in force
    EXPECT_TRUE(t::shownChecked(*w.Future));
    EXPECT_FALSE(t::shownChecked(*w.Now));
    EXPECT_FALSE(w.series.sost());

    t::choose(*w.Now);
    EXPECT_TRUE(w.series.sost());
    EXPECT_TRUE(w.Now->Checked());
    EXPECT_FALSE(w.Future->Checked());
    t::choose(*w.Now);  // already in force: nothing changes, not even the mark
    EXPECT_TRUE(w.Now->Checked());
    EXPECT_TRUE(t::shownChecked(*w.Now));
    EXPECT_FALSE(t::shownChecked(*w.Future));
    EXPECT_TRUE(w.series.sost());

    t::choose(*w.Future);
    EXPECT_FALSE(w.series.sost());
    EXPECT_TRUE(w.Future->Checked());
    EXPECT_FALSE(w.Now->Checked());
    EXPECT_TRUE(t::shownChecked(*w.Future));
    EXPECT_FALSE(t::shownChecked(*w.Now));

    // A mode change starts no series and leaves the square and the counters alone.
    EXPECT_EQ(w.lAll->Caption(), "1");
    EXPECT_EQ(w.lProc->Caption(), proc);
    EXPECT_EQ(w.squ->FillColor(), square);
    EXPECT_TRUE(w.Timer1.Enabled());
}

TEST_F(MainWindowTest, SetupOpensTheHiddenDialogModallyAsStartUpLeftIt) {
    uitest::ModalAnswers answers;
    // The address is taken before the dialog opens, to prove that the menu shows this very object
    // and does not create a second one.
    SetupDialog* hidden = &program.frmSetup();
    // All start false, so the checks below also fail if the answer never runs.
    bool sameDialog = false, op0 = false, visible = false, modal = false;
    // Has to be registered before the menu item is chosen, since that call returns only when the
    // dialog has closed.
    answers.when("frmSetup", [&](forms::Form* window) {
        // The cast relies on the name given to when(): the answer is for the window called
        // frmSetup.
        auto& dialog = static_cast<SetupDialog&>(*window);
        sameDialog = &dialog == hidden;
        op0 = dialog.op0->Value();
        visible = t::shown(dialog);
        modal = t::traitsOf(dialog).modal;
        // Closes the dialog from inside its own event loop; without it the menu choice below would
        // not return.
        t::click(*dialog.cmdCancel);
    });
    t::choose(*frmMain().setup);
    EXPECT_TRUE(sameDialog);
    EXPECT_TRUE(op0);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(modal);
    // Cancel unloads the dialog and does not merely hide it again.
    EXPECT_FALSE(program.frmSetup.loaded());
}

TEST_F(MainWindowTest, DisplayEndsWhileTheSettingsDialogIsOpen) {
    MainWindow& w = frmMain();
    // Armed until the dialog is open, however slowly this test runs; shortened there.
    w.Timer1.setInterval(60000);
    t::key(w, forms::vbKey1);
    ASSERT_NE(w.squ->FillColor(), kNeutral);
    uitest::ModalAnswers answers;
    bool endedWhileOpen = false;
    answers.when("frmSetup", [&](forms::Form* window) {
        w.Timer1.setInterval(30);
        // The outcome is stored and checked after the dialog has closed, so Cancel is clicked even
        // if the wait times out.
        endedWhileOpen = t::waitUntil([&] { return w.squ->FillColor() == kNeutral; }, 3000);
        t::click(*static_cast<SetupDialog&>(*window).cmdCancel);
    });
    program.frmSetup.showModal();
    EXPECT_TRUE(endedWhileOpen);
    EXPECT_FALSE(w.Timer1.Enabled());
}

// Resizing and closing

TEST_F(MainWindowTest, ResizingMovesNoControlAndKeepsTheMouseRegion) {
    showWindow();
    MainWindow& w = frmMain();
    const forms::Control* controls[] = {w.squ,  w.Shape1, w.lAll,   w.lTrue,  w.lProc,
                                        w.lRed, w.lBlack, w.Label1, w.Label2, w.Label3};
    std::vector<t::PixelRect> before;
    for (const forms::Control* control : controls) {
        before.push_back(t::placeOf(*control));
    }
    for (const auto& [width, height] : {std::pair{900, 700}, {300, 200}, {700, 560}}) {
        t::resize(w, width, height);
        t::pump(20);
        for (std::size_t i = 0; i < std::size(controls); ++i) {
            EXPECT_EQ(t::placeOf(*controls[i]), before[i]) << controls[i]->name();
        }
    }
    for (const auto& [at, expected] :
         {std::pair{TwipPoint{2415, 2250}, Named::Nothing}, {TwipPoint{2430, 2250}, Named::Red}}) {
        EXPECT_EQ(guessed([&, at = at] {
                      t::click(w, at);
                      pastDoubleClick();
                  }),
                  expected);
    }
}

TEST_F(MainWindowTest, ClosingUnloadsTheHiddenSettingsDialog) {
    showWindow();
    // Makes sure there is a hidden dialog to unload, or the check after closing would prove
    // nothing.
    ASSERT_TRUE(program.frmSetup.loaded());
    t::closeBox(frmMain());
    EXPECT_FALSE(program.frmSetup.loaded());
    EXPECT_FALSE(t::shown(frmMain()));
    EXPECT_TRUE(forms::Application::instance().ending());
}

TEST_F(MainWindowTest, ExitClosesTheWindowAndTheSettingsDialog) {
    showWindow();
    // The menu item must have the same effect on both windows as the close box in the test above.
    t::choose(*frmMain().Exit);
    EXPECT_FALSE(t::shown(frmMain()));
    EXPECT_FALSE(program.frmSetup.loaded());
}

// When the session ends, the toolkit closes every window in one go: the open modal one
// and the main window, which takes the other windows with it while the modal showing is
// still on the stack. (The sanitized build catches any use of a destroyed window.)
TEST_F(MainWindowTest, EndingTheSessionDuringAModalWindowEndsEveryWindowCleanly) {
    showWindow();
    uitest::ModalAnswers answers;
    // Runs while the modal loop of frmAbout is active, which puts the closing of all windows
    // inside that showing. The window passed in is ignored, as the call is meant for every window.
    answers.when("frmAbout", [](forms::Form*) { t::closeEveryWindow(); });
    // Returns only once the modal showing has unwound, so the checks below see the state after
    // everything has closed.
    t::choose(*frmMain().About);
    EXPECT_FALSE(program.frmAbout.loaded());
    EXPECT_FALSE(program.frmSetup.loaded());
    EXPECT_FALSE(t::shown(frmMain()));
}

}  // namespace
