// The faces of the windows at 150 % (144 pixels to the inch) on a Windows that holds the
// classic bitmap "MS Sans Serif": every text is drawn from outlines, sharp at that density,
// not from the bitmap face's few fixed sizes. The bitmap face is given to this test program
// alone before any window exists, as a Windows system holds it.

#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <vector>

#include "forms/control.h"
#include "forms/testing.h"
#include "mainwindow.h"
#include "program.h"
#include "scratchdirectory.h"
#include "setupdialog.h"

namespace {

namespace t = forms::testing;

constexpr int kDpi = 144;

// Whether the system itself draws `face` from TrueType outlines at about the layouts' size.
bool systemDrawsFromOutlines(const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfHeight = -16;
    wanted.lfCharSet = RUSSIAN_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&wanted);
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    return (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
}

class BitmapFaceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        added = AddFontResourceExW(TSVETOGAD_BITMAP_SANS_SERIF, FR_PRIVATE, nullptr);
    }

    void SetUp() override {
        ASSERT_GT(added, 0) << "the bitmap face could not be added";
        ASSERT_FALSE(systemDrawsFromOutlines(L"MS Sans Serif"))
            << "the system must hold \"MS Sans Serif\" as the bitmap face, as Windows does";
    }

    static inline int added = 0;
    champions::testing::ScratchDirectory dir;
    Program program{ProgramOptions{[this] { return dir.path().string(); }}};
};

TEST_F(BitmapFaceTest, EveryTextOfTheMainWindowAndTheSettingsIsDrawnFromOutlinesAt144Dpi) {
    MainWindow& frmMain = program.frmMain();
    SetupDialog& frmSetup = program.frmSetup();
    const std::vector<const forms::Control*> texts = {
        frmMain.lRed,  frmMain.lBlack, frmMain.Label1,   frmMain.Label2,  frmMain.Label3,
        frmMain.lAll,  frmMain.lTrue,  frmMain.lProc,    frmSetup.Label4, frmSetup.Frame1,
        frmSetup.op20, frmSetup.op0,   frmSetup.txtTime, frmSetup.cmdOK,  frmSetup.cmdCancel};
    for (const forms::Control* control : texts) {
        const t::FaceAt face = t::faceAt(*control, kDpi);
        EXPECT_TRUE(face.outlines) << control->name() << " is drawn in " << face.face;
    }
}

}  // namespace
