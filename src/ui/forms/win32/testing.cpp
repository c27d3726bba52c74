// The tests' hands and eyes on Win32: input posted as the system posts it, to the window the
// system would route it to, and passed through the program's message loop; pictures from the
// windows' own surfaces; readings through oleacc as a screen reader takes them.
//
// Quirks:
// - Keys: only the key-down and key-up are posted; TranslateMessage in the loop makes the
//   characters from them, as from a real keyboard, with the Shift state set by
//   SetKeyboardState. Characters that no key of the layout gives are posted as WM_CHAR.
//   Alt is held only in the keyboard state: a posted Alt key-up would open the menu bar.
// - Mouse: the press goes to the window that the hit test finds from the top of the
//   z-order, through every window that answers HTTRANSPARENT; the release goes to the
//   window that captured the mouse, if one did. A second press on the same window within the
//   system's double-click time and distance arrives as WM_xBUTTONDBLCLK when the window's
//   class takes double clicks.

#include "forms/testing.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "forms/application.h"
#include "forms/form.h"
#include "forms/keys.h"
#include "forms/menu.h"
#include "menuentry.h"
#include "native.h"

#include <oleacc.h>

namespace forms::testing {
namespace {

using namespace std::chrono;

HWND windowOf(const Form& form) {
    return win32::hwnd(form.handle());
}

HWND windowOf(const Control& control) {
    return win32::hwnd(control.handle());
}

// The window the system gives a mouse press at `screen` to, under `parent` (in its
// subtree), or none when every window there lets it through.
HWND hitTest(HWND parent, POINT screen) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect;
        GetWindowRect(child, &rect);
        if (!IsWindowVisible(child) || !IsWindowEnabled(child) || !PtInRect(&rect, screen)) {
            continue;
        }
        if (HWND found = hitTest(child, screen)) {
            return found;
        }
    }
    const LRESULT code = SendMessageW(parent, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    return code == HTTRANSPARENT ? nullptr : parent;
}

struct LastPress {
    HWND window = nullptr;
    int button = 0;
    POINT at{};
    steady_clock::time_point when{};
};
LastPress lastPress;

UINT pressMessage(int button, bool doubleClick) {
    switch (button) {
        case vbRightButton:
            return doubleClick ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
        case vbMiddleButton:
            return doubleClick ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
        default:
            return doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    }
}

UINT releaseMessage(int button) {
    switch (button) {
        case vbRightButton:
            return WM_RBUTTONUP;
        case vbMiddleButton:
            return WM_MBUTTONUP;
        default:
            return WM_LBUTTONUP;
    }
}

WPARAM mouseKeys(int button, int shift, bool down) {
    WPARAM keys = 0;
    if (down) {
        keys |= button == vbRightButton    ? MK_RBUTTON
                : button == vbMiddleButton ? MK_MBUTTON
                                           : MK_LBUTTON;
    }
    if (shift & vbShiftMask) {
        keys |= MK_SHIFT;
    }
    if (shift & vbCtrlMask) {
        keys |= MK_CONTROL;
    }
    return keys;
}

LPARAM clientPoint(HWND window, POINT screen) {
    POINT inside = screen;
    ScreenToClient(window, &inside);
    return MAKELPARAM(inside.x, inside.y);
}

// The pixel that holds the point: a press there lies at the twips where that pixel starts,
// never past the point (10 twips a pixel at 144 dpi, so 2415 is in the pixel of 2410).
int pixelHolding(int twips, int dpi) {
    const long long scaled = static_cast<long long>(twips) * dpi;
    return int(scaled >= 0 ? scaled / kTwipsPerInch
                           : -((-scaled + kTwipsPerInch - 1) / kTwipsPerInch));
}

POINT screenPoint(const Form& form, TwipPoint at) {
    HWND window = windowOf(form);
    const int dpi = win32::dpiOf(window);
    POINT point{pixelHolding(at.x, dpi), pixelHolding(at.y, dpi)};
    ClientToScreen(window, &point);
    return point;
}

bool isDoubleClick(HWND window, int button, POINT at) {
    const auto interval = milliseconds(GetDoubleClickTime());
    const int dx = GetSystemMetrics(SM_CXDOUBLECLK) / 2, dy = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    const bool takesThem = (GetClassLongPtrW(window, GCL_STYLE) & CS_DBLCLKS) != 0;
    return takesThem && lastPress.window == window && lastPress.button == button &&
           steady_clock::now() - lastPress.when <= interval &&
           std::abs(lastPress.at.x - at.x) <= dx && std::abs(lastPress.at.y - at.y) <= dy;
}

void press(HWND target, int button, POINT screen, int shift) {
    const bool doubleClick = isDoubleClick(target, button, screen);
    PostMessageW(target, pressMessage(button, doubleClick), mouseKeys(button, shift, true),
                 clientPoint(target, screen));
    // A third press starts afresh, as the system counts.
    lastPress = doubleClick ? LastPress{} : LastPress{target, button, screen, steady_clock::now()};
    win32::pumpWaiting();
}

void release(HWND target, int button, POINT screen, int shift) {
    if (HWND captured = GetCapture()) {
        target = captured;
    }
    PostMessageW(target, releaseMessage(button), mouseKeys(button, shift, false),
                 clientPoint(target, screen));
    win32::pumpWaiting();
}

// Presses reach a window only while it takes input.
HWND pressTarget(const Form& form, POINT screen) {
    HWND window = windowOf(form);
    if (!IsWindowEnabled(window)) {
        return nullptr;
    }
    HWND found = hitTest(window, screen);
    return found ? found : window;
}

void mouseAction(Form& form, int button, TwipPoint at, int shift, bool down) {
    const POINT screen = screenPoint(form, at);
    HWND target = pressTarget(form, screen);
    if (!target) {
        return;
    }
    if (down) {
        press(target, button, screen, shift);
    } else {
        release(target, button, screen, shift);
    }
}

// The keyboard state with exactly these of Shift, Ctrl and Alt held.
void holdModifiers(int shift) {
    BYTE state[256];
    GetKeyboardState(state);
    const auto set = [&](int key, bool held) { state[key] = held ? 0x80 : 0; };
    set(VK_SHIFT, shift & vbShiftMask);
    set(VK_LSHIFT, shift & vbShiftMask);
    set(VK_CONTROL, shift & vbCtrlMask);
    set(VK_LCONTROL, shift & vbCtrlMask);
    set(VK_MENU, shift & vbAltMask);
    set(VK_LMENU, shift & vbAltMask);
    SetKeyboardState(state);
}

// The keyboard reaches a window only while it takes input: a window disabled under a modal
// one gets no keys, as it can hold no focus.
HWND keyTarget(const Form& form) {
    HWND window = windowOf(form);
    if (!IsWindowEnabled(window)) {
        return nullptr;
    }
    HWND focus = GetFocus();
    return focus && (focus == window || IsChild(window, focus)) ? focus : window;
}

bool isExtendedKey(int keyCode) {
    return keyCode == vbKeyLeft || keyCode == vbKeyUp || keyCode == vbKeyRight ||
           keyCode == vbKeyDown;
}

LPARAM keyData(int keyCode, bool alt, bool wasDown, bool up) {
    const UINT scan = MapVirtualKeyW(UINT(keyCode), MAPVK_VK_TO_VSC);
    LPARAM data = 1 | LPARAM(scan & 0xFF) << 16;
    if (isExtendedKey(keyCode)) {
        data |= LPARAM(1) << 24;
    }
    if (alt) {
        data |= LPARAM(1) << 29;
    }
    if (wasDown || up) {
        data |= LPARAM(1) << 30;
    }
    if (up) {
        data |= LPARAM(1) << 31;
    }
    return data;
}

std::string textOf(HWND window) {
    return win32::windowText(window);
}

std::string className(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return win32::utf8(name);
}

// The thread's open message box: the system's dialog window.
HWND messageBoxWindow() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL {
            if (IsWindowVisible(window) && className(window) == "#32770") {
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

std::vector<HWND> buttonsOf(HWND box) {
    std::vector<HWND> buttons;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowVisible(child) && className(child) == "Button") {
            buttons.push_back(child);
        }
    }
    return buttons;
}

PixelRect rectOf(const RECT& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

std::string fromBstr(BSTR text) {
    std::string result = text ? win32::utf8(std::wstring(text, SysStringLen(text))) : "";
    SysFreeString(text);
    return result;
}

Role roleFrom(LONG role) {
    switch (role) {
        case ROLE_SYSTEM_STATICTEXT:
            return Role::Text;
        case ROLE_SYSTEM_GRAPHIC:
            return Role::Picture;
        case ROLE_SYSTEM_PUSHBUTTON:
            return Role::Button;
        case ROLE_SYSTEM_RADIOBUTTON:
            return Role::Option;
        case ROLE_SYSTEM_TEXT:
            return Role::Edit;
        case ROLE_SYSTEM_GROUPING:
            return Role::Group;
        case ROLE_SYSTEM_PAGETABLIST:
        case ROLE_SYSTEM_PAGETAB:
            return Role::Tab;
        default:
            return Role::Other;
    }
}


IAccessible* readerOf(HWND window) {
    IAccessible* reader = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&reader)))) {
        return nullptr;
    }
    return reader;
}

VARIANT self() {
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = CHILDID_SELF;
    return child;
}

// The MSAA role of an element: the object itself (CHILDID_SELF) or one of its simple
// children; 0 when it tells none.
LONG roleOf(IAccessible* reader, VARIANT child) {
    VARIANT role;
    VariantInit(&role);
    LONG found = 0;
    if (SUCCEEDED(reader->get_accRole(child, &role)) && role.vt == VT_I4) {
        found = role.lVal;
    }
    VariantClear(&role);
    return found;
}

// What the reader says of an element.
Reading readingOf(IAccessible* reader, VARIANT child) {
    Reading reading;
    BSTR name = nullptr, description = nullptr;
    if (reader->get_accName(child, &name) == S_OK) {
        reading.name = fromBstr(name);
    }
    if (reader->get_accDescription(child, &description) == S_OK) {
        reading.description = fromBstr(description);
    }
    reading.role = roleFrom(roleOf(reader, child));
    return reading;
}

// The buttons and tabs below an element, depth first, as a reader walks them through
// AccessibleChildren: a tab strip holds only its tabs.
void collectParts(IAccessible* from, std::vector<Reading>& parts) {
    const bool tabStrip = roleOf(from, self()) == ROLE_SYSTEM_PAGETABLIST;
    LONG count = 0;
    if (FAILED(from->get_accChildCount(&count)) || count <= 0) {
        return;
    }
    std::vector<VARIANT> children(static_cast<std::size_t>(count));
    LONG got = 0;
    if (FAILED(AccessibleChildren(from, 0, count, children.data(), &got))) {
        return;
    }
    for (LONG i = 0; i < got; ++i) {
        VARIANT& child = children[std::size_t(i)];
        IAccessible* object = nullptr;
        if (child.vt == VT_DISPATCH && child.pdispVal) {
            child.pdispVal->QueryInterface(__uuidof(IAccessible),
                                           reinterpret_cast<void**>(&object));
        }
        IAccessible* element = object ? object : from;
        const VARIANT id = object ? self() : child;
        const LONG role = roleOf(element, id);
        if (role == ROLE_SYSTEM_PAGETAB || (role == ROLE_SYSTEM_PUSHBUTTON && !tabStrip)) {
            parts.push_back(readingOf(element, id));
        } else if (object && !tabStrip) {
            collectParts(object, parts);
        }
        if (object) {
            object->Release();
        }
        VariantClear(&child);
    }
}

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
// one as it would paint itself there.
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

void pump(int milliseconds) {
    win32::pumpWaiting();
    const auto end = steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (steady_clock::now() < end) {
        const auto left = duration_cast<std::chrono::milliseconds>(end - steady_clock::now());
        MsgWaitForMultipleObjectsEx(0, nullptr, DWORD(std::max<long long>(0, left.count())),
                                    QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        win32::pumpWaiting();
    }
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    const auto end = steady_clock::now() + milliseconds(timeoutMs);
    while (!condition()) {
        if (steady_clock::now() >= end) {
            return condition();
        }
        pump(5);
    }
    return true;
}

void mouseDown(Form& form, int button, TwipPoint at, int shift) {
    mouseAction(form, button, at, shift, true);
}

void mouseUp(Form& form, int button, TwipPoint at, int shift) {
    mouseAction(form, button, at, shift, false);
}

void click(Form& form, TwipPoint at, int button) {
    mouseDown(form, button, at);
    mouseUp(form, button, at);
}

void doubleClick(Form& form, TwipPoint at, int button) {
    click(form, at, button);
    click(form, at, button);
}

int doubleClickInterval() {
    return int(GetDoubleClickTime());
}

void click(Control& control) {
    HWND window = windowOf(control);
    RECT rect;
    GetWindowRect(window, &rect);
    const POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    press(window, vbLeftButton, middle, 0);
    release(window, vbLeftButton, middle, 0);
}

void keyDown(Form& form, int keyCode, int shift, bool autoRepeat) {
    holdModifiers(shift);
    const bool alt = (shift & vbAltMask) != 0;
    if (HWND target = keyTarget(form)) {
        PostMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, WPARAM(keyCode),
                     keyData(keyCode, alt, autoRepeat, false));
    }
    win32::pumpWaiting();
}

void keyUp(Form& form, int keyCode, int shift) {
    holdModifiers(shift);
    const bool alt = (shift & vbAltMask) != 0;
    if (HWND target = keyTarget(form)) {
        PostMessageW(target, alt ? WM_SYSKEYUP : WM_KEYUP, WPARAM(keyCode),
                     keyData(keyCode, alt, true, true));
    }
    win32::pumpWaiting();
    holdModifiers(0);
}

void key(Form& form, int keyCode, int shift) {
    keyDown(form, keyCode, shift);
    keyUp(form, keyCode, shift);
}

void type(Form& form, const std::string& text) {
    for (const wchar_t character : win32::wide(text)) {
        const SHORT scan = VkKeyScanW(character);
        if (scan != -1 && (HIBYTE(scan) & ~1) == 0) {
            const int shift = (HIBYTE(scan) & 1) ? vbShiftMask : 0;
            key(form, LOBYTE(scan), shift);
        } else if (HWND target = keyTarget(form)) {
            PostMessageW(target, WM_CHAR, WPARAM(character), 1);
            win32::pumpWaiting();
        }
    }
}

// Through the clipboard and Ctrl+V, as the player pastes: the edit control replaces its
// selection with the clipboard's text in one change.
void paste(Form& form, const std::string& text) {
    const std::wstring shown = win32::wide(text);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (shown.size() + 1) * sizeof(wchar_t));
    if (!memory) {
        return;
    }
    std::copy_n(shown.c_str(), shown.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    if (!OpenClipboard(windowOf(form))) {
        GlobalFree(memory);
        return;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_UNICODETEXT, memory)) {
        GlobalFree(memory);
    }
    CloseClipboard();
    key(form, 'V', vbCtrlMask);
}

void choose(MenuItem& item) {
    const auto* entry = static_cast<const win32::MenuEntry*>(item.handle());
    for (Form* form : Application::instance().forms()) {
        HMENU bar = GetMenu(windowOf(*form));
        if (bar && GetMenuState(bar, entry->number, MF_BYCOMMAND) != UINT(-1)) {
            SendMessageW(windowOf(*form), WM_COMMAND, MAKEWPARAM(entry->number, 0), 0);
            return;
        }
    }
}

void resize(Form& form, int width, int height) {
    SetWindowPos(windowOf(form), nullptr, 0, 0, width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    win32::pumpWaiting();
}

void closeBox(Form& form) {
    SendMessageW(windowOf(form), WM_CLOSE, 0, 0);
}

void closeEveryWindow() {
    std::vector<HWND> windows;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM list) -> BOOL {
            if (win32::formOf(window) || className(window) == "#32770") {
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    win32::pumpWaiting();
}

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

std::string shownText(const Control& control) {
    HWND window = windowOf(control);
    const std::string kind = className(window);
    if (kind == "Button" || kind == "Edit" || kind == "TsvetogadLabel") {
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

Reading readerSees(const Control& control) {
    IAccessible* reader = readerOf(windowOf(control));
    if (!reader) {
        return {};
    }
    const Reading reading = readingOf(reader, self());
    reader->Release();
    return reading;
}

std::vector<Reading> readerSeesParts(const Control& control) {
    std::vector<Reading> parts;
    if (IAccessible* reader = readerOf(windowOf(control))) {
        collectParts(reader, parts);
        reader->Release();
    }
    return parts;
}

std::optional<MessageBox> openMessageBox() {
    HWND box = messageBoxWindow();
    if (!box) {
        return std::nullopt;
    }
    MessageBox seen;
    seen.title = textOf(box);
    seen.text = textOf(GetDlgItem(box, 0xFFFF));
    // The icon's control has a number of its own on each system (20 on Windows, 1088 on
    // wine): it is the static control that shows an icon.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const auto style = GetWindowLongPtrW(child, GWL_STYLE);
        if (className(child) == "Static" && (style & SS_TYPEMASK) == SS_ICON) {
            const auto icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
            seen.warningIcon = icon && icon == LoadIconW(nullptr, IDI_WARNING);
        }
    }
    for (HWND button : buttonsOf(box)) {
        seen.buttons.push_back(textOf(button));
    }
    RECT frame;
    GetWindowRect(box, &frame);
    seen.frame = rectOf(frame);
    if (HWND text = GetDlgItem(box, 0xFFFF)) {
        RECT place;
        GetWindowRect(text, &place);
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&place), 2);
        seen.textPlace = rectOf(place);
    }
    // A reader names a dialog by its title and reads the static text in it as what it says.
    if (IAccessible* reader = readerOf(box)) {
        seen.reading.name = readingOf(reader, self()).name;
        seen.reading.role = Role::Other;
        reader->Release();
    }
    if (IAccessible* reader = readerOf(GetDlgItem(box, 0xFFFF))) {
        seen.reading.description = readingOf(reader, self()).name;
        reader->Release();
    }
    return seen;
}

Image grabMessageBox() {
    HWND box = messageBoxWindow();
    return box ? grabClient(box) : Image();
}

void dismissMessageBox() {
    HWND box = messageBoxWindow();
    if (!box) {
        return;
    }
    const std::vector<HWND> buttons = buttonsOf(box);
    if (!buttons.empty()) {
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(buttons.front()), BN_CLICKED),
                     reinterpret_cast<LPARAM>(buttons.front()));
    }
}

Form* activeModalForm() {
    for (Form* form : Application::instance().forms()) {
        HWND window = windowOf(*form);
        if (GetPropW(window, win32::kModalProperty) && IsWindowVisible(window) &&
            IsWindowEnabled(window)) {
            return form;
        }
    }
    return nullptr;
}

}  // namespace forms::testing
