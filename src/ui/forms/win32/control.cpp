// What every control does on Win32: its window is the handle, and its record (NativeControl)
// places it at the window's density.

#include "forms/control.h"

#include "accessible.h"
#include "native.h"

namespace forms {
namespace win32 {
namespace {

// Programmatic focus: an option button that the program focuses is not chosen by that
// (the button control clicks a radio button that gains the focus).
int focusingDepth = 0;

}  // namespace

bool programFocusing() {
    return focusingDepth > 0;
}

void focusQuietly(HWND window) {
    ++focusingDepth;
    SetFocus(window);
    --focusingDepth;
}

}  // namespace win32

void Control::nativePlace() {
    if (win32::NativeControl* record = win32::nativeOf(win32::hwnd(handle()))) {
        record->place();
    }
}

void Control::nativeVisible() {
    HWND window = win32::hwnd(handle());
    ShowWindow(window, visible_ ? SW_SHOWNA : SW_HIDE);
    win32::repaintArea(window);
}

void Control::nativeEnabled() {
    EnableWindow(win32::hwnd(handle()), enabled_ ? TRUE : FALSE);
}

void Control::nativeAccessible() {
    win32::announceChange(win32::hwnd(handle()));
}

// Shown within its window: the window itself may still be hidden.
bool Control::nativeShowing() const {
    for (HWND window = win32::hwnd(handle()); window; window = GetParent(window)) {
        if (!(GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD)) {
            return true;
        }
        if (!(GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE)) {
            return false;
        }
    }
    return true;
}

void Control::nativeFocus() {
    win32::focusQuietly(win32::hwnd(handle()));
}

bool Control::nativeHasFocus() const {
    HWND window = win32::hwnd(handle());
    HWND focus = GetFocus();
    return focus && (focus == window || IsChild(window, focus));
}

}  // namespace forms
