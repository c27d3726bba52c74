// The tests' hands and eyes on the system's message boxes on Win32, and on the window that
// is shown modally now.

#include <optional>
#include <vector>

#include "forms/application.h"
#include "support.h"

#include <oleacc.h>

namespace forms::testing {
namespace {

using detail::className;
using detail::grabClient;
using detail::readerOf;
using detail::readingOf;
using detail::rectOf;
using detail::self;
using detail::textOf;
using detail::windowOf;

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

}  // namespace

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
