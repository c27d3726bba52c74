// The settings dialog: the seconds rule on what is typed under both decimal separators,
// the spin arrows, accept, cancel, Escape and the close box, its layout and tab order, and
// its life from start-up to the next opening.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "forms/keys.h"
#include "forms/testing.h"
#include "layoutrules.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "program.h"
#include "scratchdirectory.h"
#include "screenshot.h"
#include "setupdialog.h"

namespace {

namespace t = forms::testing;
using forms::TwipPoint;

// Each test gets its own Program over its own scratch directory. Most tests hand open() a function
// that works the dialog from inside its modal loop and must close it, then check the main window
// and the limit after open() has returned.
class SetupDialogTest : public ::testing::Test {
protected:
    // This first call brings up the main window and leaves a hidden settings dialog with op0
    // selected, which the tests of the first opening count on. A dialog made after unload() has no
    // option selected.
    void SetUp() override { frmMain(); }

    MainWindow& frmMain() { return program.frmMain(); }

    // The dialog made afresh under the given decimal separator.
    SetupDialog& dialogUnder(const char* separator) {
        // The format has to be set before the dialog is made, because the seconds are written into
        // the box as it loads: with a period of 2500 the box reads "2.5" under a point but "2"
        // under a comma.
        frmMain().series.setFormat({separator});
        // The old dialog is gone after this, so no reference or control pointer taken from it may
        // be used again.
        program.frmSetup.unload();
        return program.frmSetup();
    }

    // Shows the dialog modally as the menu does and runs `act` inside it.
    void open(const std::function<void(SetupDialog&)>& act) {
        // The answer is queued before the menu is chosen, since choosing it returns only once the
        // dialog has closed. For the same reason `act` may capture the test's locals by reference.
        // A failed ASSERT inside `act` leaves only that function; the dialog then stays open until
        // ModalAnswers reports it and closes it after about 5 seconds.
        answers.when("frmSetup",
                     [act](forms::Form* window) { act(static_cast<SetupDialog&>(*window)); });
        t::choose(*frmMain().setup);
    }

    // Puts a series under way, so that a test can tell a new series (lAll back at "0") from one
    // left alone (lAll still "2").
    void guessTwice() {
        t::key(frmMain(), forms::vbKey1);
        t::key(frmMain(), forms::vbKey0);
        ASSERT_EQ(frmMain().lAll->Caption(), "2");
    }

    // The order of these members matters: the program asks for the directory's path through
    // `this`, so the directory is made first and destroyed last, and the pending answers are
    // dropped before the program goes.
    champions::testing::ScratchDirectory dir;
    Program program{ProgramOptions{[this] { return dir.path().string(); }}};
    uitest::ModalAnswers answers;
};

// Selects the whole text of the focused box, as Home and Shift+End do.
void selectAll(forms::Form& form) {
    t::key(form, forms::vbKeyHome);
    t::key(form, forms::vbKeyEnd, forms::vbShiftMask);
}

// The keys go to the control that holds the focus, so the seconds box must have it. The first
// character replaces the selection, and the rest follow one at a time, with the seconds rule
// running between them.
void typeOver(forms::Form& form, const std::string& text) {
    selectAll(form);
    t::type(form, text);
}

// The seconds rule

struct RuleCase {
    std::string text;
    std::string expected;
};

// 401 digits, far above the largest double (about 1.8e308), so the reading of the number
// overflows; the rule must still give 64, or 0 with a minus in front.
std::string hugeNumber() {
    return "1" + std::string(400, '0');
}

// What any text becomes under either separator.
std::vector<RuleCase> commonCases() {
    // The number at the start of the text is read as far as it goes, held within 0 to 64 and
    // written back: "12abc" gives 12, "1e3" is 1000 and so 64, "-3" gives 0, and a text with no
    // number gives 0. "0.00001" keeps its value even under a comma, because its written form
    // "1E-05" holds no separator.
    return {
        {"", "0"},     {"abc", "0"},         {"12abc", "12"},
        {"-3", "0"},   {"65", "64"},         {"1000", "64"},
        {"64", "64"},  {"0", "0"},           {"1.", "1"},
        {"7", "7"},    {"  9", "9"},         {"&H10", "0"},
        {"1 2", "1"},  {hugeNumber(), "64"}, {"-" + hugeNumber(), "0"},
        {"-0.5", "0"}, {"64.5", "64"},       {"1e3", "64"},
        {"03", "3"},   {"0.00001", "1E-05"}, {"сорок", "0"},
    };
}

// One decimal separator with the texts that come out differently under it; the name becomes part
// of the test's name.
struct SeparatorCase {
    const char* name;
    const char* separator;
    std::vector<RuleCase> ownCases;
};

// A number is read with a point but written with the separator, and what was written is read
// again. So "63.9x" rests at "63.9" under a point, while under a comma it becomes "63,9" and then
// "63". Under a point "1,5" stops at the comma and gives "1".
const SeparatorCase kSeparators[] = {
    // Under a comma no fraction can stay: "1.5" becomes "1,5", which reads as 1.
    {"Comma", ",", {{"1.5", "1"}, {"2,5", "2"}, {"63.9x", "63"}, {"0.5", "0"}}},
    {"Point", ".", {{"2.5", "2.5"}, {"1,5", "1"}, {"63.9x", "63.9"}, {"0.25", "0.25"}}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. Without it the parameter would be printed as raw bytes.
void PrintTo(const SeparatorCase& c, std::ostream* out) {
    *out << c.name;
}

// Ways a whole text reaches the box: written by the program, or pasted over the whole text
// as the player would.
struct Way {
    const char* name;
    // Replaces the whole text of the seconds box; the box is expected to hold the ruled text as
    // soon as this returns.
    std::function<void(SetupDialog&, const std::string&)> put;
};

const Way kWays[] = {
    {"Write", [](SetupDialog& dialog, const std::string& text) { dialog.txtTime->setText(text); }},
    {"Paste",
     [](SetupDialog& dialog, const std::string& text) {
         // The paste lands in the focused control, over whatever is selected there; without the
         // selection the new text would be added to the old.
         selectAll(dialog);
         t::paste(dialog, text);
     }},
};

void PrintTo(const Way& way, std::ostream* out) {
    *out << way.name;
}

// Both separators are combined with both ways, which makes four tests, each running the whole list
// of texts in a single opening of the dialog.
class SecondsRule : public SetupDialogTest,
                    public ::testing::WithParamInterface<std::tuple<SeparatorCase, Way>> {};

TEST_P(SecondsRule, TextComesToRestAsANumberFrom0To64) {
    const auto& [separator, way] = GetParam();
    dialogUnder(separator.separator);
    std::vector<RuleCase> cases = commonCases();
    cases.insert(cases.end(), separator.ownCases.begin(), separator.ownCases.end());
    // A structured binding cannot be captured by its plain name before C++20, hence the
    // init-capture for `way`.
    open([&, &way = way](SetupDialog& dialog) {
        // Pasting goes by the focus, so the cases mean nothing unless the dialog opens with the
        // seconds box focused.
        ASSERT_TRUE(dialog.txtTime->hasFocus());
        for (const RuleCase& c : cases) {
            // Starting each case from "5", which no case expects, keeps a result left by the case
            // before from passing for the new one; several neighbouring cases expect the same
            // "64".
            way.put(dialog, "5");
            ASSERT_EQ(dialog.txtTime->Text(), "5");
            way.put(dialog, c.text);
            // The message shows only the first 20 characters, because two of the texts run to more
            // than 400.
            EXPECT_EQ(dialog.txtTime->Text(), c.expected) << "«" << c.text.substr(0, 20) << "»";
            // The text on display is compared as well as the property, so a rule that corrects one
            // without the other is caught.
            EXPECT_EQ(t::shownText(*dialog.txtTime), c.expected)
                << "«" << c.text.substr(0, 20) << "»";
        }
        t::click(*dialog.cmdCancel);
    });
}

INSTANTIATE_TEST_SUITE_P(Texts, SecondsRule,
                         ::testing::Combine(::testing::ValuesIn(kSeparators),
                                            ::testing::ValuesIn(kWays)),
                         [](const auto& info) {
                             // Joins the two names, giving for example "CommaPaste"; GoogleTest
                             // needs these to be unique and made of letters, digits or
                             // underscores.
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

// Typing key by key: the rule runs on each key, so the box never holds what the rule would
// not leave alone.
struct TypingCase {
    const char* name;
    std::function<void(forms::Form&)> keys;
    const char* expectedUnderComma;
    const char* expectedUnderPoint;
};

// The box is rewritten between keys, so where the caret is left counts. "2.5" typed in order gives
// "2", then "2." back to "2", then "25", with the caret still behind the 2. "-3" gives "0" and
// then "03", which is rewritten as "3".
const TypingCase kTyping[] = {
    {"Emptied",
     [](forms::Form& form) {
         selectAll(form);
         t::key(form, forms::vbKeyBack);
     },
     "0", "0"},
    {"Letters", [](forms::Form& form) { typeOver(form, "abc"); }, "0", "0"},
    {"CyrillicLetters", [](forms::Form& form) { typeOver(form, "пять"); }, "0", "0"},
    {"DigitsThenLetters", [](forms::Form& form) { typeOver(form, "12abc"); }, "12", "12"},
    {"AboveTheTop", [](forms::Form& form) { typeOver(form, "65"); }, "64", "64"},
    {"FarAboveTheTop", [](forms::Form& form) { typeOver(form, "1000"); }, "64", "64"},
    {"TheTop", [](forms::Form& form) { typeOver(form, "64"); }, "64", "64"},
    {"Zero", [](forms::Form& form) { typeOver(form, "0"); }, "0", "0"},
    // The point typed last vanishes at once, so it cannot be typed after the "2".
    {"PointAtTheEnd", [](forms::Form& form) { typeOver(form, "1."); }, "1", "1"},
    {"PointAfterADigitThenMore", [](forms::Form& form) { typeOver(form, "2.5"); }, "25", "25"},
    // A fraction is entered by putting the point between the digits.
    {"PointBetweenDigits",
     [](forms::Form& form) {
         // With "25" in the box and the caret moved one step left, the point makes "2.5" in one
         // key. Under a point that stays; under a comma it becomes "2,5" and so "2".
         typeOver(form, "25");
         t::key(form, forms::vbKeyLeft);
         t::type(form, ".");
     },
     "2", "2.5"},
    // The minus alone holds no number and becomes "0" before the digit arrives.
    {"MinusThenDigit", [](forms::Form& form) { typeOver(form, "-3"); }, "3", "3"},
    {"DeleteAfterTheFirstDigit",
     [](forms::Form& form) {
         typeOver(form, "42");
         t::key(form, forms::vbKeyHome);
         t::key(form, forms::vbKeyDelete);
     },
     "2", "2"},
};

void PrintTo(const TypingCase& c, std::ostream* out) {
    *out << c.name;
}

// Takes only the typing case as its parameter; both separators are run inside the one test.
class SecondsRuleTyping : public SetupDialogTest,
                          public ::testing::WithParamInterface<TypingCase> {};

TEST_P(SecondsRuleTyping, EachKeyPassesTheRule) {
    const TypingCase& c = GetParam();
    for (const auto& [separator, expected] :
         {std::pair{",", c.expectedUnderComma}, std::pair{".", c.expectedUnderPoint}}) {
        // A new dialog for each separator starts again from the main window's period, so nothing
        // typed in the first round is carried into the second.
        dialogUnder(separator);
        open([&, separator = separator, &expected = expected](SetupDialog& dialog) {
            // The 3 seconds come from the main window's period of 3000 ms, and show that the box
            // was filled before any key is sent.
            ASSERT_EQ(dialog.txtTime->Text(), "3");
            c.keys(dialog);
            EXPECT_EQ(dialog.txtTime->Text(), expected) << "separator " << separator;
            EXPECT_EQ(t::shownText(*dialog.txtTime), expected) << "separator " << separator;
            t::click(*dialog.cmdCancel);
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, SecondsRuleTyping, ::testing::ValuesIn(kTyping),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupDialogTest, LoadShowsTheDisplayTimeInSeconds) {
    // The period in milliseconds divided by 1000 and passed through the seconds rule: 250 is 0.25,
    // which stays under a point, but under a comma is written "0,25" and read as 0.
    for (auto [interval, comma, point] :
         {std::tuple{3000, "3", "3"}, std::tuple{2500, "2", "2.5"}, std::tuple{64000, "64", "64"},
          std::tuple{0, "0", "0"}, std::tuple{250, "0", "0.25"}}) {
        // The period is set before the dialogs are made, because the box takes it on loading.
        frmMain().Timer1.setInterval(interval);
        EXPECT_EQ(dialogUnder(",").txtTime->Text(), comma) << interval;
        EXPECT_EQ(dialogUnder(".").txtTime->Text(), point) << interval;
        // This is still the dialog made under the point on the line before, hence the comparison
        // with `point`.
        EXPECT_EQ(t::shownText(*program.frmSetup().txtTime), point) << interval;
    }
}

// The spin arrows step whole seconds within 0 to 64. They lie over the right end of the
// box; the up arrow fills their upper half, the down arrow the lower.
TEST_F(SetupDialogTest, ArrowsStepTheSecondsByOneWithin0To64) {
    // A point is needed here, since under a comma the starting value "2.5" could not stand in the
    // box.
    dialogUnder(".");
    const forms::TwipRect arrows = program.frmSetup().UpDown1->place();
    // A quarter and three quarters of the way down are the middles of the two halves, well away
    // from the line between the arrows.
    const TwipPoint up{arrows.left + arrows.width / 2, arrows.top + arrows.height / 4};
    const TwipPoint down{arrows.left + arrows.width / 2, arrows.top + arrows.height * 3 / 4};
    struct Step {
        const char* from;
        TwipPoint at;
        const char* to;
    };
    // At the ends of the range the value stays put: 64 up is 64 and 0 down is 0. From a fraction
    // an arrow goes to the next whole number on its side, so 2.5 becomes 3 or 2, not 3.5 or 1.5.
    const Step steps[] = {
        {"3", up, "4"},   {"3", down, "2"}, {"63", up, "64"}, {"64", up, "64"},   {"1", down, "0"},
        {"0", down, "0"}, {"0", up, "1"},   {"2.5", up, "3"}, {"2.5", down, "2"},
    };
    open([&](SetupDialog& dialog) {
        for (const Step& step : steps) {
            dialog.txtTime->setText(step.from);
            ASSERT_EQ(dialog.txtTime->Text(), step.from);
            t::click(dialog, step.at);
            t::pump(400);  // no double click out of two clicks
            EXPECT_EQ(dialog.txtTime->Text(), step.to)
                << step.from << (step.at == up ? " up" : " down");
        }
        t::click(*dialog.cmdCancel);
    });
}

// Accept

TEST_F(SetupDialogTest, FirstOpeningAcceptedAtOnceStartsANewSeries) {
    // The two guesses make the return of the counter to "0" visible at the end of the test.
    guessTwice();
    bool op0 = false;
    std::string shown;
    // The dialog that already exists since start-up. Only its address is compared, and only while
    // the dialog is open; accepting destroys it, so the pointer must not be followed afterwards.
    SetupDialog* hidden = &program.frmSetup();
    bool sameDialog = false;
    open([&](SetupDialog& dialog) {
        sameDialog = &dialog == hidden;
        op0 = dialog.op0->Value() && t::shownChecked(*dialog.op0);
        shown = t::shownText(*dialog.txtTime);
        t::click(*dialog.cmdOK);
    });
    EXPECT_TRUE(sameDialog);
    EXPECT_TRUE(op0);
    EXPECT_EQ(shown, "3");
    EXPECT_EQ(frmMain().Timer1.Interval(), 3000);
    EXPECT_EQ(program.mod.limit, 0);
    EXPECT_EQ(frmMain().lAll->Caption(), "0");
    EXPECT_EQ(frmMain().lTrue->Caption(), "0");
    // The new series waits for the player: accepting must not leave the display timer running.
    EXPECT_FALSE(frmMain().Timer1.Enabled());
    EXPECT_FALSE(program.frmSetup.exists());
}

struct AcceptCase {
    const char* name;
    // A pointer to a member, so the table can name an option before any dialog exists; the test
    // applies it to the dialog that is open.
    forms::OptionButton* SetupDialog::*option;
    std::int16_t limit;
};

const AcceptCase kAccepts[] = {
    {"Unlimited", &SetupDialog::op0, 0},      {"Twenty", &SetupDialog::op20, 20},
    {"Fifty", &SetupDialog::op50, 50},        {"Hundred", &SetupDialog::op100, 100},
    {"TwoHundred", &SetupDialog::op200, 200}, {"FiveHundred", &SetupDialog::op500, 500},
};

void PrintTo(const AcceptCase& c, std::ostream* out) {
    *out << c.name;
}

class SetupDialogAccept : public SetupDialogTest,
                          public ::testing::WithParamInterface<AcceptCase> {};

TEST_P(SetupDialogAccept, SetsTheLimitAndStartsANewSeries) {
    const AcceptCase& c = GetParam();
    // A limit other than 0 to begin with, so that the Unlimited case has to write its 0 and cannot
    // pass on the starting value.
    program.mod.limit = 20;
    program.frmSetup.unload();  // a later opening: no option selected
    guessTwice();
    open([&](SetupDialog& dialog) {
        t::click(*(dialog.*c.option));
        EXPECT_TRUE((dialog.*c.option)->Value());
        t::click(*dialog.cmdOK);
    });
    EXPECT_EQ(program.mod.limit, c.limit);
    EXPECT_EQ(frmMain().lAll->Caption(), "0");
    EXPECT_FALSE(program.frmSetup.exists());
}

INSTANTIATE_TEST_SUITE_P(Options, SetupDialogAccept, ::testing::ValuesIn(kAccepts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupDialogTest, FiftyAcceptedThenTheNextOpeningShowsNoOption) {
    open([](SetupDialog& dialog) {
        // Typing straight away relies on the dialog opening with the focus in the seconds box.
        typeOver(dialog, "7");
        t::click(*dialog.op50);
        t::click(*dialog.cmdOK);
    });
    EXPECT_EQ(program.mod.limit, 50);
    EXPECT_EQ(frmMain().Timer1.Interval(), 7000);

    std::vector<bool> selected;
    std::string shown;
    open([&](SetupDialog& dialog) {
        for (auto* option :
             {dialog.op0, dialog.op20, dialog.op50, dialog.op100, dialog.op200, dialog.op500}) {
            // An option counts as selected if either its value or its mark on screen says so; the
            // test wants neither for all six.
            selected.push_back(option->Value() || t::shownChecked(*option));
        }
        shown = t::shownText(*dialog.txtTime);
        t::click(*dialog.cmdCancel);
    });
    EXPECT_EQ(selected, std::vector<bool>(6, false));
    // The dialog of the first opening was destroyed, so the "7" has come back from the main
    // window's period of 7000 ms.
    EXPECT_EQ(shown, "7");
    EXPECT_EQ(program.mod.limit, 50);
}

TEST_F(SetupDialogTest, AcceptSetsThePeriodInWholeMilliseconds) {
    // Thousandths of a second must survive the conversion: 10.125 gives 10125. The 0 and 64 cases
    // are the two ends of the range.
    const std::pair<const char*, int> cases[] = {
        {"2.5", 2500}, {"64", 64000}, {"0", 0}, {"0.25", 250}, {"1", 1000}, {"10.125", 10125},
    };
    for (const auto& [text, interval] : cases) {
        dialogUnder(".");
        open([&, text = text](SetupDialog& dialog) {
            dialog.txtTime->setText(text);
            ASSERT_EQ(dialog.txtTime->Text(), text);
            // The dialog was made afresh and has no option selected; without this click Accept
            // would put up its message box and leave the dialog open.
            t::click(*dialog.op0);
            t::click(*dialog.cmdOK);
        });
        EXPECT_EQ(frmMain().Timer1.Interval(), interval) << text;
    }
}

TEST_F(SetupDialogTest, AcceptWithNoOptionAsksForOneAndKeepsTheTypedTime) {
    program.frmSetup.unload();  // a later opening: no option selected
    guessTwice();
    program.mod.limit = 100;

    std::optional<t::MessageBox> box;
    bool stillOpen = false;
    int intervalWhileOpen = 0;
    open([&](SetupDialog& dialog) {
        typeOver(dialog, "12");
        // Queued from within the dialog's own answer and before the click, because the click
        // returns only after the box is dismissed. The dialog's answer is still running then, so
        // the next level's poll in ModalAnswers finds the box.
        answers.when(uitest::kMessageBox, [&](forms::Form*) {
            box = t::openMessageBox();
            t::dismissMessageBox();
        });
        t::click(*dialog.cmdOK);
        // Looked at once the box is gone: the dialog must be on screen and hold the input again.
        stillOpen = t::shown(dialog) && t::activeModalForm() == &dialog;
        intervalWhileOpen = frmMain().Timer1.Interval();
        t::click(*dialog.cmdCancel);
    });
    // Stops the test here if no box came up, since the lines below read its contents.
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Определите количество попыток");
    EXPECT_EQ(box->title, "Выбирете режим");
    EXPECT_TRUE(box->warningIcon);
    EXPECT_EQ(box->buttons.size(), 1u);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(intervalWhileOpen, 12000) << "the time is set before the options are looked at";
    // Cancel afterwards keeps that time; the limit and the series are as they were.
    EXPECT_EQ(frmMain().Timer1.Interval(), 12000);
    EXPECT_EQ(program.mod.limit, 100);
    EXPECT_EQ(frmMain().lAll->Caption(), "2");
}

TEST_F(SetupDialogTest, EnterPressesAccept) {
    open([](SetupDialog& dialog) {
        t::click(*dialog.op20);
        // Clicking the option moved the focus there; Enter is to be tried from the seconds box, as
        // after typing a time.
        dialog.txtTime->setFocus();
        t::key(dialog, forms::vbKeyReturn);
    });
    EXPECT_EQ(program.mod.limit, 20);
    EXPECT_FALSE(program.frmSetup.exists());
}

// Cancel, Escape and the close box

struct CloseWay {
    const char* name;
    std::function<void(SetupDialog&)> close;
};

const CloseWay kCloseWays[] = {
    {"CancelButton", [](SetupDialog& dialog) { t::click(*dialog.cmdCancel); }},
    {"Escape", [](SetupDialog& dialog) { t::key(dialog, forms::vbKeyEscape); }},
    {"CloseBox", [](SetupDialog& dialog) { t::closeBox(dialog); }},
};

void PrintTo(const CloseWay& way, std::ostream* out) {
    *out << way.name;
}

class SetupDialogClose : public SetupDialogTest, public ::testing::WithParamInterface<CloseWay> {};

TEST_P(SetupDialogClose, ChangesNothingAndDestroysTheDialog) {
    guessTwice();
    const CloseWay& way = GetParam();
    open([&way](SetupDialog& dialog) {
        // Both settings are changed first, so there is something to discard: the period must stay
        // at 3000 rather than become 10000, and the limit at 0 rather than 50.
        typeOver(dialog, "10");
        t::click(*dialog.op50);
        // The closing key is then pressed from the text box, which must let Escape through to the
        // dialog.
        dialog.txtTime->setFocus();
        way.close(dialog);
    });
    EXPECT_EQ(frmMain().Timer1.Interval(), 3000);
    EXPECT_EQ(program.mod.limit, 0);
    EXPECT_EQ(frmMain().lAll->Caption(), "2") << "the series goes on";
    EXPECT_FALSE(program.frmSetup.exists());
}

INSTANTIATE_TEST_SUITE_P(Ways, SetupDialogClose, ::testing::ValuesIn(kCloseWays),
                         [](const auto& info) { return std::string(info.param.name); });

// Layout

TEST_F(SetupDialogTest, WindowIsAFixedDialogWithItsOwnTaskBarEntry) {
    SetupDialog& dialog = program.frmSetup();
    EXPECT_EQ(dialog.name(), "frmSetup");
    EXPECT_EQ(dialog.Caption(), "Настройки");
    const t::PixelRect client = t::clientOnScreen(dialog);
    // Twips are 1440 to the inch, so at 96 pixels per inch 15 make a pixel and the client area is
    // 328 by 171 pixels.
    EXPECT_EQ(client.width, uitest::px(4920));
    EXPECT_EQ(client.height, uitest::px(2565));
    const t::WindowTraits traits = t::traitsOf(dialog);
    EXPECT_FALSE(traits.resizable);
    EXPECT_TRUE(traits.ownTaskbarEntry);
    EXPECT_TRUE(traits.closeButton);
    EXPECT_FALSE(traits.minButton);
    EXPECT_FALSE(traits.maxButton);
}

TEST_F(SetupDialogTest, OpensCentredOnTheScreen) {
    open([](SetupDialog& dialog) {
        const t::PixelRect frame = t::frameOnScreen(dialog);
        const t::PixelRect screen = t::screenArea();
        // One pixel of slack, because the halves of odd widths and heights are cut off by the
        // integer division.
        EXPECT_LE(std::abs((frame.left + frame.width / 2) - (screen.left + screen.width / 2)), 1);
        EXPECT_LE(std::abs((frame.top + frame.height / 2) - (screen.top + screen.height / 2)), 1);
        t::click(*dialog.cmdCancel);
    });
}

// What the player sees of the layout: the options inside their frame, in a first row from 20
// to 500 and "Неограниченное" alone below it; the label on the line of the box it names, left
// of it; the two buttons side by side below the rest; nothing overlapping but the arrows over
// the right end of the box; every control inside the window and every text whole.
TEST_F(SetupDialogTest, LayoutKeepsTheControlsApartInsideTheWindowAndTheirTextsWhole) {
    SetupDialog& dialog = program.frmSetup();
    const t::PixelRect frame = t::placeOf(*dialog.Frame1);
    const std::vector<forms::OptionButton*> firstRow = {dialog.op20, dialog.op50, dialog.op100,
                                                        dialog.op200, dialog.op500};
    for (forms::OptionButton* option :
         {dialog.op20, dialog.op50, dialog.op100, dialog.op200, dialog.op500, dialog.op0}) {
        // An option's place is measured within its container, so the check against the frame's
        // width and height holds only if the frame is that container.
        EXPECT_EQ(&option->container(), dialog.Frame1) << option->name();
        EXPECT_TRUE(uitest::inside(t::placeOf(*option), frame.width, frame.height))
            << option->name();
        // Room for the round mark before the caption.
        EXPECT_TRUE(uitest::textFits(*option, uitest::px(240))) << option->name();
    }
    for (std::size_t i = 1; i < firstRow.size(); ++i) {
        const t::PixelRect before = t::placeOf(*firstRow[i - 1]), option = t::placeOf(*firstRow[i]);
        EXPECT_EQ(option.top, before.top) << firstRow[i]->name();
        EXPECT_GE(option.left, uitest::right(before)) << firstRow[i]->name();
    }
    const t::PixelRect unlimited = t::placeOf(*dialog.op0);
    // The middle of "Неограниченное" lies below the bottom edge of the first row, which puts it on
    // a line of its own.
    EXPECT_GT(uitest::middleY(unlimited), uitest::bottom(t::placeOf(*dialog.op20)));
    EXPECT_EQ(unlimited.left, t::placeOf(*dialog.op20).left);

    const t::PixelRect client = t::clientOnScreen(dialog);
    const std::vector<forms::Control*> onTheWindow = {dialog.Frame1,  dialog.Label4,
                                                      dialog.txtTime, dialog.UpDown1,
                                                      dialog.cmdOK,   dialog.cmdCancel};
    for (forms::Control* a : onTheWindow) {
        EXPECT_TRUE(uitest::inside(t::placeOf(*a), client.width, client.height)) << a->name();
        for (forms::Control* b : onTheWindow) {
            // The arrows and the box are the one pair allowed to overlap. The loops meet each pair
            // in both orders, so the exception is written both ways.
            const bool arrowsOverBox = (a == dialog.UpDown1 && b == dialog.txtTime) ||
                                       (a == dialog.txtTime && b == dialog.UpDown1);
            if (a != b && !arrowsOverBox) {
                EXPECT_FALSE(uitest::overlap(t::placeOf(*a), t::placeOf(*b)))
                    << a->name() << " and " << b->name();
            }
        }
    }
    // The arrows lie over the box where the two overlap, on its line.
    EXPECT_TRUE(uitest::overlap(t::placeOf(*dialog.UpDown1), t::placeOf(*dialog.txtTime)));
    EXPECT_TRUE(t::liesOver(*dialog.UpDown1, *dialog.txtTime));
    EXPECT_EQ(t::placeOf(*dialog.UpDown1).top, t::placeOf(*dialog.txtTime).top);
    EXPECT_EQ(t::placeOf(*dialog.UpDown1).height, t::placeOf(*dialog.txtTime).height);
    // The arrows reach past the right edge of the box, so no strip of the box shows to the right
    // of them.
    EXPECT_GT(uitest::right(t::placeOf(*dialog.UpDown1)),
              uitest::right(t::placeOf(*dialog.txtTime)));

    const t::PixelRect label = t::placeOf(*dialog.Label4), box = t::placeOf(*dialog.txtTime);
    EXPECT_TRUE(uitest::sameLine(label, box));
    EXPECT_LE(uitest::right(label), box.left);
    EXPECT_TRUE(uitest::textFits(*dialog.Label4));
    EXPECT_TRUE(uitest::textFits(*dialog.Frame1));

    const t::PixelRect ok = t::placeOf(*dialog.cmdOK), cancel = t::placeOf(*dialog.cmdCancel);
    EXPECT_EQ(ok.top, cancel.top);
    EXPECT_LE(uitest::right(ok), cancel.left);
    EXPECT_GE(ok.top, uitest::bottom(box));
    for (forms::Control* button : {dialog.cmdOK, dialog.cmdCancel}) {
        // The 120 twips, 8 pixels at 96 per inch, leave room for the button's edges beside its
        // caption.
        EXPECT_TRUE(uitest::textFits(*button, uitest::px(120))) << button->name();
    }

    const std::pair<forms::Control*, const char*> texts[] = {
        {dialog.Label4, "Время показа в сек."},
        {dialog.Frame1, "Количество попыток"},
        {dialog.op20, "20"},
        {dialog.op0, "Неограниченное"},
        {dialog.cmdOK, "Принять"},
        {dialog.cmdCancel, "Отмена"},
    };
    for (const auto& [control, text] : texts) {
        EXPECT_EQ(t::shownText(*control), text) << control->name();
    }
    const forms::Font label4 = t::shownFont(*dialog.Label4);
    EXPECT_DOUBLE_EQ(label4.points, 9.75);
    // These two make Enter accept and Escape cancel from wherever the focus stands in the text
    // box.
    EXPECT_EQ(dialog.defaultButton(), dialog.cmdOK);
    EXPECT_EQ(dialog.cancelButton(), dialog.cmdCancel);
}

TEST_F(SetupDialogTest, TheSecondsStandAtTheRightOfTheBox) {
    SetupDialog& dialog = program.frmSetup();
    const forms::Image shot = t::grab(dialog);
    const t::PixelRect box = t::placeOf(*dialog.txtTime);
    // Inside the box's border, left of the arrows that cover its right end.
    const int inside = 3;
    const int right = uitest::px(3000);
    const int middle = box.left + (right - box.left) / 2;
    // Counts the dark pixels between two columns of the box. The rows are drawn in by the border's
    // width at top and bottom, as a dark border would be counted as text.
    const auto inked = [&](int from, int to) {
        return uitest::countPixels(shot,
                                   {from, box.top + inside, to - from, box.height - 2 * inside},
                                   [](std::uint32_t rgb) { return uitest::brightness(rgb) < 128; });
    };
    // The single digit must leave the left half of the visible part empty and put its ink in the
    // right half.
    EXPECT_EQ(inked(box.left + inside, middle), 0);
    EXPECT_GT(inked(middle, right), 0);
}

TEST_F(SetupDialogTest, OptionsFormOneGroupWithNoneSelectedWhenMade) {
    // This dialog is kept for the whole test: open() shows the one that exists already, so the
    // pointers gathered here stay good until Cancel.
    SetupDialog& dialog = dialogUnder(",");
    const std::vector<forms::OptionButton*> options = {dialog.op0,   dialog.op20,  dialog.op50,
                                                       dialog.op100, dialog.op200, dialog.op500};
    for (auto* option : options) {
        EXPECT_FALSE(option->Value()) << option->name();
        EXPECT_FALSE(t::shownChecked(*option)) << option->name();
    }
    open([&](SetupDialog&) {
        for (auto* chosen : options) {
            t::click(*chosen);
            t::pump(400);  // no double click out of two clicks
            // All six options are checked after each click, so an option that stays selected
            // beside the new one is found, in the value as well as on screen.
            for (auto* option : options) {
                EXPECT_EQ(option->Value(), option == chosen) << option->name();
                EXPECT_EQ(t::shownChecked(*option), option == chosen) << option->name();
            }
        }
        t::click(*dialog.cmdCancel);
    });
}

// The tab order, by Tab presses: an option group is one stop, its selected option, or its
// first option in the order when none is selected; the arrows move within the group.

std::string focusedName(forms::Form& form) {
    const forms::Control* focused = form.focusedControl();
    return focused ? focused->name() : "(none)";
}

// Where the focus goes with each press of Tab (or Shift+Tab), from where it stands.
std::vector<std::string> tabWalk(forms::Form& form, int presses, int shift = 0) {
    // The name before the first press is kept too, so a walk of 4 presses holds 5 names and shows
    // whether it came back to its start.
    std::vector<std::string> walk = {focusedName(form)};
    for (int i = 0; i < presses; ++i) {
        t::key(form, forms::vbKeyTab, shift);
        walk.push_back(focusedName(form));
    }
    return walk;
}

TEST_F(SetupDialogTest, FirstOpeningTabsThroughTheSelectedUnlimitedOption) {
    std::vector<std::string> forward, backward;
    open([&](SetupDialog& dialog) {
        // With four stops in the order, four presses come round to txtTime again, and the backward
        // walk starts from the same place.
        forward = tabWalk(dialog, 4);
        backward = tabWalk(dialog, 4, forms::vbShiftMask);
        t::click(*dialog.cmdCancel);
    });
    EXPECT_EQ(forward,
              (std::vector<std::string>{"txtTime", "cmdOK", "cmdCancel", "op0", "txtTime"}));
    EXPECT_EQ(backward,
              (std::vector<std::string>{"txtTime", "op0", "cmdCancel", "cmdOK", "txtTime"}));
}

TEST_F(SetupDialogTest, LaterOpeningTabsToTheFirstOptionAndTheArrowsSelectWithinTheGroup) {
    program.frmSetup.unload();  // a later opening: no option selected
    std::vector<std::string> forward, backward, afterArrows;
    int op50Clicks = 0;
    bool op50Selected = false;
    std::string leftOf50;
    open([&](SetupDialog& dialog) {
        forward = tabWalk(dialog, 4);
        backward = tabWalk(dialog, 4, forms::vbShiftMask);
        t::key(dialog, forms::vbKeyTab);
        ASSERT_EQ(focusedName(dialog), "op20");
        // Counts the clicks of op50 from here on, to show that selecting an option by an arrow key
        // raises Click just as the mouse would.
        dialog.op50->Click = [&] { ++op50Clicks; };
        t::key(dialog, forms::vbKeyRight);
        op50Selected =
            dialog.op50->Value() && t::shownChecked(*dialog.op50) && !dialog.op20->Value();
        afterArrows = {focusedName(dialog)};
        // The group's stop is now its selected option, both ways.
        const auto forth = tabWalk(dialog, 1);
        const auto back = tabWalk(dialog, 1, forms::vbShiftMask);
        // The first name of a walk is where the last one ended, so it is left out. Tab goes from
        // op50 to cmdOK and Shift+Tab comes back, which gives op50, cmdOK, op50.
        afterArrows.insert(afterArrows.end(), forth.begin() + 1, forth.end());
        afterArrows.insert(afterArrows.end(), back.begin() + 1, back.end());
        t::key(dialog, forms::vbKeyLeft);
        leftOf50 = focusedName(dialog);
        t::click(*dialog.cmdCancel);
    });
    EXPECT_EQ(forward,
              (std::vector<std::string>{"txtTime", "op20", "cmdOK", "cmdCancel", "txtTime"}));
    EXPECT_EQ(backward,
              (std::vector<std::string>{"txtTime", "cmdCancel", "cmdOK", "op20", "txtTime"}));
    // Exactly one: the arrow raised it, and coming back to op50 by Shift+Tab or leaving it by the
    // left arrow raised no other.
    EXPECT_EQ(op50Clicks, 1);
    EXPECT_TRUE(op50Selected);
    EXPECT_EQ(afterArrows, (std::vector<std::string>{"op50", "cmdOK", "op50"}));
    EXPECT_EQ(leftOf50, "op20");
}

}  // namespace
