// The tests' hands on Win32: input posted as the system posts it, to the window the system
// would route it to, and passed through the program's message loop.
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

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "../menuentry.h"
#include "forms/application.h"
#include "forms/keys.h"
#include "forms/menu.h"
#include "support.h"

namespace forms::testing {
namespace {

using namespace std::chrono;
using detail::className;
using detail::windowOf;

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

}  // namespace forms::testing
