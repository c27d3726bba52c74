// The tests' eyes on Win32: pictures from the windows' own surfaces, the places and states
// of the windows as the system holds them, and the fonts as the system realized them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "../menuentry.h"
#include "forms/application.h"
#include "forms/menu.h"
#include "support.h"

namespace forms::testing {
namespace {

using detail::className;
using detail::grabClient;
using detail::rectOf;
using detail::textOf;
using detail::windowOf;

// Paints the visible children of `parent` into dc, whose origin is the parent's client
// area, the lowest first, each through its own painting as the system paints them on the
// screen: the program's own drawn controls over what lies beneath them, the system's
// controls through WM_PRINT, then the children of each.
void renderChildren(HWND parent, HDC dc) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        HWND child = *it;
        if (!(GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE)) {
            continue;
        }
        RECT frame;
        GetWindowRect(child, &frame);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&frame), 2);
        POINT client{0, 0};
        MapWindowPoints(child, parent, &client, 1);
        RECT inside;
        GetClientRect(child, &inside);
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, frame.left, frame.top, frame.right, frame.bottom);
        POINT origin;
        OffsetViewportOrgEx(dc, frame.left, frame.top, &origin);
        if (win32::NativeControl* drawn = win32::nativeOf(child); drawn && drawn->paintsItself()) {
            win32::paintInto(*drawn, dc);
        } else {
            win32::printStandard(child, dc);
        }
        SetViewportOrgEx(dc, origin.x + client.x, origin.y + client.y, nullptr);
        IntersectClipRect(dc, 0, 0, inside.right, inside.bottom);
        renderChildren(child, dc);
        RestoreDC(dc, saved);
    }
}

// A window's client area as it is painted: a shown one as it stands on the screen, a hidden

// The highest point of the unhinted outline of "H" in the font selected into dc, in pixels.
std::optional<double> capTop(HDC dc) {
    GLYPHMETRICS glyph{};
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    const UINT flags = GGO_NATIVE | GGO_UNHINTED;
    const DWORD size = GetGlyphOutlineW(dc, L'H', flags, &glyph, 0, nullptr, &identity);
    if (size == GDI_ERROR || size == 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> outline(size);
    GetGlyphOutlineW(dc, L'H', flags, &glyph, size, outline.data(), &identity);
    // Every point of the contours: each header and curve record is followed by its points.
    double top = 0;
    const auto fixed = [](FIXED f) { return f.value + f.fract / 65536.0; };
    for (std::size_t at = 0; at < size;) {
        const auto* header = reinterpret_cast<const TTPOLYGONHEADER*>(outline.data() + at);
        top = std::max(top, fixed(header->pfxStart.y));
        for (std::size_t curve = at + sizeof *header; curve < at + header->cb;) {
            const auto* record = reinterpret_cast<const TTPOLYCURVE*>(outline.data() + curve);
            for (WORD i = 0; i < record->cpfx; ++i) {
                top = std::max(top, fixed(record->apfx[i].y));
            }
            curve += sizeof(WORD) * 2 + sizeof(POINTFX) * record->cpfx;
        }
        at += header->cb;
    }
    return top;
}

// The em of the font selected into dc, in whole pixels as GDI scales outlines: the outline
// of a glyph against the same glyph at one pixel to the design unit. Wine rounds a
// TrueType font's ascent, descent and internal leading each on its own, so that the
// metrics' em (height less internal leading) may be a pixel short of the em it draws
// with; a font without outlines has only those metrics.
double emPixels(HDC dc, const TEXTMETRICW& metrics) {
    const double fromMetrics = metrics.tmHeight - metrics.tmInternalLeading;
    std::uint8_t units[2] = {};
    constexpr DWORD kHeadTable = 0x64616568;  // "head", as GetFontData takes a tag
    if (GetFontData(dc, kHeadTable, 18, units, 2) != 2) {
        return fromMetrics;
    }
    const int designUnits = (units[0] << 8) | units[1];
    const std::optional<double> small = capTop(dc);
    LOGFONTW log{};
    GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof log, &log);
    log.lfHeight = -designUnits;
    HFONT big = CreateFontIndirectW(&log);
    HGDIOBJ old = SelectObject(dc, big);
    const std::optional<double> large = capTop(dc);
    SelectObject(dc, old);
    DeleteObject(big);
    if (designUnits <= 0 || !small || !large || *large <= 0) {
        return fromMetrics;
    }
    return std::round(*small / *large * designUnits);
}

}  // namespace

namespace detail {

Image grabClient(HWND window) {
    const bool onScreen = IsWindowVisible(window) && !IsIconic(window);
    if (onScreen) {
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        win32::pumpWaiting();
    }
    RECT client;
    GetClientRect(window, &client);
    Image image(client.right, client.bottom);
    if (image.width == 0 || image.height == 0) {
        return image;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.width;
    info.bmiHeader.biHeight = -image.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC source = GetDC(window);
    HDC target = CreateCompatibleDC(source);
    HGDIOBJ old = SelectObject(target, bitmap);
    if (onScreen) {
        BitBlt(target, 0, 0, image.width, image.height, source, 0, 0, SRCCOPY);
    } else {
        SendMessageW(window, WM_ERASEBKGND, WPARAM(target), 0);
        renderChildren(window, target);
    }
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        image.pixels[i] = 0xFF000000u | (pixels[i] & 0xFFFFFF);
    }
    SelectObject(target, old);
    DeleteDC(target);
    ReleaseDC(window, source);
    DeleteObject(bitmap);
    return image;
}

}  // namespace detail

// The system colours that a dark theme sets, to the values of a dark theme as desktops ship
// them: light text on dark grounds. Wine's desktop takes them as Windows does: every window
// is told and repainted, and windows made afterwards find them.
void useDarkDesktopTheme(bool dark) {
    static const std::pair<int, COLORREF> kDarkColours[] = {
        {COLOR_SCROLLBAR, RGB(0x35, 0x35, 0x35)},
        {COLOR_BACKGROUND, RGB(0x10, 0x10, 0x10)},
        {COLOR_ACTIVECAPTION, RGB(0x20, 0x20, 0x20)},
        {COLOR_INACTIVECAPTION, RGB(0x2A, 0x2A, 0x2A)},
        {COLOR_MENU, RGB(0x35, 0x35, 0x35)},
        {COLOR_WINDOW, RGB(0x23, 0x23, 0x23)},
        {COLOR_WINDOWFRAME, RGB(0x10, 0x10, 0x10)},
        {COLOR_MENUTEXT, RGB(0xEE, 0xEE, 0xEE)},
        {COLOR_WINDOWTEXT, RGB(0xEE, 0xEE, 0xEE)},
        {COLOR_CAPTIONTEXT, RGB(0xEE, 0xEE, 0xEE)},
        {COLOR_ACTIVEBORDER, RGB(0x35, 0x35, 0x35)},
        {COLOR_INACTIVEBORDER, RGB(0x35, 0x35, 0x35)},
        {COLOR_APPWORKSPACE, RGB(0x20, 0x20, 0x20)},
        {COLOR_HIGHLIGHT, RGB(0x2A, 0x82, 0xDA)},
        {COLOR_HIGHLIGHTTEXT, RGB(0xEE, 0xEE, 0xEE)},
        {COLOR_BTNFACE, RGB(0x35, 0x35, 0x35)},
        {COLOR_BTNSHADOW, RGB(0x2A, 0x2A, 0x2A)},
        {COLOR_GRAYTEXT, RGB(0x90, 0x90, 0x90)},
        {COLOR_BTNTEXT, RGB(0xEE, 0xEE, 0xEE)},
        {COLOR_INACTIVECAPTIONTEXT, RGB(0xB0, 0xB0, 0xB0)},
        {COLOR_BTNHIGHLIGHT, RGB(0x50, 0x50, 0x50)},
        {COLOR_3DDKSHADOW, RGB(0x10, 0x10, 0x10)},
        {COLOR_3DLIGHT, RGB(0x45, 0x45, 0x45)},
        {COLOR_INFOTEXT, RGB(0xEE, 0xEE, 0xEE)},
        {COLOR_INFOBK, RGB(0x35, 0x35, 0x35)},
        {COLOR_HOTLIGHT, RGB(0x2A, 0x82, 0xDA)},
        {COLOR_GRADIENTACTIVECAPTION, RGB(0x20, 0x20, 0x20)},
        {COLOR_GRADIENTINACTIVECAPTION, RGB(0x2A, 0x2A, 0x2A)},
        {COLOR_MENUHILIGHT, RGB(0x2A, 0x82, 0xDA)},
        {COLOR_MENUBAR, RGB(0x35, 0x35, 0x35)},
    };
    static std::vector<int> indices;
    static std::vector<COLORREF> light;
    if (indices.empty()) {
        for (const auto& [index, value] : kDarkColours) {
            (void)value;
            indices.push_back(index);
        }
    }
    if (dark) {
        if (light.empty()) {
            for (const int index : indices) {
                light.push_back(GetSysColor(index));
            }
        }
        std::vector<COLORREF> values;
        for (const auto& [index, value] : kDarkColours) {
            (void)index;
            values.push_back(value);
        }
        SetSysColors(int(indices.size()), indices.data(), values.data());
    } else if (!light.empty()) {
        SetSysColors(int(indices.size()), indices.data(), light.data());
        light.clear();
    }
    win32::pumpWaiting();
}

// Before the program exists (a table of places made before main) the system's density,
// which the manifest's density awareness makes the screen's own.
int pixelsPerInch() {
    Form* main = win32::messageSink() ? Application::instance().mainWindow() : nullptr;
    return main ? win32::dpiOf(windowOf(*main)) : win32::systemDpi();
}

PixelRect placeOf(const Control& control) {
    HWND window = windowOf(control);
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    const POINT offset = win32::containerOffset(GetParent(window));
    OffsetRect(&rect, offset.x, offset.y);
    return rectOf(rect);
}

PixelRect clientOnScreen(const Form& form) {
    RECT client;
    GetClientRect(windowOf(form), &client);
    MapWindowPoints(windowOf(form), nullptr, reinterpret_cast<POINT*>(&client), 2);
    return rectOf(client);
}

PixelRect frameOnScreen(const Form& form) {
    RECT frame;
    GetWindowRect(windowOf(form), &frame);
    return rectOf(frame);
}

PixelRect screenArea() {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return rectOf(monitor.rcWork);
}

// Siblings in z-order, the topmost first: a lies over b when b comes after it.
bool liesOver(const Control& a, const Control& b) {
    for (HWND below = GetWindow(windowOf(a), GW_HWNDNEXT); below;
         below = GetWindow(below, GW_HWNDNEXT)) {
        if (below == windowOf(b)) {
            return true;
        }
    }
    return false;
}

bool shown(const Form& form) {
    return IsWindowVisible(windowOf(form)) != FALSE;
}

WindowTraits traitsOf(const Form& form) {
    HWND window = windowOf(form);
    const auto style = GetWindowLongPtrW(window, GWL_STYLE);
    const auto exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    WindowTraits traits;
    traits.minButton = (style & WS_MINIMIZEBOX) != 0;
    traits.maxButton = (style & WS_MAXIMIZEBOX) != 0;
    traits.closeButton =
        (style & WS_SYSMENU) != 0 && !(GetClassLongPtrW(window, GCL_STYLE) & CS_NOCLOSE);
    traits.resizable = (style & WS_THICKFRAME) != 0;
    traits.ownTaskbarEntry =
        !(exStyle & WS_EX_TOOLWINDOW) &&
        (GetWindow(window, GW_OWNER) == nullptr || (exStyle & WS_EX_APPWINDOW));
    traits.modal = GetPropW(window, win32::kModalProperty) != nullptr;
    return traits;
}

Image grab(Form& form) {
    return grabClient(windowOf(form));
}

bool paintPending(Form& form) {
    HWND window = windowOf(form);
    bool pending = GetUpdateRect(window, nullptr, FALSE) != FALSE;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM found) -> BOOL {
            if (GetUpdateRect(child, nullptr, FALSE)) {
                *reinterpret_cast<bool*>(found) = true;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&pending));
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return pending;
}

std::string shownText(const Control& control) {
    HWND window = windowOf(control);
    const std::string kind = className(window);
    if (kind == "Button" || kind == "Edit" || kind == "FormsLabel") {
        return textOf(window);
    }
    return {};
}

// The font as the system realized it: the face it found and the size of its em.
Font shownFont(const Control& control) {
    HWND window = windowOf(control);
    auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const double em = emPixels(dc, metrics);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    const int dpi = win32::dpiOf(window);
    return Font{win32::utf8(face), em * 72.0 / dpi, metrics.tmWeight >= FW_SEMIBOLD};
}

// The control's own font, asked for again at the other density, as the back end asks for it.
FaceAt faceAt(const Control& control, int dpi) {
    HWND window = windowOf(control);
    auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    LOGFONTW log{};
    GetObjectW(font ? font : GetStockObject(DEFAULT_GUI_FONT), sizeof log, &log);
    log.lfHeight = MulDiv(log.lfHeight, dpi, win32::dpiOf(window));
    HFONT atDpi = CreateFontIndirectW(&log);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, atDpi);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(atDpi);
    return FaceAt{win32::utf8(face), (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0};
}

bool shownChecked(const MenuItem& item) {
    const auto* entry = static_cast<const win32::MenuEntry*>(item.handle());
    return (GetMenuState(entry->menu, entry->number, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

bool shownChecked(const Control& optionButton) {
    return SendMessageW(windowOf(optionButton), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

int shownTab(const Control& tabControl) {
    return int(SendMessageW(windowOf(tabControl), TCM_GETCURSEL, 0, 0));
}

std::vector<std::string> menuBarCaptions(const Form& form) {
    std::vector<std::string> captions;
    HMENU bar = GetMenu(windowOf(form));
    const int count = bar ? GetMenuItemCount(bar) : 0;
    for (int i = 0; i < count; ++i) {
        wchar_t caption[256] = {};
        GetMenuStringW(bar, UINT(i), caption, 256, MF_BYPOSITION);
        captions.push_back(win32::utf8(caption));
    }
    return captions;
}

}  // namespace forms::testing
