// A window of the program on Win32: one top-level window of the program's own class, whose
// client area is the layout's client area (the menu bar lies outside it, in the frame).
//
// Quirks:
// - Making: the window is made once, with its menu bar, at its size and in the centre of the
//   screen; every later SetMenu or SetWindowPos of a top-level window is another round of
//   frame calculation and, under wine, of requests to the X server. The menu bar is a menu
//   of its own until then.
// - First showing: the window clips its controls (WS_CLIPCHILDREN) only once it is shown.
//   Showing a window that clips them erases every control at once, each through a DC of its
//   own, before anything is painted; shown without, it erases itself alone, and each control
//   erases its ground as it paints, so that the first controls are painted sooner.
// - Size: AdjustWindowRectEx counts the menu bar as one row; a bar that wraps onto a second
//   row takes from the client area, which is then grown by what it lost.
// - Density: WM_GETDPISCALEDSIZE gives the system the exact size at the new density, and
//   WM_DPICHANGED then places the window where the system suggests and re-places every
//   control with fonts of the new density.
// - Modal: a modal showing disables every other window of the program and enables them
//   again when it is hidden, before the system looks for the window to activate; the window
//   active before it is activated again.
// - Focus: the system gives a plain window the focus itself when it is activated; the
//   control that had the focus when the window was left gets it back instead.
// - Mouse: the class takes double clicks (CS_DBLCLKS), so the second press of a double click
//   arrives as WM_xBUTTONDBLCLK and is no press.

#include "forms/form.h"

#include <algorithm>

#include "accessible.h"
#include "forms/application.h"
#include "forms/commandbutton.h"
#include "forms/keys.h"
#include "native.h"

namespace forms {
namespace win32 {
namespace {

DWORD styleOf(const FormStyle& style) {
    DWORD bits = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    if (style.border == BorderStyle::Sizable) {
        bits |= WS_THICKFRAME;
    }
    if (style.minButton) {
        bits |= WS_MINIMIZEBOX;
    }
    if (style.maxButton) {
        bits |= WS_MAXIMIZEBOX;
    }
    return bits;
}

DWORD exStyleOf(const FormStyle& style) {
    return style.border == BorderStyle::FixedDialog ? WS_EX_DLGMODALFRAME : 0;
}

// AdjustWindowRectExForDpi came with Windows 10; before it one density served all.
void adjustForFrame(RECT& rect, DWORD style, bool menu, DWORD exStyle, int dpi) {
    using Adjust = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto forDpi = reinterpret_cast<Adjust>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    if (forDpi) {
        forDpi(&rect, style, menu, exStyle, UINT(dpi));
    } else {
        AdjustWindowRectEx(&rect, style, menu, exStyle);
    }
}

int buttonOf(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
            return vbLeftButton;
        case WM_RBUTTONDOWN:
            return vbRightButton;
        case WM_MBUTTONDOWN:
            return vbMiddleButton;
        default:
            return 0;
    }
}

int mouseShift(WPARAM keys) {
    return ((keys & MK_SHIFT) ? vbShiftMask : 0) | ((keys & MK_CONTROL) ? vbCtrlMask : 0) |
           (GetKeyState(VK_MENU) < 0 ? vbAltMask : 0);
}

}  // namespace

// Each control window of the form, its descendants included.
void forEachControl(HWND form, const std::function<void(NativeControl&)>& visit) {
    struct Visit {
        const std::function<void(NativeControl&)>* visit;
    } context{&visit};
    EnumChildWindows(
        form,
        [](HWND child, LPARAM parameter) -> BOOL {
            if (NativeControl* control = nativeOf(child)) {
                (*reinterpret_cast<Visit*>(parameter)->visit)(*control);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&context));
}

}  // namespace win32

struct Form::Native : win32::WindowProcedure {
    explicit Native(Form& owner) : form(owner) {}
    ~Native() override {
        // A bar that never reached a window; a window destroys its own.
        if (menuBar && !window) {
            DestroyMenu(menuBar);
        }
    }
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;

    Form& form;
    HWND window = nullptr;
    HMENU menuBar = nullptr;
    // Menus added to the bar of a window already made: the frame must make room for them.
    bool barChanged = false;
    std::vector<HWND> disabled;
    HWND activeBefore = nullptr;
    HWND lastFocus = nullptr;

    SIZE frameSizeFor(int dpi) const {
        return frameSize(DWORD(GetWindowLongPtrW(window, GWL_STYLE)),
                         DWORD(GetWindowLongPtrW(window, GWL_EXSTYLE)), dpi);
    }

    SIZE frameSize(DWORD style, DWORD exStyle, int dpi) const {
        const TwipSize client = form.clientSize();
        RECT rect{0, 0, win32::px(client.width, dpi), win32::px(client.height, dpi)};
        win32::adjustForFrame(rect, style, menuBar != nullptr, exStyle, dpi);
        return SIZE{rect.right - rect.left, rect.bottom - rect.top};
    }

    // The top-left corner of a frame of `size` in the centre of the work area of the
    // screen that holds `window` (none: the primary screen).
    POINT centredCorner(SIZE size) const {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        HMONITOR screen = window ? MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY)
                                 : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
        GetMonitorInfoW(screen, &monitor);
        const RECT& area = monitor.rcWork;
        return POINT{area.left + (area.right - area.left - size.cx) / 2,
                     area.top + (area.bottom - area.top - size.cy) / 2};
    }

    bool clientFits(int dpi) const {
        RECT client;
        GetClientRect(window, &client);
        const TwipSize wanted = form.clientSize();
        return client.right == win32::px(wanted.width, dpi) &&
               client.bottom == win32::px(wanted.height, dpi);
    }

    void fitToClient() {
        const int dpi = win32::dpiOf(window);
        if (clientFits(dpi)) {
            return;
        }
        const SIZE size = frameSizeFor(dpi);
        SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT client;
        GetClientRect(window, &client);
        const int lost = win32::px(form.clientSize().height, dpi) - client.bottom;
        if (lost != 0) {
            SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy + lost,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    void centreOnScreen() {
        RECT frame;
        GetWindowRect(window, &frame);
        const POINT corner =
            centredCorner(SIZE{frame.right - frame.left, frame.bottom - frame.top});
        if (corner.x != frame.left || corner.y != frame.top) {
            SetWindowPos(window, nullptr, corner.x, corner.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    void giveInputBack() {
        if (!disabled.empty()) {
            win32::enableAgain(disabled);
            disabled.clear();
        }
        RemovePropW(window, win32::kModalProperty);
    }

    // A press of a button on the window's own surface, in twips.
    void onMouseDown(UINT message, WPARAM wParam, LPARAM lParam) {
        const int dpi = win32::dpiOf(window);
        const TwipPoint at{toTwips(short(LOWORD(lParam)), dpi),
                           toTwips(short(HIWORD(lParam)), dpi)};
        form.mouseDown(win32::buttonOf(message), win32::mouseShift(wParam), at);
    }

    // Leaving, the window notes which of its controls had the focus; coming back, that one
    // gets it again. True when the focus was given back, so the system gives none.
    bool onActivate(WPARAM wParam) {
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            lastFocus = focus && IsChild(window, focus) ? focus : nullptr;
            return true;
        }
        if (lastFocus && IsWindow(lastFocus) && IsChild(window, lastFocus) &&
            IsWindowEnabled(lastFocus)) {
            win32::focusQuietly(lastFocus);
            return true;
        }
        return false;
    }

    // The window moved to a screen of another density: where the system suggests, and every
    // control re-placed, with fonts of the new density.
    void onDpiChanged(const RECT& suggested) {
        SetWindowPos(window, nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        win32::forEachControl(window, [](win32::NativeControl& control) { control.dpiChanged(); });
        InvalidateRect(window, nullptr, TRUE);
    }

    LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
        LRESULT routed = 0;
        if (win32::routeToControl(hwnd, message, wParam, lParam, routed)) {
            return routed;
        }
        switch (message) {
            case WM_CLOSE:
                form.closeBox();
                return 0;
            case WM_ENDSESSION:
                // The user logs off or the system shuts down: the process ends once this
                // returns, with no WM_CLOSE. The program closes as by the main window's close
                // box, so that what closing keeps is kept.
                if (wParam) {
                    if (Form* main = Application::instance().mainWindow()) {
                        main->closeBox();
                    }
                }
                return 0;
            case WM_ERASEBKGND: {
                RECT client;
                GetClientRect(hwnd, &client);
                win32::fillRect(reinterpret_cast<HDC>(wParam), client, form.style().backColor);
                return 1;
            }
            case WM_COMMAND:
                if (lParam == 0 && HIWORD(wParam) == 0) {
                    win32::menuChosen(LOWORD(wParam));
                    return 0;
                }
                break;
            case WM_LBUTTONDOWN:
            case WM_RBUTTONDOWN:
            case WM_MBUTTONDOWN:
                onMouseDown(message, wParam, lParam);
                return 0;
            case WM_LBUTTONDBLCLK:
            case WM_RBUTTONDBLCLK:
            case WM_MBUTTONDBLCLK:
                return 0;  // the second press of a double click is no press
            case WM_ACTIVATE:
                if (onActivate(wParam)) {
                    return 0;
                }
                break;
            case 0x02E4:  // WM_GETDPISCALEDSIZE
                *reinterpret_cast<SIZE*>(lParam) = frameSizeFor(int(LOWORD(wParam)));
                return TRUE;
            case WM_DPICHANGED:
                onDpiChanged(*reinterpret_cast<const RECT*>(lParam));
                return 0;
            case WM_GETOBJECT: {
                LRESULT object = 0;
                if (win32::answerFormReader(hwnd, wParam, lParam, form, object)) {
                    return object;
                }
                break;
            }
            default:
                break;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
};

void Form::NativeDeleter::operator()(Native* native) const {
    delete native;
}

// Made at the size of its client area at the system's density, with its menu bar, in the
// centre of the primary screen; a screen of another density, or a menu bar on two rows,
// is made up for at once.
void Form::makeNative() {
    static const wchar_t* windowClass =
        win32::WindowProcedure::registerClass(L"FormsForm", CS_DBLCLKS, nullptr, true);
    if (!native_) {
        native_.reset(new Native(*this));
    }
    // A window without a task-bar entry of its own belongs to the main window.
    HWND owner = nullptr;
    if (Form* main = Application::instance().mainWindow(); main && !style_.taskbarEntry) {
        owner = win32::hwnd(main->handle());
    }
    const DWORD style = win32::styleOf(style_), exStyle = win32::exStyleOf(style_);
    const int dpi = win32::systemDpi();
    const SIZE size = native_->frameSize(style, exStyle, dpi);
    const POINT corner = native_->centredCorner(size);
    HWND made = CreateWindowExW(exStyle, windowClass, win32::wide(caption_).c_str(), style,
                                corner.x, corner.y, size.cx, size.cy, owner, native_->menuBar,
                                GetModuleHandleW(nullptr), native_.get());
    native_->window = made;
    window_ = made;
    client_ = made;
    win32::registerForm(made, *this);
    win32::setContainerBackground(made, [this](HDC dc) {
        RECT client;
        GetClientRect(native_->window, &client);
        win32::fillRect(dc, client, style_.backColor);
    });
    if (win32::dpiOf(made) != dpi || !native_->clientFits(dpi)) {
        native_->fitToClient();
        native_->centreOnScreen();
    }
}

void Form::destroyNative() {
    HWND window = native_->window;
    native_->giveInputBack();
    win32::setContainerBackground(window, nullptr);
    win32::unregisterForm(window);
    DestroyWindow(window);
    native_->window = nullptr;
    native_->menuBar = nullptr;  // gone with the window
    win32::wakeLoop();
}

void Form::nativeCaption() {
    SetWindowTextW(native_->window, win32::wide(caption_).c_str());
}

// Told as a change of what has the focus in the window, which then reads the window's
// description when it has none of its own (accessible.cpp).
void Form::nativeAccessible() {
    HWND focused = GetFocus();
    const bool inside =
        focused && (focused == native_->window || IsChild(native_->window, focused));
    win32::announceDescription(inside ? focused : native_->window);
}

void Form::nativeShow(bool modal) {
    HWND window = native_->window;
    if (!shownOnce_) {
        // The menu bar, in the frame, has its height once its menus are in.
        if (native_->barChanged) {
            DrawMenuBar(window);
            native_->barChanged = false;
        }
        native_->fitToClient();
        native_->centreOnScreen();
        if (defaultButton_) {
            SendMessageW(win32::hwnd(defaultButton_->handle()), BM_SETSTYLE, BS_DEFPUSHBUTTON,
                         TRUE);
        }
    }
    HWND active = GetActiveWindow();
    native_->activeBefore = active != window ? active : nullptr;
    if (modal && native_->disabled.empty()) {
        SetPropW(window, win32::kModalProperty, reinterpret_cast<HANDLE>(1));
        native_->disabled = win32::disableOthers(window);
    }
    ShowWindow(window, SW_SHOW);
    if (!shownOnce_) {
        SetWindowLongPtrW(window, GWL_STYLE,
                          GetWindowLongPtrW(window, GWL_STYLE) | WS_CLIPCHILDREN);
        // The window paints nothing but its ground, which the showing has erased (or erases
        // now): its own paint would be one more flush of the whole window to the screen
        // before the controls'.
        RedrawWindow(window, nullptr, nullptr, RDW_ERASENOW | RDW_NOCHILDREN);
        RedrawWindow(window, nullptr, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
    }
    SetForegroundWindow(window);
    SetActiveWindow(window);
}

// The window that was active before this one takes the activation back. Where it is gone
// (a box that was closing as this window opened) the main window takes it, if this window
// had it or no window has: left to the system, the activation may go to no window of the program at
// all, and the keys with it.
void Form::nativeHide() {
    HWND window = native_->window;
    native_->giveInputBack();
    const auto takes = [](HWND other) {
        return other && IsWindow(other) && IsWindowVisible(other) && IsWindowEnabled(other);
    };
    HWND before = native_->activeBefore;
    native_->activeBefore = nullptr;
    const HWND active = GetActiveWindow();
    if (!takes(before) && (active == window || !active)) {
        const Form* main = Application::instance().mainWindow();
        before = main && main != this && main->native_ ? main->native_->window : nullptr;
    }
    ShowWindow(window, SW_HIDE);
    if (takes(before)) {
        SetActiveWindow(before);
    }
    win32::wakeLoop();
}

void Form::nativeRunModal() {
    win32::runLoop([this] { return unloaded_ || Application::instance().ending(); });
    native_->giveInputBack();
}

bool Form::nativeVisible() const {
    return IsWindowVisible(native_->window) != FALSE;
}

NativeHandle Form::nativeMenuBar() {
    if (!native_) {
        native_.reset(new Native(*this));
    }
    if (!native_->menuBar) {
        native_->menuBar = CreateMenu();
        if (native_->window) {
            SetMenu(native_->window, native_->menuBar);
        }
    }
    native_->barChanged = native_->window != nullptr;
    return native_->menuBar;
}

}  // namespace forms
