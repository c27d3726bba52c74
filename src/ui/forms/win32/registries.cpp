// The program's records of its windows on Win32: every control's window with what it does
// for the routing, the readers and a change of density; every form's window; the window
// classes of the program's own; and the routing of the standard controls' notifications to
// the control that sent them.

#include "native.h"

#include <unordered_map>
#include <vector>

#include "accessible.h"

namespace forms::win32 {
namespace {

// The pointers are not owned: attach enters a control, and its destructor takes it out.
std::unordered_map<HWND, NativeControl*>& controls() {
    static std::unordered_map<HWND, NativeControl*> map;
    return map;
}

std::unordered_map<HWND, Form*>& forms() {
    static std::unordered_map<HWND, Form*> map;
    return map;
}

}  // namespace

// Controls

NativeControl::~NativeControl() {
    if (window) {
        // Taken out before the window is destroyed, so that nativeOf no longer finds this
        // half-destroyed object for notifications sent on the way.
        controls().erase(window);
        forgetReader(window);
        // The derived parts are gone: messages of the window's destruction must not reach
        // its WindowProcedure any more.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
}

// Comes after the window is created. Until then nativeOf does not know the window, and
// routeToControl passes over what it sends during its creation.
void NativeControl::attach(Control& owner, HWND made, ReaderRole readerRole) {
    control = &owner;
    window = made;
    role = readerRole;
    controls()[made] = this;
}

// The text and background colours cover the letters, the brush the area around them. The brush is
// the shared one from brushOf, so nobody may delete it.
HBRUSH NativeControl::colours(HDC dc) {
    SetTextColor(dc, colorRef(systemColour(kButtonText)));
    SetBkColor(dc, colorRef(systemColour(kButtonFace)));
    return brushOf(systemColour(kButtonFace));
}

// Leaves the stacking order alone, because paintBeneath goes by it, and moves no activation.
void NativeControl::place() {
    const RECT rect = pixelsIn(GetParent(window), control->place(), dpiOf(window));
    SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The font goes first, since an overriding place may measure by it, as the tab control does with
// the height of its strip.
void NativeControl::dpiChanged() {
    SendMessageW(window, WM_SETFONT, WPARAM(fontOf(kDefaultFont, dpiOf(window))), TRUE);
    place();
}

NativeControl* nativeOf(HWND window) {
    const auto found = controls().find(window);
    return found == controls().end() ? nullptr : found->second;
}

// True means the message is dealt with and result is the answer to return; on false the caller
// handles the message itself and leaves result aside.
bool routeToControl(HWND /*parent*/, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_COMMAND:
            if (lParam == 0) {
                return false;  // a menu's or an accelerator's, for the window itself
            }
            if (NativeControl* sender = nativeOf(reinterpret_cast<HWND>(lParam))) {
                // The high word is the notification code. The identifier in the low word goes
                // unused: createChild gives its windows none, and the sender is known by its
                // handle.
                sender->command(HIWORD(wParam));
                result = 0;
                return true;
            }
            return false;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (NativeControl* sender = nativeOf(header->hwndFrom)) {
                // Zero is the answer unless notify sets another; notify itself says whether it
                // dealt with the message.
                result = 0;
                return sender->notify(*header, result);
            }
            return false;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
            if (NativeControl* sender = nativeOf(reinterpret_cast<HWND>(lParam))) {
                // A null brush leaves the colours to the window's default handling.
                if (HBRUSH brush = sender->colours(reinterpret_cast<HDC>(wParam))) {
                    result = reinterpret_cast<LRESULT>(brush);
                    return true;
                }
            }
            return false;
        default:
            return false;
    }
}

HWND createChild(const wchar_t* windowClass, const std::wstring& text, DWORD style, DWORD exStyle,
                 const Control& control, WindowProcedure* procedure,
                 const std::function<SIZE(int dpi)>& size) {
    // The common controls are readied before the window is created, by its class. Class names
    // ignore case, and so does the comparison.
    if (lstrcmpiW(windowClass, L"BUTTON") == 0 || lstrcmpiW(windowClass, L"EDIT") == 0) {
        needCommonControls(ICC_STANDARD_CLASSES);
    } else if (lstrcmpiW(windowClass, UPDOWN_CLASSW) == 0) {
        needCommonControls(ICC_UPDOWN_CLASS);
    } else if (lstrcmpiW(windowClass, WC_TABCONTROLW) == 0) {
        needCommonControls(ICC_TAB_CLASSES);
    }
    // The container needs its window by now: it becomes the parent, and its density is used
    // because the child has no window yet to ask.
    HWND parent = hwnd(control.container().containerHandle());
    const int dpi = dpiOf(parent);
    RECT rect = pixelsIn(parent, control.place(), dpi);
    // A size function replaces the width and height of the control's place, while the top left
    // corner stays.
    if (size) {
        const SIZE wanted = size(dpi);
        rect.right = rect.left + wanted.cx;
        rect.bottom = rect.top + wanted.cy;
    }
    // A new child lies beneath its siblings, and one made visible is shown by a SetWindowPos
    // of its own: made hidden, it is raised and shown by one.
    HWND made =
        CreateWindowExW(exStyle, windowClass, text.c_str(), style | WS_CHILD | WS_CLIPSIBLINGS,
                        rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                        nullptr, GetModuleHandleW(nullptr), procedure);
    // No redraw is asked for, as the window is still hidden.
    SendMessageW(made, WM_SETFONT, WPARAM(fontOf(kDefaultFont, dpi)), FALSE);
    answerReaders(made);
    SetWindowPos(made, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return made;
}

// Own window classes

const wchar_t* WindowProcedure::registerClass(const wchar_t* name, UINT style, HCURSOR cursor,
                                              bool windowIcon) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = &WindowProcedure::procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    if (windowIcon) {
        windowClass.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
        windowClass.hIconSm = static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON,
                       GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    }
    RegisterClassExW(&windowClass);
    // Handing the name back lets callers register and keep it in one static initialiser.
    return name;
}

LRESULT CALLBACK WindowProcedure::procedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    // The procedure object passed to CreateWindowExW arrives here and is kept with the window.
    // Messages that come earlier find no object and get the default handling.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<WindowProcedure*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // The link is cleared before handle sees this last message, and self was read before that: the
    // object still gets the message, and the window is not touched after handle, which may delete
    // the object.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    }
    return self ? self->handle(window, message, wParam, lParam)
                : DefWindowProcW(window, message, wParam, lParam);
}

// Forms

Form* formOf(HWND window) {
    // Climbs to the top-level window, so a control inside a tab page leads to its form as well. A
    // null window finds nothing.
    HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
    const auto found = forms().find(root);
    return found == forms().end() ? nullptr : found->second;
}

// The form is not owned and has to be unregistered before it goes away.
void registerForm(HWND window, Form& form) {
    forms()[window] = &form;
}

void unregisterForm(HWND window) {
    forms().erase(window);
}

// Returns just the windows it disabled itself, so nested calls undo their own part. With A and B
// open, dialog C disables both; a dialog D over C then disables only C, and closing D enables C
// while A and B stay disabled.
std::vector<HWND> disableOthers(HWND except) {
    std::vector<HWND> disabled;
    for (const auto& [window, form] : forms()) {
        (void)form;
        if (window != except && IsWindowEnabled(window)) {
            disabled.push_back(window);
        }
    }
    // Disabled in a second pass, because EnableWindow sends messages, and a handler that registers
    // or unregisters a form would disturb the walk through the map.
    for (HWND window : disabled) {
        EnableWindow(window, FALSE);
    }
    return disabled;
}

void enableAgain(const std::vector<HWND>& windows) {
    for (HWND window : windows) {
        // A form closed in the meantime is no longer registered, and its old handle is passed
        // over.
        if (forms().count(window)) {
            EnableWindow(window, TRUE);
        }
    }
}

}  // namespace forms::win32
