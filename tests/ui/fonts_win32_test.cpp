// The faces of the windows: at 150 % (144 pixels to the inch) on a Windows that holds the
// classic bitmap "MS Sans Serif", every text is drawn from outlines, sharp at that density,
// not from the bitmap face's few fixed sizes (the bitmap face is given to that test alone
// before any window exists, as a Windows system holds it); and a text asked for in bold is
// drawn in bold on whatever faces the system has.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <vector>

#include "diarywindow.h"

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

// The pixels of ink that `text` takes in `font`, drawn black on white as a label draws it.
int inkOf(HFONT font, const std::wstring& text) {
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 400, -100, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, 400, 100};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutW(dc, 2, 2, text.c_str(), int(text.size()));
    GdiFlush();
    int ink = 0;
    const auto* pixel = static_cast<const std::uint32_t*>(bits);
    for (int i = 0; i < 400 * 100; ++i) {
        const std::uint32_t rgb = pixel[i] & 0xFFFFFF;
        ink += 255 * 3 - int((rgb >> 16) & 0xFF) - int((rgb >> 8) & 0xFF) - int(rgb & 0xFF);
    }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return ink / (255 * 3);
}

struct Drawn {
    LONG weight = 0;     // of the font as the system realized it
    double heavier = 0;  // its ink against the same font asked for in regular weight
};

// The font a label draws its text in, as it stands.
Drawn drawnWeight(const forms::Control& label, const std::wstring& text) {
    auto font =
        reinterpret_cast<HFONT>(SendMessageW(static_cast<HWND>(label.handle()), WM_GETFONT, 0, 0));
    Drawn drawn;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    DeleteDC(dc);
    drawn.weight = metrics.tmWeight;
    LOGFONTW log{};
    GetObjectW(font, sizeof log, &log);
    log.lfWeight = FW_NORMAL;
    HFONT regular = CreateFontIndirectW(&log);
    drawn.heavier = double(inkOf(font, text)) / std::max(1, inkOf(regular, text));
    DeleteObject(regular);
    return drawn;
}

class BoldTest : public ::testing::Test {
protected:
    champions::testing::ScratchDirectory dir;
    Program program{ProgramOptions{[this] { return dir.path().string(); }}};
};

TEST_F(BoldTest, TheColourWordsAndTheDiarysFiguresAreDrawnInBold) {
    MainWindow& frmMain = program.frmMain();
    DiaryWindow& frmDiary = program.frmDiary();
    const std::pair<const forms::Control*, const wchar_t*> texts[] = {
        {frmMain.lRed, L"КРАСНЫЙ"},
        {frmMain.lBlack, L"ЧЁРНЫЙ"},
        {frmDiary.lblSeries[0], L"1234567890"},
        {frmDiary.lblColumn[0], L"Настоящие"},
    };
    for (const auto& [label, text] : texts) {
        SCOPED_TRACE(label->name());
        const Drawn drawn = drawnWeight(*label, text);
        EXPECT_GE(drawn.weight, FW_BOLD);
        // A bold face's strokes are about half as wide again as the regular's.
        EXPECT_GE(drawn.heavier, 1.25);
    }
    program.frmDiary.unload();
}

}  // namespace
