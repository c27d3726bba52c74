// A long game in one process: 100,000 guesses by keys, clicks and presses, and a thousand
// openings and closings of each window (a fifth of that on Windows), closed every way a
// player closes them, with a few limited series that end in the champions window and its
// name prompt. Nothing may leak: resident memory after the warm-up grows by less than 1 MiB
// to the end, and on Windows the window system's objects stay as many. Under
// AddressSanitizer, whose own bookkeeping grows the resident memory, LeakSanitizer checks
// for leaks at exit instead.

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "aboutwindow.h"
#include "championswindow.h"
#include "forms/keys.h"
#include "forms/testing.h"
#include "forms/timer.h"
#include "mainwindow.h"
#include "processusage.h"
#include "program.h"
#include "scratchdirectory.h"
#include "setupdialog.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_UNDER_ASAN 1
#endif
#endif

namespace {

namespace t = forms::testing;

#ifdef _WIN32
// Under wine every window made and unmade goes through the wine server, and a round takes
// sixteen times as long as on Qt: a fifth of the game keeps the run near two minutes. The
// count of the window system's objects, which the Win32 windows make and must give back, is
// the sharper check there (wine tells none).
constexpr int kRounds = 200;
constexpr int kWarmUpRounds = 20;
#else
constexpr int kRounds = 1000;
constexpr int kWarmUpRounds = 100;
#endif
constexpr int kGuessesPerRound = 100;
constexpr long kMostGrowthKiB = 1024;
// Fonts and brushes are made on first use and kept; nothing more may pile up.
constexpr long kMostObjectGrowth = 8;
constexpr int kSeriesLength = 20;

class SoakTest : public ::testing::Test {
protected:
    void SetUp() override {
        program = std::make_unique<Program>(ProgramOptions{[this] { return dir.path().string(); }});
        program->start();
        ASSERT_TRUE(t::waitUntil([&] { return t::shown(frmMain()); }));
        // Answers each modal window as soon as its own event loop runs, as a player would.
        player.Timer = [this] { answerModalWindow(); };
        player.setEnabled(true);
    }
    void TearDown() override {
        player.setEnabled(false);
        program.reset();
    }

    MainWindow& frmMain() { return program->frmMain(); }

    // A guess of either colour by one of the ways a player makes one.
    void guess(int k) {
        MainWindow& w = frmMain();
        const bool red = random() % 2 == 0;
        switch (k % 10) {
            case 7:
                t::click(red ? *w.lRed : *w.lBlack);
                break;
            case 8: {
                const forms::TwipPoint centre{2400 + 4575 / 2, 360 + 4575 / 2};
                const int button = red ? forms::vbLeftButton : forms::vbRightButton;
                t::mouseDown(w, button, centre);
                t::mouseUp(w, button, centre);
                break;
            }
            default:
                t::key(w, red ? forms::vbKey1 : forms::vbKey0);
                break;
        }
    }

    void playRound() {
        MainWindow& w = frmMain();
        const bool limited = program->mod.limit != 0;
        const double totalBefore = w.series.total();
        for (int k = 0; k < kGuessesPerRound; ++k) {
            guess(k);
            if (k % 25 == 24) {
                t::pump();  // paints and runs what the timers have due
            }
        }
        if (limited) {
            // Every series ran to its end and the champions window started the next one.
            EXPECT_EQ(w.series.total(), 0) << "round " << round;
        } else {
            EXPECT_EQ(w.series.total(), totalBefore + kGuessesPerRound) << "round " << round;
        }
        guesses += kGuessesPerRound;

        t::choose(*w.Now);
        t::choose(*w.Future);

        t::choose(*w.setup);
        t::choose(*w.Chemp);
        t::choose(*w.About);
        EXPECT_FALSE(program->frmChamp.exists());
        EXPECT_FALSE(program->frmAbout.exists());
        EXPECT_FALSE(program->frmSetup.exists());
    }

    void answerModalWindow() {
        forms::Form* modal = t::activeModalForm();
        if (!modal || !t::shown(*modal)) {
            return;
        }
        const std::string name = modal->name();
        ++closings[name];
        if (name == "frmSetup") {
            closeSettings(static_cast<SetupDialog&>(*modal));
        } else if (name == "frmChamp") {
            closeChampions(static_cast<ChampionsWindow&>(*modal));
        } else if (name == "frmAbout") {
            closeAbout(static_cast<AboutWindow&>(*modal));
        } else if (name == "InputBox") {
            t::type(*modal, "Игрок " + std::to_string(round));
            t::key(*modal, forms::vbKeyReturn);
        } else {
            ADD_FAILURE() << "an unexpected window " << name;
            t::closeBox(*modal);
        }
    }

    // Cancel, Escape and the close box keep the settings; now and then the dialog is
    // accepted, and every fiftieth round with a series of 20 for the next round to play.
    void closeSettings(SetupDialog& setup) {
        if (round % 50 == 48 || round % 50 == 49) {
            t::click(round % 50 == 48 ? *setup.op20 : *setup.op0);
            t::click(*setup.cmdOK);
            return;
        }
        switch (round % 10) {
            case 0:
            case 1:
            case 2:
                t::click(*setup.cmdCancel);
                break;
            case 3:
            case 4:
            case 5:
                t::key(setup, forms::vbKeyEscape);
                break;
            case 8:
                t::click(*setup.op0);
                t::click(*setup.cmdOK);
                break;
            default:
                t::closeBox(setup);
                break;
        }
    }

    // A finished series is confirmed, so that the next one starts; the table opened from the
    // menu is confirmed now and then and otherwise closed by its close box.
    void closeChampions(ChampionsWindow& champ) {
        if (!program->mod.viewOnly || round % 3 == 0) {
            t::click(*champ.cmdOK);
        } else {
            t::closeBox(champ);
        }
    }

    void closeAbout(AboutWindow& about) {
        switch (round % 3) {
            case 0:
                t::click(*about.cmdOK);
                break;
            case 1:
                t::key(about, forms::vbKeyEscape);
                break;
            default:
                t::key(about, forms::vbKeyReturn);
                break;
        }
    }

    champions::testing::ScratchDirectory dir;
    std::unique_ptr<Program> program;
    forms::IntervalTimer player{"player", 1};
    std::mt19937 random{20240501};
    int round = 0;
    long guesses = 0;
    std::map<std::string, int> closings;
};

TEST_F(SoakTest, ALongGameOfGuessesAndWindowsLeaksNothing) {
    long warmedUpKiB = 0;
    long warmedUpObjects = 0;
    for (round = 0; round < kRounds; ++round) {
        if (round == kWarmUpRounds) {
            warmedUpKiB = processusage::residentKiB();
            warmedUpObjects = processusage::windowSystemObjects();
        }
        playRound();
        if (::testing::Test::HasFailure()) {
            break;  // one fault is enough; a thousand copies of it say no more
        }
    }
    const long endKiB = processusage::residentKiB();
    const long endObjects = processusage::windowSystemObjects();

    EXPECT_EQ(guesses, long{kRounds} * kGuessesPerRound);
    EXPECT_EQ(closings["frmSetup"], kRounds);
    EXPECT_EQ(closings["frmAbout"], kRounds);
    // Twenty limited rounds, each of five whole series ending in the champions window.
    const int seriesEnded = (kRounds / 50) * (kGuessesPerRound / kSeriesLength);
    EXPECT_EQ(closings["frmChamp"], kRounds + seriesEnded);
    EXPECT_GE(closings["InputBox"], 1);
    EXPECT_LE(closings["InputBox"], seriesEnded);

    std::cout << "resident memory: " << warmedUpKiB << " KiB after the warm-up, " << endKiB
              << " KiB at the end, growth " << endKiB - warmedUpKiB << " KiB\n";
    RecordProperty("warmedUpKiB", std::to_string(warmedUpKiB));
    RecordProperty("endKiB", std::to_string(endKiB));
    // A process with windows holds some objects: none at all means the system tells none.
    if (warmedUpObjects > 0) {
        std::cout << "window-system objects: " << warmedUpObjects << " after the warm-up, "
                  << endObjects << " at the end\n";
        EXPECT_LE(endObjects - warmedUpObjects, kMostObjectGrowth);
    }
#ifndef SOAK_UNDER_ASAN
    if (warmedUpKiB < 0) {
        GTEST_SKIP() << "this system tells no resident memory";
    }
    ASSERT_GT(warmedUpKiB, 0);
    EXPECT_LT(endKiB - warmedUpKiB, kMostGrowthKiB);
#endif
}

}  // namespace
