// What a screen reader is told of the windows: names, descriptions and roles of the
// controls, which follow what the windows show after every change.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "aboutwindow.h"
#include "championswindow.h"
#include "champtable.h"
#include "forms/dialogs.h"
#include "forms/keys.h"
#include "forms/label.h"
#include "forms/testing.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "program.h"
#include "recordsfile.h"
#include "scratchdirectory.h"
#include "setupdialog.h"

namespace {

namespace t = forms::testing;
using t::Role;

// A bare window for the tests that need no Program. Its caption, "Проба", is the name the window
// description test expects to read.
class TestForm : public forms::Form {
public:
    TestForm() : forms::Form("frmTest", "Проба", {3000, 1500}) {}
};

// Gives each test its own scratch directory and its own Program that keeps its records there.
// Tests reach the other windows through the program's members, such as program.frmSetup() or
// program.frmChamp(), and read them without showing them.
class AccessibilityTest : public ::testing::Test {
protected:
    // Loading the main window starts the program: a series, the settings dialog hidden.
    void SetUp() override { frmMain(); }

    MainWindow& frmMain() { return program.frmMain(); }

    // Declared before program because members are destroyed in reverse order: the lambda handed to
    // the program reads dir through this, so dir has to outlive the program.
    champions::testing::ScratchDirectory dir;
    Program program{ProgramOptions{[this] { return dir.path().string(); }}};
};

// The forms runtime's value labels

TEST(ValueLabel, KeepsItsNameAndReadsEachNewCaptionAsItsDescription) {
    TestForm form;
    auto& counter = form.add<forms::Label>("counter", forms::TwipRect{0, 0, 1200, 255});
    // The name is set while the label has no caption yet, so the description must be empty rather
    // than a copy of the name.
    counter.setValueName("Попытки");
    EXPECT_EQ(t::readerSees(counter).description, "");
    // The list ends with the "0" it began with, so a return to a value read earlier must reach the
    // reader just as a new one does.
    for (const char* shown : {"0", "1", "12", "7,5", "0"}) {
        counter.setCaption(shown);
        const t::Reading reading = t::readerSees(counter);
        EXPECT_EQ(reading.name, "Попытки");
        EXPECT_EQ(reading.description, shown);
        EXPECT_EQ(reading.role, Role::Text);
        EXPECT_EQ(t::shownText(counter), shown) << "the caption on the screen is left alone";
    }
}

TEST(ValueLabel, TakesTheCaptionAlreadyThereAndReadsItWithoutPadding) {
    TestForm form;
    auto& cell = form.add<forms::Label>("cell", forms::TwipRect{0, 0, 1200, 255});
    cell.setCaption("Вася                ");
    // The caption is set before the name here, the reverse of the test above: naming the label
    // must pick up the text already in it. The trailing blanks stay out of the description.
    cell.setValueName("Место 1, имя");
    EXPECT_EQ(t::readerSees(cell).name, "Место 1, имя");
    EXPECT_EQ(t::readerSees(cell).description, "Вася");

    // Blanks on both sides this time. The description drops them, while the text on the screen
    // keeps them, since trimming the caption itself would change what the player sees.
    cell.setCaption("  Петя                ");
    EXPECT_EQ(t::readerSees(cell).description, "Петя");
    EXPECT_EQ(t::shownText(cell), "  Петя                ");
}

// Without setValueName the caption itself is the name and the description stays empty, so the text
// is not read twice.
TEST(ValueLabel, ALabelWithoutANameIsReadByItsCaption) {
    TestForm form;
    auto& label = form.add<forms::Label>("label", forms::TwipRect{0, 0, 1200, 255});
    label.setCaption("Цветогад");
    EXPECT_EQ(t::readerSees(label).name, "Цветогад");
    EXPECT_EQ(t::readerSees(label).description, "");
}

// A window's own description

TEST(WindowDescription, IsReadBesideTheCaptionFromBeforeTheFirstShowingAndFollowsEachChange) {
    TestForm form;
    // Set before show(), so that the description is already there when the window first appears,
    // and not only after a later change.
    form.setAccessibleDescription("Новая серия.");
    form.show();
    ASSERT_TRUE(t::waitUntil([&] { return t::shown(form); }));
    EXPECT_EQ(t::readerSees(form).name, "Проба");
    EXPECT_EQ(t::readerSees(form).description, "Новая серия.");
    // The first and the third text are the same, with another between them, so going back to an
    // earlier description must be followed too.
    for (const char* told : {"Красный, верно.", "Чёрный, неверно.", "Красный, верно."}) {
        form.setAccessibleDescription(told);
        EXPECT_EQ(t::readerSees(form).description, told);
        EXPECT_EQ(t::readerSees(form).name, "Проба") << "the caption is left alone";
    }
    form.Unload();
}

// The main window

struct Counter {
    // Pointers to members rather than to labels: the table below is built before there is a main
    // window, and each test applies the pointers to the window of its own fixture.
    forms::Label* MainWindow::*counter;
    forms::Label* MainWindow::*caption;
    const char* counts;
};

const Counter kCounters[] = {
    {&MainWindow::lAll, &MainWindow::Label1, "Общее количество попыток"},
    {&MainWindow::lTrue, &MainWindow::Label2, "Количество верных попыток"},
    {&MainWindow::lProc, &MainWindow::Label3, "Процент предсказывания"},
};

// A review reads the window's texts in their lines: each caption once, then its number.
TEST_F(AccessibilityTest, EachCounterReadsAsItsNumberAndIsDescribedByItsCaption) {
    for (const Counter& c : kCounters) {
        SCOPED_TRACE(c.counts);
        // The dot in c.counter binds tighter than .*, so the member pointer is fetched first and
        // then applied to the window; the outer star follows the label pointer that this gives.
        const t::Reading counter = t::readerSees(*(frmMain().*c.counter));
        EXPECT_EQ(counter.role, Role::Text);
        // The counters work the other way round from the value labels above: the changing number
        // is the name, and the fixed caption is the description.
        EXPECT_EQ(counter.name, "0");
        EXPECT_EQ(counter.description, c.counts);
        const forms::Label& caption = *(frmMain().*c.caption);
        EXPECT_EQ(caption.Caption(), c.counts) << "the caption beside it is unchanged";
        EXPECT_EQ(t::readerSees(caption).name, c.counts);
        // The counter's name is "0" here, so a caption label named "Общее количество попыток 0"
        // would be found out: find would give a position instead of npos.
        EXPECT_EQ(t::readerSees(caption).name.find(counter.name), std::string::npos)
            << "a review would read the caption twice";
    }
}

TEST_F(AccessibilityTest, TheCountersReadWhatTheyShowAfterEveryGuessAndANewSeries) {
    const auto readAsShown = [this] {
        for (const Counter& c : kCounters) {
            const forms::Label& counter = *(frmMain().*c.counter);
            // Compared with the text on the screen and not with fixed numbers, because the colours
            // are drawn at random and the hits differ from run to run. The number of attempts
            // alone is known beforehand, hence the "12" below.
            EXPECT_EQ(t::readerSees(counter).name, t::shownText(counter)) << c.counts;
            EXPECT_EQ(t::readerSees(counter).description, c.counts);
        }
    };
    for (int guess = 0; guess < 12; ++guess) {
        // Guesses 0, 3, 6 and 9 press the 0 key and the other eight press 1, so both keys are
        // used.
        t::key(frmMain(), guess % 3 == 0 ? forms::vbKey0 : forms::vbKey1);
        readAsShown();
    }
    EXPECT_EQ(t::readerSees(*frmMain().lAll).name, "12");

    t::choose(*frmMain().New);
    readAsShown();
    EXPECT_EQ(t::readerSees(*frmMain().lAll).name, "0");
}

// While the player guesses, the main window itself has the focus: a reader speaks each new
// description of it.
TEST_F(AccessibilityTest, TheMainWindowTellsEachGuessWithItsColourAndTheCountersAsShown) {
    frmMain().show();
    ASSERT_TRUE(t::waitUntil([this] { return t::shown(frmMain()); }));
    EXPECT_EQ(t::readerSees(frmMain()).name, "Цветогад");
    EXPECT_EQ(frmMain().focusedControl(), nullptr) << "the window itself has the focus";
    // The description before the first guess explains the keys. It also serves as the first text
    // that a guess must change.
    std::string before = t::readerSees(frmMain()).description;
    EXPECT_NE(before.find("1 — красный, 0 — чёрный"), std::string::npos) << before;
    for (int guess = 0; guess < 12; ++guess) {
        t::key(frmMain(), guess % 3 == 0 ? forms::vbKey0 : forms::vbKey1);
        const std::string told = t::readerSees(frmMain()).description;
        const std::string colour = frmMain().squ->FillColor() == forms::kRed ? "Красный" : "Чёрный";
        // Built from the labels as shown, so that the spoken numbers have the same format as those
        // on the screen, for example "Попыток 20, верных 11, 55 %."
        const std::string counters = "Попыток " + t::shownText(*frmMain().lAll) + ", верных " +
                                     t::shownText(*frmMain().lTrue) + ", " +
                                     t::shownText(*frmMain().lProc) + " %.";
        // rfind with position 0 can match only at the very start, so this checks that the colour
        // is the first word told.
        EXPECT_EQ(told.rfind(colour, 0), 0u) << told;
        EXPECT_NE(told.find(counters), std::string::npos) << told;
        EXPECT_NE(told, before) << "a reader would take it for a repeat";
        before = told;
    }
}

TEST_F(AccessibilityTest, APresentGuessWhileTheColourShowsTellsNothing) {
    // The colour must still show at the later keys, however slow the machine.
    frmMain().Timer1.setInterval(64000);
    t::choose(*frmMain().Now);
    t::key(frmMain(), forms::vbKey1);
    const std::string told = t::readerSees(frmMain()).description;
    // The comma keeps "Попыток 1," from matching 10 or 12. If the first key had not counted, the
    // comparison below would prove nothing, so the test stops here.
    ASSERT_NE(told.find("Попыток 1,"), std::string::npos) << told;
    // Both keys are pressed, so one of them names the right colour: neither a hit nor a miss may
    // count or be told while the colour shows.
    t::key(frmMain(), forms::vbKey0);
    t::key(frmMain(), forms::vbKey1);
    EXPECT_EQ(t::readerSees(frmMain()).description, told);
    EXPECT_EQ(t::shownText(*frmMain().lAll), "1");
}

// The word expected for a fill. An empty optional equals none of the colours and ends in "?",
// which no description is expected to hold, so a square without a fill fails the comparison.
std::string wordFor(std::optional<forms::Colour> fill) {
    if (fill == forms::kRed) {
        return "красный";
    }
    if (fill == forms::kBlack) {
        return "чёрный";
    }
    if (fill == forms::systemColour(forms::kScrollBar)) {
        return "серый";
    }
    return "?";
}

TEST_F(AccessibilityTest, TheSquareIsAPictureThatSaysItsColourInAWord) {
    forms::Shape& squ = *frmMain().squ;
    EXPECT_EQ(t::readerSees(squ).role, Role::Picture);
    EXPECT_EQ(t::readerSees(squ).name, "Квадрат");
    EXPECT_EQ(t::readerSees(squ).description, "серый");

    // The colours are drawn at random: guess until both have shown.
    bool sawRed = false, sawBlack = false;
    // The bound ends the loop even if one colour never comes; the check after the loop then fails
    // instead of the test running on.
    for (int guess = 0; guess < 200 && !(sawRed && sawBlack); ++guess) {
        t::key(frmMain(), forms::vbKey1);
        const auto fill = squ.FillColor();
        sawRed = sawRed || fill == forms::kRed;
        sawBlack = sawBlack || fill == forms::kBlack;
        ASSERT_EQ(t::readerSees(squ).description, wordFor(fill));

        // Ends the showing directly instead of waiting for the timer. The square must then be
        // called grey again before the next guess.
        frmMain().series.endOfDisplay();
        ASSERT_EQ(t::readerSees(squ).description, "серый");
    }
    EXPECT_TRUE(sawRed && sawBlack);
}

// The settings dialog

TEST_F(AccessibilityTest, TheTimeBoxIsNamedByItsLabel) {
    SetupDialog& setup = program.frmSetup();
    const t::Reading box = t::readerSees(*setup.txtTime);
    EXPECT_EQ(box.role, Role::Edit);
    // An edit box has no caption of its own to be read by, so its name has to come from the label
    // beside it, whose caption is checked next.
    EXPECT_EQ(box.name, "Время показа в сек.");
    EXPECT_EQ(setup.Label4->Caption(), "Время показа в сек.");
}

TEST_F(AccessibilityTest, TheSpinArrowsAreNamedButtons) {
    // The two arrows are parts of a single control, so they are read as parts. Comparing the whole
    // list below also fixes their number and their order.
    const std::vector<t::Reading> arrows = t::readerSeesParts(*program.frmSetup().UpDown1);
    std::vector<std::string> names;
    for (const t::Reading& arrow : arrows) {
        names.push_back(arrow.name);
        EXPECT_EQ(arrow.role, Role::Button) << arrow.name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Больше", "Меньше"}));
}

TEST_F(AccessibilityTest, TheOptionsFrameAndButtonsReadTheirCaptions) {
    SetupDialog& setup = program.frmSetup();
    const std::pair<forms::Control*, std::pair<const char*, Role>> controls[] = {
        {setup.Frame1, {"Количество попыток", Role::Group}},
        {setup.op20, {"20", Role::Option}},
        {setup.op50, {"50", Role::Option}},
        {setup.op100, {"100", Role::Option}},
        {setup.op200, {"200", Role::Option}},
        {setup.op500, {"500", Role::Option}},
        {setup.op0, {"Неограниченное", Role::Option}},
        {setup.cmdOK, {"Принять", Role::Button}},
        {setup.cmdCancel, {"Отмена", Role::Button}},
    };
    for (const auto& [control, expected] : controls) {
        const t::Reading reading = t::readerSees(*control);
        EXPECT_EQ(reading.name, expected.first) << control->name();
        EXPECT_EQ(reading.role, expected.second) << control->name();
    }
}

// The champions window

TEST_F(AccessibilityTest, EachCellOfTheTableSaysItsPlaceAndColumnAndReadsItsText) {
    champions::ChampTable table;
    for (int r = 0; r < champions::kRows; ++r) {
        // Each row gets a text and a number of its own, such as "Игрок 13" and "87" in row 13, so
        // a cell filled from the wrong row or column shows up.
        table[r] = {"Игрок " + std::to_string(r), std::to_string(100 - r)};
    }
    // The table has to be in the file before frmChamp() loads the window, whose cells are filled
    // from it. Both use the same directory.
    ASSERT_EQ(champions::RecordsFile([this] { return dir.path().string(); }).write(table).outcome,
              champions::FileResult::Outcome::Done);

    ChampionsWindow& champ = program.frmChamp();
    for (int r = 0; r < champions::kRows; ++r) {
        SCOPED_TRACE(r);
        // Places start again on each tab: with ten rows to a tab, row 13 is 13 % 10 + 1, place 4
        // of the second tab.
        const std::string place = std::to_string(r % champions::kRowsPerTab + 1);
        EXPECT_EQ(t::readerSees(*champ.lName[r]).name, "Место " + place + ", имя");
        EXPECT_EQ(t::readerSees(*champ.lName[r]).description, table[r].name);
        EXPECT_EQ(t::readerSees(*champ.lProc[r]).name, "Место " + place + ", предсказано, %");
        EXPECT_EQ(t::readerSees(*champ.lProc[r]).description, table[r].proc);
        EXPECT_EQ(t::readerSees(*champ.lNum[r]).name, place);
    }
    for (int tab = 0; tab < champions::kTabs; ++tab) {
        EXPECT_EQ(t::readerSees(*champ.Label1[tab]).name, "№");
        EXPECT_EQ(t::readerSees(*champ.Label2[tab]).name, "Имя");
        EXPECT_EQ(t::readerSees(*champ.Label3[tab]).name, "Предсказано, %");
    }
    program.frmChamp.unload();
}

TEST_F(AccessibilityTest, TheTabsAreReadByTheSeriesLengths) {
    ChampionsWindow& champ = program.frmChamp();
    std::vector<std::string> tabs;
    for (const t::Reading& tab : t::readerSeesParts(*champ.SSTab1)) {
        EXPECT_EQ(tab.role, Role::Tab) << tab.name;
        tabs.push_back(tab.name);
    }
    // One tab for each limited length; the unlimited choice of the settings dialog has no table.
    EXPECT_EQ(tabs, (std::vector<std::string>{"20", "50", "100", "200", "500"}));
    EXPECT_EQ(t::readerSees(*champ.cmdOK).name, "Хорошо");
    EXPECT_EQ(t::readerSees(*champ.cmdOK).role, Role::Button);
    program.frmChamp.unload();
}

// The About window and the standard boxes

TEST_F(AccessibilityTest, TheAboutPictureIsNamedAndTheLabelsReadTheirTexts) {
    AboutWindow& about = program.frmAbout();
    EXPECT_EQ(t::readerSees(*about.imgRight).role, Role::Picture);
    EXPECT_EQ(t::readerSees(*about.imgRight).name,
              "Хрустальный шар, наполовину красный, наполовину чёрный");
    for (forms::Label* label :
         {about.lblTitle, about.lblVersion, about.lblDescription, about.Label1}) {
        EXPECT_EQ(t::readerSees(*label).name, label->Caption());
        // Without this, a label that had lost its text would pass the comparison above, an empty
        // name being equal to an empty caption.
        EXPECT_FALSE(label->Caption().empty());
    }
    EXPECT_EQ(t::readerSees(*about.cmdOK).name, "Закрыть");
    program.frmAbout.unload();
}

TEST_F(AccessibilityTest, TheNamePromptsBoxIsNamedByItsQuestion) {
    // Stays empty if the prompt never opens or none of its controls has the focus; the ASSERT_TRUE
    // below then stops the test before the reading is used.
    std::optional<t::Reading> box;
    uitest::ModalAnswers answers;
    // Registered before inputBox is called, because that call returns only once the prompt is
    // closed. The handler reads the focused control and then closes the prompt with Escape.
    answers.when("InputBox", [&](forms::Form* prompt) {
        if (forms::Control* focused = prompt->focusedControl()) {
            box = t::readerSees(*focused);
        }
        t::key(*prompt, forms::vbKeyEscape);
    });
    forms::inputBox("Введите ваше имя", "Запись в рекорды");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->name, "Введите ваше имя");
    EXPECT_EQ(box->role, Role::Edit);
}

TEST_F(AccessibilityTest, TheMessageBoxReadsItsTitleAndText) {
    std::optional<t::MessageBox> box;
    uitest::ModalAnswers answers;
    answers.when(uitest::kMessageBox, [&](forms::Form*) {
        // The reading is taken before the box is dismissed, as there is no open box to read
        // afterwards. The form passed to the handler is not used: the box is reached through
        // openMessageBox.
        box = t::openMessageBox();
        t::dismissMessageBox();
    });
    forms::msgBox("Определите количество попыток", forms::vbExclamation, "Выбирете режим");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->reading.name, "Выбирете режим");
    EXPECT_EQ(box->reading.description, "Определите количество попыток");
}

}  // namespace
