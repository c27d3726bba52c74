/* What the tests of the installer ask of Windows itself, run in the prefix:
 *
 *   win32probe run COMMAND_LINE
 *     starts COMMAND_LINE as it stands, as Add/Remove Programs or a script starts the command
 *     an uninstall entry registers (CreateProcess, no shell), waits for it and ends with its
 *     exit code. The one argument comes through wine's quoting unchanged.
 *
 *   win32probe controls TITLE
 *     prints the visible controls of the top-level window TITLE, one a line, as
 *     CLASS<TAB>FLAGS<TAB>TEXT, the text's CR LF as \n and its backslashes doubled. FLAGS
 *     are letters: h for a horizontal scroll bar shown, w for a line of the text with a path
 *     in it (a backslash) that the control's width cannot hold and breaks (measured in the
 *     dialogs' font, MS Shell Dlg at 8 points), or - for none. Ends with 1 when no such
 *     window is up.
 *
 *   win32probe click TITLE TEXT
 *     clicks the button TEXT (a check box too; its & marks left out) of the window TITLE,
 *     as the mouse does (BM_CLICK). Ends with 1 when there is no such button.
 *
 * Its output is UTF-8. */

#include <windows.h>

#include <shellapi.h>
#include <stdio.h>
#include <wchar.h>

static void put(const wchar_t* text) {
    char bytes[8192];
    int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, NULL, NULL);
    if (length > 1) {
        fwrite(bytes, 1, (size_t)length - 1, stdout);
    }
}

static int run(const wchar_t* line) {
    wchar_t command[4096];
    if (wcslen(line) >= sizeof command / sizeof *command) {
        return 121;
    }
    wcscpy(command, line);
    STARTUPINFOW startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    if (!CreateProcessW(NULL, command, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process)) {
        fprintf(stderr, "CreateProcess failed: %lu\n", GetLastError());
        return 120;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return (int)code;
}

/* Whether a line of text breaks in a control as wide as width, drawn word-wrapped. */
static BOOL breaks(HDC dc, const wchar_t* line, int length, int width) {
    if (length == 0) {
        return FALSE;
    }
    RECT one = {0, 0, width, 0};
    RECT wrapped = {0, 0, width, 0};
    DrawTextW(dc, L"X", 1, &one, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    DrawTextW(dc, line, length, &wrapped, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
    return wrapped.bottom - wrapped.top > one.bottom - one.top;
}

static BOOL CALLBACK show(HWND control, LPARAM font) {
    if (!IsWindowVisible(control)) {
        return TRUE;
    }
    wchar_t name[64];
    wchar_t text[4096];
    GetClassNameW(control, name, sizeof name / sizeof *name);
    text[0] = 0;
    SendMessageTimeoutW(control, WM_GETTEXT, sizeof text / sizeof *text, (LPARAM)text,
                        SMTO_ABORTIFHUNG, 5000, NULL);
    /* Shown, a control's own scroll bar is in its style; wine answers GetScrollBarInfo for
     * another process's window with nothing. */
    BOOL scrolls = (GetWindowLongW(control, GWL_STYLE) & WS_HSCROLL) != 0;
    BOOL cut = FALSE;
    if (_wcsicmp(name, L"Static") == 0) {
        RECT client;
        GetClientRect(control, &client);
        HDC dc = GetDC(NULL);
        HGDIOBJ old = SelectObject(dc, (HFONT)font);
        for (const wchar_t* line = text; *line && !cut;) {
            const wchar_t* end = wcspbrk(line, L"\r\n");
            int length = end ? (int)(end - line) : (int)wcslen(line);
            const wchar_t* slash = wcschr(line, L'\\');
            cut = slash && slash - line < length && breaks(dc, line, length, client.right);
            line += length;
            while (*line == L'\r' || *line == L'\n') {
                ++line;
            }
        }
        SelectObject(dc, old);
        ReleaseDC(NULL, dc);
    }
    put(name);
    put(L"\t");
    put(scrolls || cut ? L"" : L"-");
    put(scrolls ? L"h" : L"");
    put(cut ? L"w" : L"");
    put(L"\t");
    for (const wchar_t* c = text; *c; ++c) {
        if (*c == L'\r') {
            continue;
        }
        wchar_t one[2] = {*c, 0};
        put(*c == L'\n' ? L"\\n" : *c == L'\\' ? L"\\\\" : *c == L'\t' ? L"\\t" : one);
    }
    put(L"\n");
    return TRUE;
}

static int controls(const wchar_t* title) {
    HWND window = FindWindowW(NULL, title);
    if (!window) {
        return 1;
    }
    HDC screen = GetDC(NULL);
    int height = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(NULL, screen);
    HFONT font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH, L"MS Shell Dlg");
    EnumChildWindows(window, show, (LPARAM)font);
    DeleteObject(font);
    fflush(stdout);
    return 0;
}

struct button {
    const wchar_t* text;
    HWND found;
};

static BOOL CALLBACK find_button(HWND control, LPARAM wanted) {
    struct button* button = (struct button*)wanted;
    wchar_t name[64];
    wchar_t text[512];
    GetClassNameW(control, name, sizeof name / sizeof *name);
    GetWindowTextW(control, text, sizeof text / sizeof *text);
    /* As it reads: without the & that marks the key of a button's letter. */
    wchar_t* to = text;
    for (const wchar_t* from = text; *from; ++from) {
        if (*from != L'&') {
            *to++ = *from;
        }
    }
    *to = 0;
    if (_wcsicmp(name, L"Button") == 0 && wcscmp(text, button->text) == 0) {
        button->found = control;
        return FALSE;
    }
    return TRUE;
}

static int click(const wchar_t* title, const wchar_t* text) {
    HWND window = FindWindowW(NULL, title);
    struct button button = {text, NULL};
    if (window) {
        EnumChildWindows(window, find_button, (LPARAM)&button);
    }
    if (!button.found) {
        return 1;
    }
    SendMessageTimeoutW(button.found, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, NULL);
    return 0;
}

int main(void) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments || count < 3) {
        fprintf(stderr, "usage: win32probe run COMMAND_LINE | controls TITLE | click TITLE TEXT\n");
        return 122;
    }
    if (count == 4 && wcscmp(arguments[1], L"click") == 0) {
        return click(arguments[2], arguments[3]);
    }
    if (count != 3) {
        return 122;
    }
    if (wcscmp(arguments[1], L"run") == 0) {
        return run(arguments[2]);
    }
    if (wcscmp(arguments[1], L"controls") == 0) {
        return controls(arguments[2]);
    }
    return 122;
}
