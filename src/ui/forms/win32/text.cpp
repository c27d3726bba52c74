// Texts on Win32: UTF-8 and UTF-16, the layouts' fonts, and text drawn and broken into lines
// exactly as it is measured.

#include "native.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace forms::win32 {
namespace {

// The family of a face, for a system that lacks the face itself and stands another in for
// it: a serif face for "Times New Roman", a sans-serif one for "MS Sans Serif".
BYTE familyOf(const std::string& face) {
    const bool sans = face.find("Sans") != std::string::npos;
    const bool serif = face.find("Serif") != std::string::npos || face.find("Times") == 0;
    if (face.find("Courier") == 0) {
        return FIXED_PITCH | FF_MODERN;
    }
    return VARIABLE_PITCH | (serif && !sans ? FF_ROMAN : FF_SWISS);
}

// Whether the font mapper, asked for `face`, draws it from TrueType outlines.
bool drawnFromOutlines(const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfHeight = -16;
    wanted.lfCharSet = RUSSIAN_CHARSET;
    wanted.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&wanted);
    HDC dc = measuringDc();
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    DeleteObject(font);
    return (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
}

// The face asked of the system for a face of the layouts. Windows' "MS Sans Serif" is a
// bitmap face, drawn only at the few sizes it holds, so that text at 125 to 200 % is
// blurred or jumps a size; its TrueType twin "Microsoft Sans Serif", with the same widths,
// scales to every density. Where "MS Sans Serif" is a bitmap face and the system draws the
// twin from outlines, the twin is asked for; a system whose "MS Sans Serif" is already
// drawn from outlines (wine without the bitmap faces) keeps it.
std::wstring systemFace(const std::string& face) {
    if (face == "MS Sans Serif") {
        static const bool twin =
            !drawnFromOutlines(L"MS Sans Serif") && drawnFromOutlines(L"Microsoft Sans Serif");
        if (twin) {
            return L"Microsoft Sans Serif";
        }
    }
    return wide(face);
}

// How much darker a sample of text is in `font` than in `regular`, drawn black on white.
double heavierThan(HFONT font, HFONT regular) {
    static const std::wstring sample = L"ЖШ08";
    HDC dc = measuringDc();
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, sample.c_str(), int(sample.size()), &size);
    SelectObject(dc, old);
    const int width = size.cx + 8, height = size.cy + 4;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) {
        return 1;
    }
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const auto inkOf = [&](HFONT drawn) {
        const RECT all{0, 0, width, height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        HGDIOBJ oldFont = SelectObject(dc, drawn);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        TextOutW(dc, 4, 2, sample.c_str(), int(sample.size()));
        SelectObject(dc, oldFont);
        GdiFlush();
        long ink = 0;
        const auto* pixel = static_cast<const std::uint8_t*>(bits);
        for (long i = 0; i < long(width) * height * 4; i += 4) {
            ink += 3 * 255 - pixel[i] - pixel[i + 1] - pixel[i + 2];
        }
        return ink;
    };
    const long heavy = inkOf(font), light = inkOf(regular);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    return light > 0 ? double(heavy) / double(light) : 1;
}

// Whether text in the bold `font` (made from `log`) is drawn heavier than in the regular
// weight, as a bold face's strokes are, by half as much again: a system that stands a face
// in for another may draw its bold no darker than its regular at small sizes (wine does).
bool drawnBold(HFONT font, LOGFONTW log) {
    log.lfWeight = FW_NORMAL;
    HFONT regular = CreateFontIndirectW(&log);
    const bool bold = heavierThan(font, regular) >= 1.25;
    DeleteObject(regular);
    return bold;
}

// The faces of a family whose bold a system is likely to hold, the classic ones first.
const std::vector<const wchar_t*>& boldFacesOf(BYTE family) {
    static const std::vector<const wchar_t*> serif = {L"Times New Roman", L"Liberation Serif",
                                                      L"DejaVu Serif"};
    static const std::vector<const wchar_t*> sans = {L"Microsoft Sans Serif", L"Tahoma", L"Arial",
                                                     L"Liberation Sans", L"DejaVu Sans"};
    return (family & 0xF0) == FF_ROMAN ? serif : sans;
}

// The bold font of `log`; where the face asked for is not drawn bold, the first face of its
// family that is.
HFONT boldFont(const LOGFONTW& log) {
    HFONT font = CreateFontIndirectW(&log);
    if (drawnBold(font, log)) {
        return font;
    }
    for (const wchar_t* face : boldFacesOf(log.lfPitchAndFamily)) {
        LOGFONTW instead = log;
        lstrcpynW(instead.lfFaceName, face, LF_FACESIZE);
        HFONT other = CreateFontIndirectW(&instead);
        if (drawnBold(other, instead)) {
            DeleteObject(font);
            return other;
        }
        DeleteObject(other);
    }
    return font;
}

}  // namespace

std::wstring wide(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring result(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), result.data(), length);
    return result;
}

std::string utf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string result(std::size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(), length, nullptr,
                        nullptr);
    return result;
}

std::string windowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(std::size_t(length) + 1, L'\0');
    GetWindowTextW(window, text.data(), length + 1);
    text.resize(std::size_t(length));
    return utf8(text);
}

HDC measuringDc() {
    static const HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

HFONT fontOf(const Font& font, int dpi) {
    using Key = std::tuple<std::string, long, bool, int>;
    static std::map<Key, HFONT> fonts;
    const long hundredths = std::lround(font.points * 100);
    HFONT& made = fonts[Key{font.face, hundredths, font.bold, dpi}];
    if (!made) {
        LOGFONTW log{};
        log.lfHeight = -MulDiv(int(hundredths), dpi, 72 * 100);
        log.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
        log.lfCharSet = RUSSIAN_CHARSET;
        log.lfOutPrecision = OUT_DEFAULT_PRECIS;
        log.lfClipPrecision = CLIP_DEFAULT_PRECIS;
        log.lfQuality = CLEARTYPE_QUALITY;
        log.lfPitchAndFamily = familyOf(font.face);
        const std::wstring face = systemFace(font.face);
        lstrcpynW(log.lfFaceName, face.c_str(), LF_FACESIZE);
        made = font.bold ? boldFont(log) : CreateFontIndirectW(&log);
    }
    return made;
}

namespace {

constexpr wchar_t kBreakOpportunity = L'\u200B';

bool isBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

// The characters that are drawn, with their advances as the font measures them.
std::vector<int> advancesOf(HDC dc, const std::wstring& text) {
    std::vector<int> ends(text.size(), 0);
    SIZE size{};
    if (!text.empty()) {
        GetTextExtentExPointW(dc, text.c_str(), int(text.size()), 0, nullptr, ends.data(), &size);
    }
    std::vector<int> advances(text.size(), 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        advances[i] = ends[i] - (i == 0 ? 0 : ends[i - 1]);
    }
    return advances;
}

std::wstring withoutBreakOpportunities(const std::wstring& text) {
    std::wstring shown;
    for (const wchar_t c : text) {
        if (c != kBreakOpportunity) {
            shown += c;
        }
    }
    return shown;
}

}  // namespace

int textWidth(HDC dc, const std::wstring& text) {
    const std::wstring shown = withoutBreakOpportunities(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, shown.c_str(), int(shown.size()), &size);
    return size.cx;
}

void drawTextLine(HDC dc, int x, int y, const std::wstring& text, const RECT* clip) {
    const std::wstring shown = withoutBreakOpportunities(text);
    if (shown.empty()) {
        return;
    }
    std::vector<int> advances = advancesOf(dc, shown);
    const UINT align = SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    ExtTextOutW(dc, x, y, clip ? ETO_CLIPPED : 0, clip, shown.c_str(), UINT(shown.size()),
                advances.data());
    SetTextAlign(dc, align);
}

std::vector<std::wstring> wrapText(HDC dc, const std::wstring& text, int width) {
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) {
            end = text.size();
        }
        std::wstring paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == L'\r') {
            paragraph.pop_back();
        }
        std::size_t at = 0;
        do {
            // How much of the rest fits, counting break opportunities as nothing.
            std::size_t fits = at;
            int used = 0;
            const std::vector<int> advances = advancesOf(dc, paragraph.substr(at));
            while (fits < paragraph.size()) {
                const int advance = paragraph[fits] == kBreakOpportunity ? 0 : advances[fits - at];
                if (used + advance > width) {
                    break;
                }
                used += advance;
                ++fits;
            }
            std::size_t next = fits;
            if (fits < paragraph.size()) {
                // Back to the last blank or break opportunity; a word wider than the line
                // breaks where it must, after at least one character.
                std::size_t breakAt = fits;
                while (breakAt > at && !isBlank(paragraph[breakAt]) &&
                       paragraph[breakAt] != kBreakOpportunity) {
                    --breakAt;
                }
                if (breakAt == at) {
                    breakAt = std::max(fits, at + 1);
                }
                fits = breakAt;
                next = breakAt;
            }
            std::size_t lineEnd = fits;
            while (lineEnd > at && isBlank(paragraph[lineEnd - 1])) {
                --lineEnd;
            }
            lines.push_back(paragraph.substr(at, lineEnd - at));
            while (next < paragraph.size() &&
                   (isBlank(paragraph[next]) || paragraph[next] == kBreakOpportunity)) {
                ++next;
            }
            at = next;
        } while (at < paragraph.size());
        start = end + 1;
    }
    return lines;
}

}  // namespace forms::win32

namespace forms {

TwipSize measureText(const Font& font, const std::string& text) {
    const int dpi = win32::systemDpi();
    HDC dc = win32::measuringDc();
    HGDIOBJ old = SelectObject(dc, win32::fontOf(font, dpi));
    const std::wstring shown = win32::wide(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, shown.c_str(), int(shown.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    return {toTwips(size.cx, dpi), toTwips(metrics.tmHeight, dpi)};
}

}  // namespace forms
