// The message box on Win32: the system's MessageBoxW, over whichever of the program's
// windows is active, with every other window of the program disabled meanwhile, so that it
// is modal over them all. Its OK button speaks the system's language.
//
// Quirks:
// - Colours: the box asks for the desktop's colours, which a dark theme turns dark; a hook
//   of this thread subclasses the box as it is made and answers with the classic ones.
// - Breaks: the system's box breaks its lines at blanks only, so a long run of a path would
//   widen it past the screen; the break opportunities of fitForBox become line breaks.

#include "forms/dialogs.h"

#include "forms/application.h"
#include "forms/colour.h"
#include "forms/form.h"
#include "native.h"

namespace forms {
namespace win32 {
namespace {

constexpr UINT_PTR kBoxSubclass = 0x4D42;

LRESULT CALLBACK classicBox(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR) {
    switch (message) {
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            auto dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, colorRef(systemColour(kButtonText)));
            SetBkColor(dc, colorRef(systemColour(kButtonFace)));
            return reinterpret_cast<LRESULT>(brushOf(systemColour(kButtonFace)));
        }
        case WM_NCDESTROY:
            win32::removeSubclass(window, classicBox, kBoxSubclass);
            break;
        default:
            break;
    }
    return win32::callNext(window, message, wParam, lParam);
}

HHOOK creationHook = nullptr;

LRESULT CALLBACK watchCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        auto window = reinterpret_cast<HWND>(wParam);
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (lstrcmpW(name, L"#32770") == 0) {
            win32::setSubclass(window, classicBox, kBoxSubclass);
        }
    }
    return CallNextHookEx(creationHook, code, wParam, lParam);
}

// The text with each break opportunity (U+200B) a line break.
std::wstring withLineBreaks(const std::wstring& text) {
    std::wstring shown;
    for (const wchar_t c : text) {
        shown += c == L'\u200B' ? L'\n' : c;
    }
    return shown;
}

}  // namespace
}  // namespace win32

void msgBox(const std::string& prompt, int style, const std::string& title) {
    if (Application::instance().ending()) {
        return;
    }
    // The windows behind show what the code changed in them before the box opens over them.
    Application::instance().paintShown();
    HWND owner = GetActiveWindow();
    if (!win32::formOf(owner)) {
        Form* main = Application::instance().mainWindow();
        owner = main ? win32::hwnd(main->handle()) : nullptr;
    }
    const std::vector<HWND> disabled = win32::disableOthers(owner);
    const UINT icon = style == vbExclamation ? MB_ICONWARNING : 0;
    // A box opened from inside another's loop keeps the hook of the outer one.
    const bool hooked = win32::creationHook == nullptr;
    if (hooked) {
        win32::creationHook =
            SetWindowsHookExW(WH_CBT, win32::watchCreation, nullptr, GetCurrentThreadId());
    }
    // Its buttons are the common controls' (the manifest's version 6).
    win32::needCommonControls(ICC_STANDARD_CLASSES);
    MessageBoxW(owner, win32::withLineBreaks(win32::wide(fitForBox(prompt))).c_str(),
                win32::wide(title).c_str(), MB_OK | icon);
    if (hooked) {
        UnhookWindowsHookEx(win32::creationHook);
        win32::creationHook = nullptr;
    }
    win32::enableAgain(disabled);
}

}  // namespace forms
