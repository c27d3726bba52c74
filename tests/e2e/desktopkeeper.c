/* Holds the desktop of a wine server for as long as it runs.
 *
 * Wine closes a desktop, and its explorer.exe, about a second after the last program with a
 * window on it has ended. The next program with a window then starts a new explorer.exe
 * beside itself, and on a busy machine that start can fail or come late: the program finds
 * no desktop and makes no window. A message-only window of a program that waits for ever
 * keeps the desktop in use; it is never shown and never takes the focus. It says "ready" on
 * its output once it holds the desktop. */

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR line, int show) {
    (void)previous;
    (void)line;
    (void)show;
    if (!CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, instance,
                         NULL)) {
        return 1;
    }
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "ready\n", 6, &written, NULL);
    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}
