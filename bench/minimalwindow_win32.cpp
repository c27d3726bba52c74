// The Windows reference for the start-up and memory figures: the least a plain Win32 program
// needs to show a window like the game's main window, a sizable frame without a maximize
// button, a menu bar of three menus over a 624 x 463 client area (at 96 dpi: the program is
// not density aware, so the system scales it as a whole), centred on the screen, holding the
// same kind of things: six static labels in the game's two faces and a square it paints
// itself, one flat grey, the colour of the game's neutral square, with a black outline, so
// that both windows are seen as painted by the same pixel test. The W functions throughout,
// as in the game.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

constexpr int kClientWidth = 624;
constexpr int kClientHeight = 463;
constexpr COLORREF kClientColour = RGB(200, 200, 200);
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX;
constexpr UINT kExit = 1;
// The square and the labels where the game's layout puts them, in pixels at 96 dpi.
constexpr RECT kSquare{160, 24, 465, 329};

struct LabelPlace {
    const wchar_t* text;
    int left, top, width, height;
    bool large;  // the colour words' face and size, else the counters' captions'
};
constexpr LabelPlace kLabels[] = {
    {L"КРАСНЫЙ", 16, 165, 126, 29, true},
    {L"ЧЁРНЫЙ", 490, 165, 110, 29, true},
    {L"Общее количество попыток", 32, 352, 175, 17, false},
    {L"Количество верных попыток", 32, 392, 179, 17, false},
    {L"Процент предсказывания", 32, 432, 158, 17, false},
    {L"0", 240, 352, 81, 17, false},
};

HFONT makeFont(const wchar_t* face, int pixels, bool bold) {
    LOGFONTW log{};
    log.lfHeight = -pixels;
    log.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    log.lfCharSet = RUSSIAN_CHARSET;
    lstrcpynW(log.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectW(&log);
}

void paintSquare(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    HBRUSH grey = CreateSolidBrush(kClientColour);
    HGDIOBJ oldBrush = SelectObject(dc, grey);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    Rectangle(dc, kSquare.left, kSquare.top, kSquare.right, kSquare.bottom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(grey);
    EndPaint(window, &paint);
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (LOWORD(wParam) == kExit) {
                DestroyWindow(window);
            }
            return 0;
        case WM_PAINT:
            paintSquare(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Three menus of one item each, as many as the game's menu bar holds.
HMENU makeMenuBar() {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, kExit, L"E&xit");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    HMENU options = CreatePopupMenu();
    AppendMenuW(options, MF_STRING, kExit + 1, L"&Settings");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(options), L"&Options");
    HMENU help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING, kExit + 2, L"&About");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"&?");
    return bar;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = GetSysColorBrush(COLOR_ACTIVEBORDER);
    windowClass.lpszClassName = L"MinimalWindow";
    if (!RegisterClassW(&windowClass)) {
        return 1;
    }

    RECT frame{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&frame, kStyle, TRUE, 0);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    RECT area;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"minimal_window", kStyle,
                                  area.left + (area.right - area.left - width) / 2,
                                  area.top + (area.bottom - area.top - height) / 2, width, height,
                                  nullptr, makeMenuBar(), instance, nullptr);
    if (!window) {
        return 1;
    }
    HFONT large = makeFont(L"MS Sans Serif", 24, true);
    HFONT small = makeFont(L"Times New Roman", 15, false);
    for (const LabelPlace& label : kLabels) {
        HWND made =
            CreateWindowExW(0, L"STATIC", label.text, WS_CHILD | WS_VISIBLE, label.left, label.top,
                            label.width, label.height, window, nullptr, instance, nullptr);
        SendMessageW(made, WM_SETFONT, WPARAM(label.large ? large : small), FALSE);
    }
    ShowWindow(window, show);
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return int(message.wParam);
}
