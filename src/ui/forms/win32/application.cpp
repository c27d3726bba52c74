// The program on Win32: the density awareness, the
// message sink, the message loop with every window's keys seen by its window first, and
// the regional settings.
//
// Quirks:
// - Keys: no IsDialogMessage; every WM_KEYDOWN and WM_SYSKEYDOWN goes to the window's
//   Form::keyDown before TranslateMessage, in each of the program's loops. The system's own
//   loops (a message box, a menu) take their keys themselves; the program's windows are
//   disabled then.
// - Loops: no WM_QUIT, which a nested loop would have to pass on; each loop runs until its
//   condition holds, and whoever changes the condition outside a message wakes it.
// - Density: the manifest asks for per-monitor awareness (version 2); a program started
//   without it (a test program) asks for it here, before its first window.

#include "forms/application.h"

#include "native.h"

#include "accessible.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "forms/form.h"
#include "forms/keys.h"

namespace forms {
namespace win32 {
namespace {

// A message-only window: it takes the program's posted messages whatever loop runs.
class MessageSink : public WindowProcedure {
public:
    MessageSink() {
        static const wchar_t* windowClass = registerClass(L"FormsSink", 0, nullptr);
        window = CreateWindowExW(0, windowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), this);
    }
    ~MessageSink() override {
        if (window) {
            DestroyWindow(window);
        }
    }
    MessageSink(const MessageSink&) = delete;
    MessageSink& operator=(const MessageSink&) = delete;

    LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kTimerWoke) {
            timerWoke(wParam);
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    HWND window = nullptr;
};

MessageSink* sink = nullptr;

void becomeDpiAware() {
    using SetContext = BOOL(WINAPI*)(HANDLE);
    const auto set = reinterpret_cast<SetContext>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    if (set) {
        set(reinterpret_cast<HANDLE>(-4));  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
    } else {
        SetProcessDPIAware();
    }
}

void dispatch(MSG& message) {
    if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
        if (Form* form = formOf(message.hwnd)) {
            if (form->keyDown(int(message.wParam), shiftState())) {
                return;
            }
        }
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}  // namespace

HWND messageSink() {
    return sink ? sink->window : nullptr;
}

int shiftState() {
    return (GetKeyState(VK_SHIFT) < 0 ? vbShiftMask : 0) |
           (GetKeyState(VK_CONTROL) < 0 ? vbCtrlMask : 0) |
           (GetKeyState(VK_MENU) < 0 ? vbAltMask : 0);
}

void runLoop(const std::function<bool()>& done) {
    MSG message;
    while (!done()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // Whoever posted a quit meant the outermost loop; leave it for that one.
            if (got == 0) {
                PostQuitMessage(int(message.wParam));
            }
            return;
        }
        dispatch(message);
    }
}

bool pumpWaiting() {
    bool any = false;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        any = true;
        if (message.message == WM_QUIT) {
            PostQuitMessage(int(message.wParam));
            break;
        }
        dispatch(message);
    }
    return any;
}

void wakeLoop() {
    if (HWND window = messageSink()) {
        PostMessageW(window, WM_NULL, 0, 0);
    }
}

}  // namespace win32

struct Application::Native {
    std::unique_ptr<win32::MessageSink> sink;
};

void Application::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Application::Application(int& /*argc*/, char** /*argv*/, const ProgramIdentity& program)
    : native_(new Native()) {
    current_ = this;
    win32::becomeDpiAware();
    native_->sink = std::make_unique<win32::MessageSink>();
    win32::sink = native_->sink.get();
    HDC screen = GetDC(nullptr);
    if (screen) {
        ReleaseDC(nullptr, screen);
    }
    if (!native_->sink->window || !screen) {
        std::fprintf(stderr,
                     "%s: нет дисплея, на котором можно показать окна игры. / "
                     "%s: no display to show the game's windows on.\n",
                     program.title, program.title);
        std::_Exit(2);
    }
}

Application::~Application() {
    win32::sink = nullptr;
    native_->sink.reset();
    win32::releaseReaderLibraries();
    current_ = nullptr;
}

int Application::exec() {
    if (!mainWindow_ || ending_) {
        return 0;
    }
    win32::runLoop([this] { return ending_; });
    return 0;
}

// The system paints a window's changes only when the loop finds nothing else waiting. Under
// wine the painting reaches the screen when the thread next looks for a message and finds
// none; a look for one that is never posted is such a time (on Windows it changes nothing).
void Application::paintShown() {
    for (Form* form : forms_) {
        if (!form->hasNative()) {
            continue;
        }
        HWND window = win32::hwnd(form->handle());
        if (IsWindowVisible(window)) {
            RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
    }
    MSG none;
    PeekMessageW(&none, nullptr, win32::kNeverPosted, win32::kNeverPosted, PM_NOREMOVE);
}

std::string Application::decimalSeparator() const {
    wchar_t separator[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 1) {
        return ".";
    }
    return win32::utf8(separator);
}

// The program's windows have been unloaded; the system's message boxes are closed here,
// each by its OK button, so that the code that opened them goes on and returns.
void Application::nativeEnd() {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (lstrcmpW(name, L"#32770") == 0) {
                PostMessageW(window, WM_COMMAND, IDOK, 0);
            }
            return TRUE;
        },
        0);
    win32::wakeLoop();
}

}  // namespace forms
