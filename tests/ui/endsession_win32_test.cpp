// Logging off Windows ends the program with WM_ENDSESSION and no WM_CLOSE: the series in play
// still goes into the diary, as when the player closes the main window.

#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <filesystem>
#include <string>

#include "forms/keys.h"
#include "forms/testing.h"
#include "mainwindow.h"
#include "program.h"
#include "scratchdirectory.h"

namespace {

namespace fs = std::filesystem;
namespace t = forms::testing;
using champions::testing::readBytes;
using champions::testing::utf8;

TEST(EndOfSession, TheSeriesInPlayGoesIntoTheDiary) {
    champions::testing::ScratchDirectory dir;
    Program program{ProgramOptions{[&] { return utf8(dir.path()); },
                                   [] { return game::LocalDateTime{2026, 12, 24, 22, 48, 17}; }}};
    program.start();
    ASSERT_TRUE(t::waitUntil([&] { return t::shown(program.frmMain()); }));
    for (int i = 0; i < 3; ++i) {
        t::key(program.frmMain(), forms::vbKey1);
    }
    const fs::path diary = dir.path() / fs::path(u8"Дневник.csv");
    ASSERT_FALSE(fs::exists(diary)) << "the series is still in play";

    HWND main = static_cast<HWND>(program.frmMain().handle());
    ASSERT_EQ(SendMessageW(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE)
        << "the game never holds up a log-off";
    SendMessageW(main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);

    ASSERT_TRUE(fs::exists(diary));
    const std::string bytes = readBytes(diary);
    EXPECT_NE(bytes.find("\r\n2026-12-24 22:48:17;Будущее;0;3;3;"), std::string::npos) << bytes;
}

}  // namespace
