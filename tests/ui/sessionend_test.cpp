// The desktop session ends, closing every window of the program in one go, while a limited
// series has just ended and a window of its end is open: the program ends cleanly, with no
// window used after it was destroyed (the sanitized build catches that), the champions
// window gone and nothing saved.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "aboutwindow.h"
#include "championswindow.h"
#include "forms/application.h"
#include "forms/keys.h"
#include "forms/testing.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "program.h"
#include "scratchdirectory.h"
#include "setupdialog.h"

namespace {

namespace fs = std::filesystem;
namespace t = forms::testing;

class SessionEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        program.start();
        ASSERT_TRUE(t::waitUntil([&] { return t::shown(program.frmMain()); }));
    }

    fs::path file() const { return dir.path() / "BestRes.dat"; }

    // A series of 20 played to its end with the keys; the last guess opens the champions
    // window, and `whileOpen` runs when the window named `open` holds the input.
    void endASeriesOf20(const std::string& open, const std::function<void()>& whileOpen) {
        program.mod.limit = 20;
        answers.when(open, [&](forms::Form*) { whileOpen(); });
        for (int guess = 0; guess < 20; ++guess) {
            t::key(program.frmMain(), guess % 2 ? forms::vbKey0 : forms::vbKey1);
        }
    }

    void expectTheProgramEnded() {
        EXPECT_TRUE(forms::Application::instance().ending());
        EXPECT_FALSE(t::shown(program.frmMain()));
        EXPECT_FALSE(program.frmChamp.exists()) << "the champions window is gone";
        EXPECT_FALSE(program.frmSetup.loaded());
        EXPECT_EQ(t::activeModalForm(), nullptr);
        EXPECT_FALSE(t::openMessageBox());
        // No window may open any more, and the run loop has nothing left to wait for.
        program.frmAbout.showModal();
        EXPECT_FALSE(program.frmAbout.loaded());
        EXPECT_EQ(forms::Application::instance().exec(), 0);
    }

    champions::testing::ScratchDirectory dir;
    Program program{ProgramOptions{[this] { return dir.path().string(); }}};
    uitest::ModalAnswers answers;
};

TEST_F(SessionEndTest, WhileTheNamePromptIsOpen) {
    bool promptShown = false;
    endASeriesOf20("InputBox", [&] {
        promptShown = t::activeModalForm() && t::shown(*t::activeModalForm());
        t::closeEveryWindow();
    });
    EXPECT_TRUE(promptShown);
    expectTheProgramEnded();
    // Merely opening the window left the file empty; the ranking was never saved.
    ASSERT_TRUE(fs::exists(file()));
    EXPECT_EQ(fs::file_size(file()), 0u);
}

TEST_F(SessionEndTest, WhileTheReadErrorIsReported) {
    fs::create_directory(file());  // the table cannot be read
    bool boxShown = false;
    endASeriesOf20(uitest::kMessageBox, [&] {
        boxShown = t::openMessageBox().has_value();
        t::closeEveryWindow();
    });
    EXPECT_TRUE(boxShown);
    expectTheProgramEnded();
    EXPECT_TRUE(fs::is_directory(file()));
}

TEST_F(SessionEndTest, WhileTheChampionsWindowShowsTheRanking) {
    answers.when("InputBox", [](forms::Form* box) {
        t::type(*box, "Вася");
        t::key(*box, forms::vbKeyReturn);
    });
    bool champShown = false;
    endASeriesOf20("frmChamp", [&] {
        champShown = t::shown(program.frmChamp());
        t::closeEveryWindow();
    });
    EXPECT_TRUE(champShown);
    expectTheProgramEnded();
    EXPECT_EQ(fs::file_size(file()), 0u);
}

}  // namespace
