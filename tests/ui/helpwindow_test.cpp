// The help window: opened from the menu, it shows the series on screen at that moment with
// the chance of doing as well by guessing, a verdict and the picture; it closes four ways
// and changes nothing of the game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/keys.h"
#include "forms/testing.h"
#include "helpwindow.h"
#include "layoutrules.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "program.h"
#include "scratchdirectory.h"
#include "verdict.h"

namespace {

namespace t = forms::testing;

constexpr const char* kNbsp = "\u00A0";

class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        program.start();
        ASSERT_TRUE(t::waitUntil([&] { return t::shown(frmMain()); }));
    }

    MainWindow& frmMain() { return program.frmMain(); }

    // Present mode reveals cvet, drawn in advance, so a series of known hits can be played
    // through the keys: `hits` guesses name the colour that comes, the rest the other one.
    void play(int hits, int total) {
        MainWindow& w = frmMain();
        w.Timer1.setInterval(1);
        t::choose(*w.Now);
        for (int i = 0; i < total; ++i) {
            // The next colour is drawn when the last one's display ends.
            ASSERT_TRUE(t::waitUntil([&] { return !w.Timer1.Enabled(); }));
            const bool red = w.series.cvet() == 0;
            const bool nameRed = i < hits ? red : !red;
            t::key(w, nameRed ? forms::vbKey1 : forms::vbKey0);
        }
        ASSERT_EQ(w.lAll->Caption(), std::to_string(total));
        ASSERT_EQ(w.lTrue->Caption(), std::to_string(hits));
    }

    struct Seen {
        std::string attempts, hits, percent, chanceCaption, chance, verdict, chart;
        bool chartHasTheLine = false;
    };

    // Opens the help window from the menu, reads it and closes it with its button.
    Seen openHelp() {
        Seen seen;
        uitest::ModalAnswers answers;
        answers.when("frmHelp", [&](forms::Form* window) {
            auto& help = static_cast<HelpWindow&>(*window);
            seen = {help.lblAttempts->Caption(),
                    help.lblHits->Caption(),
                    help.lblPercent->Caption(),
                    help.lblChanceCaption->Caption(),
                    help.lblChance->Caption(),
                    help.lblVerdict->Caption(),
                    t::readerSees(*help.picChart).description};
            t::pump(50);
            seen.chartHasTheLine = redPixelsIn(help) > 20;
            t::click(*help.cmdClose);
        });
        t::choose(*frmMain().Help);
        EXPECT_FALSE(program.frmHelp.exists());
        return seen;
    }

    static int redPixelsIn(HelpWindow& help) {
        const forms::Image shot = t::grab(help);
        const t::PixelRect chart = t::placeOf(*help.picChart);
        int red = 0;
        for (int y = chart.top; y < chart.top + chart.height; ++y) {
            for (int x = chart.left; x < chart.left + chart.width; ++x) {
                const std::uint32_t pixel = shot.at(x, y);
                red += ((pixel >> 16) & 0xFF) > 200 && ((pixel >> 8) & 0xFF) < 80 &&
                       (pixel & 0xFF) < 80;
            }
        }
        return red;
    }

    champions::testing::ScratchDirectory dir;
    Program program{ProgramOptions{[this] { return dir.path().string(); }}};
};

TEST_F(HelpWindowTest, ShowsTheCountersTheChanceAndAVerdictAboveChance) {
    frmMain().series.setFormat(game::NumberFormat{","});
    play(15, 20);
    const Seen seen = openHelp();
    EXPECT_EQ(seen.attempts, "20");
    EXPECT_EQ(seen.hits, "15");
    EXPECT_EQ(seen.percent, std::string("75") + kNbsp + "%");
    EXPECT_EQ(seen.chanceCaption, "Шанс наугад угадать не меньше");
    EXPECT_EQ(seen.chance, std::string("2,1") + kNbsp + "%");  // P(X >= 15) = 0.0207
    EXPECT_EQ(seen.verdict, game::verdictText(game::Verdict::NotablyAbove));
    EXPECT_EQ(seen.chart, "После 20 попыток угадано 75 %; наугад обычно от 28,09 % до 71,91 %.");
    EXPECT_TRUE(seen.chartHasTheLine);
}

TEST_F(HelpWindowTest, ABadResultIsJudgedByTheChanceOfDoingThatBadlyUnderAPoint) {
    frmMain().series.setFormat(game::NumberFormat{"."});
    play(5, 20);
    const Seen seen = openHelp();
    EXPECT_EQ(seen.percent, std::string("25") + kNbsp + "%");
    EXPECT_EQ(seen.chanceCaption, "Шанс наугад угадать не больше");
    EXPECT_EQ(seen.chance, std::string("2.1") + kNbsp + "%");  // P(X <= 5) = 0.0207
    EXPECT_EQ(seen.verdict, game::verdictText(game::Verdict::NotablyBelow));
}

TEST_F(HelpWindowTest, BeforeTheFirstAttemptThereIsNoChanceAndNoLine) {
    const Seen seen = openHelp();
    EXPECT_EQ(seen.attempts, "0");
    EXPECT_EQ(seen.chance, "—");
    EXPECT_EQ(seen.verdict, game::verdictText(game::Verdict::NoAttempts));
    EXPECT_EQ(seen.chart, "Попыток ещё не было.");
    EXPECT_FALSE(seen.chartHasTheLine);
}

TEST_F(HelpWindowTest, ItChangesNothingAndTheDisplayGoesOnBehindIt) {
    MainWindow& w = frmMain();
    // A display that lasts until the help is open, however slowly this test runs; shortened
    // there, it ends behind the help.
    w.Timer1.setInterval(60000);
    t::key(w, forms::vbKey1);
    const std::string all = w.lAll->Caption(), right = w.lTrue->Caption();
    ASSERT_TRUE(w.Timer1.Enabled());
    bool endedWhileOpen = false;
    uitest::ModalAnswers answers;
    answers.when("frmHelp", [&](forms::Form* window) {
        EXPECT_TRUE(t::traitsOf(*window).modal);
        // The main window takes no keys while the help is open.
        t::key(w, forms::vbKey1);
        w.Timer1.setInterval(60);
        endedWhileOpen = t::waitUntil([&] { return !w.Timer1.Enabled(); }, 3000);
        t::closeBox(*window);
    });
    t::choose(*w.Help);
    EXPECT_TRUE(endedWhileOpen);
    EXPECT_EQ(w.lAll->Caption(), all);
    EXPECT_EQ(w.lTrue->Caption(), right);
    EXPECT_FALSE(program.frmHelp.exists());
}

class HelpWindowClose : public HelpWindowTest, public ::testing::WithParamInterface<int> {};

// Enter, Escape, the button and the close box all close it.
TEST_P(HelpWindowClose, ClosesAndDestroysTheWindow) {
    uitest::ModalAnswers answers;
    answers.when("frmHelp", [&](forms::Form* window) {
        auto& help = static_cast<HelpWindow&>(*window);
        switch (GetParam()) {
            case 0:
                t::key(help, forms::vbKeyReturn);
                break;
            case 1:
                t::key(help, forms::vbKeyEscape);
                break;
            case 2:
                t::click(*help.cmdClose);
                break;
            default:
                t::closeBox(help);
                break;
        }
    });
    t::choose(*frmMain().Help);
    EXPECT_FALSE(program.frmHelp.exists());
    EXPECT_EQ(t::activeModalForm(), nullptr);
}

std::string closeWayName(const ::testing::TestParamInfo<int>& info) {
    const char* const ways[] = {"Enter", "Escape", "Button", "CloseBox"};
    return ways[info.param];
}

INSTANTIATE_TEST_SUITE_P(FourWays, HelpWindowClose, ::testing::Range(0, 4), closeWayName);

// What the player sees of the layout: the rules above, the figures in their frame beside
// the chart, the button below both; each figure on the line of its caption, right of it,
// inside the frame; nothing overlapping and everything inside the window.
TEST_F(HelpWindowTest, LayoutKeepsTheRulesTheFiguresAndTheChartApart) {
    HelpWindow& help = program.frmHelp();
    const t::PixelRect client = t::clientOnScreen(help);
    const std::vector<forms::Control*> onTheWindow = {help.lblRules, help.fraSeries, help.picChart,
                                                      help.cmdClose};
    for (forms::Control* a : onTheWindow) {
        EXPECT_TRUE(uitest::inside(t::placeOf(*a), client.width, client.height)) << a->name();
        for (forms::Control* b : onTheWindow) {
            if (a != b) {
                EXPECT_FALSE(uitest::overlap(t::placeOf(*a), t::placeOf(*b)))
                    << a->name() << " and " << b->name();
            }
        }
    }
    EXPECT_GE(t::placeOf(*help.fraSeries).top, uitest::bottom(t::placeOf(*help.lblRules)));
    EXPECT_GE(t::placeOf(*help.picChart).left, uitest::right(t::placeOf(*help.fraSeries)));
    EXPECT_GE(t::placeOf(*help.cmdClose).top, uitest::bottom(t::placeOf(*help.picChart)));

    const t::PixelRect frame = t::placeOf(*help.fraSeries);
    const std::pair<forms::Label*, forms::Label*> rows[] = {
        {help.lblAttemptsCaption, help.lblAttempts},
        {help.lblHitsCaption, help.lblHits},
        {help.lblPercentCaption, help.lblPercent},
        {help.lblChanceCaption, help.lblChance}};
    std::vector<forms::Control*> inFrame = {help.lblVerdict};
    for (const auto& [caption, value] : rows) {
        EXPECT_LE(uitest::right(t::placeOf(*caption)), t::placeOf(*value).left) << value->name();
        EXPECT_LT(t::placeOf(*value).top, uitest::bottom(t::placeOf(*caption))) << value->name();
        EXPECT_LT(t::placeOf(*caption).top, uitest::bottom(t::placeOf(*value))) << value->name();
        inFrame.push_back(caption);
        inFrame.push_back(value);
    }
    for (forms::Control* a : inFrame) {
        EXPECT_EQ(&a->container(), help.fraSeries) << a->name();
        EXPECT_TRUE(uitest::inside(t::placeOf(*a), frame.width, frame.height)) << a->name();
        for (forms::Control* b : inFrame) {
            if (a != b) {
                EXPECT_FALSE(uitest::overlap(t::placeOf(*a), t::placeOf(*b)))
                    << a->name() << " and " << b->name();
            }
        }
    }
    program.frmHelp.unload();
}

TEST_F(HelpWindowTest, ItsLayoutAndReaderNames) {
    HelpWindow& help = program.frmHelp();
    EXPECT_EQ(help.Caption(), "Помощь");
    const t::WindowTraits traits = t::traitsOf(help);
    EXPECT_FALSE(traits.resizable);
    EXPECT_FALSE(traits.minButton);
    EXPECT_FALSE(traits.maxButton);
    EXPECT_EQ(help.defaultButton(), help.cmdClose);
    EXPECT_EQ(help.cancelButton(), help.cmdClose);
    EXPECT_EQ(t::readerSees(*help.picChart).name, "График доли угаданных по попыткам");
    EXPECT_EQ(t::readerSees(*help.lblAttempts).name, "Попыток");
    EXPECT_EQ(t::readerSees(*help.lblAttempts).description, "0");
    EXPECT_NE(help.lblRules->Caption().find("«Будущее»"), std::string::npos);
    EXPECT_NE(help.lblRules->Caption().find("«Настоящие»"), std::string::npos);
    program.frmHelp.unload();
}

}  // namespace
