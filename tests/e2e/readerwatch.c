/* A screen reader's ears on Windows: what an MSAA reader (NVDA, Narrator) is told.
 *
 * It hooks the focus, name and description changes of every other program (SetWinEventHook,
 * out of context), reads the object of each event as a reader does (AccessibleObjectFromEvent,
 * then its name and description) and writes one line for it on its output, in UTF-8:
 *   <event>\t<focused>\t<name>\t<description>\t<window>\t<object>\t<child>\t<value>
 * where event is "focus", "name" or "description", focused is 1 when the event's window
 * holds the keyboard focus of its thread, and window, object and child (in decimal) name the
 * object the event is of (value is what the object holds, as an edit's text): a reader such as NVDA
 * speaks a description change only when they are those of the last focus event. Classic readers
 * speak a name or description change only of the object that has the focus. It says "ready" once
 * the hook is in place.
 *
 * Built by the tests with mingw-w64: -luuid must come before -loleacc, whose own
 * IID_IAccessible names code, not the interface's number. */

#define COBJMACROS
#include <oleacc.h>
#include <windows.h>

static HANDLE output;

static void write_text(const char* text) {
    DWORD written = 0;
    WriteFile(output, text, (DWORD)lstrlenA(text), &written, NULL);
}

/* A BSTR as UTF-8, tabs and line ends made blanks so that a line stays one line. */
static void write_bstr(BSTR text) {
    char utf8[4096];
    int length = 0;
    if (text) {
        length = WideCharToMultiByte(CP_UTF8, 0, text, (int)SysStringLen(text), utf8,
                                     sizeof utf8 - 1, NULL, NULL);
    }
    for (int i = 0; i < length; ++i) {
        if (utf8[i] == '\t' || utf8[i] == '\n' || utf8[i] == '\r') {
            utf8[i] = ' ';
        }
    }
    utf8[length] = '\0';
    write_text(utf8);
}

static void CALLBACK heard(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child,
                           DWORD thread, DWORD time) {
    (void)hook;
    (void)time;
    IAccessible* reader = NULL;
    VARIANT which;
    VariantInit(&which);
    if (FAILED(AccessibleObjectFromEvent(window, (DWORD)object, (DWORD)child, &reader, &which)) ||
        !reader) {
        return;
    }
    BSTR name = NULL, description = NULL, value = NULL;
    IAccessible_get_accName(reader, which, &name);
    IAccessible_get_accDescription(reader, which, &description);
    IAccessible_get_accValue(reader, which, &value);
    GUITHREADINFO info;
    info.cbSize = sizeof info;
    const BOOL focused = GetGUIThreadInfo(thread, &info) && info.hwndFocus == window;
    write_text(event == EVENT_OBJECT_FOCUS        ? "focus\t"
               : event == EVENT_OBJECT_NAMECHANGE ? "name\t"
                                                  : "description\t");
    write_text(focused ? "1\t" : "0\t");
    write_bstr(name);
    write_text("\t");
    write_bstr(description);
    char place[64];
    wsprintfA(place, "\t%lu\t%ld\t%ld\t", (unsigned long)(ULONG_PTR)window, object, child);
    write_text(place);
    write_bstr(value);
    write_text("\n");
    SysFreeString(name);
    SysFreeString(description);
    SysFreeString(value);
    VariantClear(&which);
    IAccessible_Release(reader);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR line, int show) {
    (void)instance;
    (void)previous;
    (void)line;
    (void)show;
    output = GetStdHandle(STD_OUTPUT_HANDLE);
    CoInitialize(NULL);
    const DWORD flags = WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS;
    if (!SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, NULL, heard, 0, 0, flags) ||
        !SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, NULL, heard, 0, 0,
                         flags)) {
        return 1;
    }
    write_text("ready\n");
    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}
