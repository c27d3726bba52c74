// Colours, densities and painting on Win32: the classic colours' brushes, twips at a window's
// density, and the painting of what lies beneath a control, which the stacking of sibling
// windows leaves to each control.

#include "native.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace forms::win32 {
namespace {

// GetDpiForWindow and GetDpiForSystem came with Windows 10; earlier systems have one
// density for every screen, the screen DC's.
using DpiForWindow = UINT(WINAPI*)(HWND);
using DpiForSystem = UINT(WINAPI*)();

// Looks the function up while the program runs, so that the program still starts on systems whose
// user32 lacks it. Null means it is not there, and callers test for that.
template <class F>
F user32Function(const char* name) {
    return reinterpret_cast<F>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// The density the screen DC reports, with 96 in place of a zero or negative answer, so that later
// conversions to pixels never work with nothing.
int screenDcDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

// Holds only offsets other than zero: a container without an entry has its origin at 0, 0.
std::unordered_map<HWND, POINT>& offsets() {
    static std::unordered_map<HWND, POINT> map;
    return map;
}

// The paint functions by container, called by paintBeneath with the container's origin at 0, 0. A
// container without an entry is painted in the button face.
std::unordered_map<HWND, std::function<void(HDC)>>& backgrounds() {
    static std::unordered_map<HWND, std::function<void(HDC)>> map;
    return map;
}

// A RECT is two POINTs in a row, so mapping two points converts both corners at once; the null
// source window stands for the screen.
RECT rectInParent(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace

// A COLORREF keeps red in its lowest byte, the other way round from rgbOf: 0x112233 becomes
// 0x00332211.
COLORREF colorRef(Colour colour) {
    const std::uint32_t rgb = rgbOf(colour);
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The brushes are shared and stay in the map, so callers must not delete them. A new colour's
// entry starts out null, which is what has the brush made on first use.
HBRUSH brushOf(Colour colour) {
    static std::unordered_map<COLORREF, HBRUSH> brushes;
    const COLORREF ref = colorRef(colour);
    HBRUSH& brush = brushes[ref];
    if (!brush) {
        brush = CreateSolidBrush(ref);
    }
    return brush;
}

void fillRect(HDC dc, const RECT& rect, Colour colour) {
    FillRect(dc, &rect, brushOf(colour));
}

int systemDpi() {
    static const auto forSystem = user32Function<DpiForSystem>("GetDpiForSystem");
    return forSystem ? int(forSystem()) : screenDcDpi();
}

// A null window, a system without the function and an answer of 0, which Windows gives for an
// invalid window, all end in the system's density.
int dpiOf(HWND window) {
    static const auto forWindow = user32Function<DpiForWindow>("GetDpiForWindow");
    if (forWindow && window) {
        if (const UINT dpi = forWindow(window)) {
            return int(dpi);
        }
    }
    return systemDpi();
}

// Width and height are converted on their own, not as a right and bottom edge, so controls of one
// size in twips get one size in pixels wherever they lie.
RECT pixels(TwipRect place, int dpi) {
    const int left = px(place.left, dpi);
    const int top = px(place.top, dpi);
    return RECT{left, top, left + px(place.width, dpi), top + px(place.height, dpi)};
}
// An offset of 0, 0 removes the entry. A container does this before its window goes, since Windows
// may give the same handle to a later window.
void setContainerOffset(HWND container, POINT offset) {
    if (offset.x != 0 || offset.y != 0) {
        offsets()[container] = offset;
    } else {
        offsets().erase(container);
    }
}

POINT containerOffset(HWND container) {
    const auto found = offsets().find(container);
    return found == offsets().end() ? POINT{0, 0} : found->second;
}

// With a container offset of 25 pixels down, a control placed 40 pixels down lies at 15 in the
// container's own client area.
RECT pixelsIn(HWND container, TwipRect place, int dpi) {
    RECT rect = pixels(place, dpi);
    const POINT offset = containerOffset(container);
    OffsetRect(&rect, -offset.x, -offset.y);
    return rect;
}

// An empty function removes the entry. Whatever the function captures has to outlive its entry
// here.
void setContainerBackground(HWND container, std::function<void(HDC)> paint) {
    if (paint) {
        backgrounds()[container] = std::move(paint);
    } else {
        backgrounds().erase(container);
    }
}

namespace {

// Paints `window` through WM_PRINT into a bitmap of its own that starts with what dc holds
// there, and puts it back at dc's logical origin.
void printThroughBitmap(HWND window, HDC dc, int width, int height, UINT flags) {
    HDC memory = CreateCompatibleDC(dc);
    // Made compatible with dc, not with memory: a new memory DC holds a monochrome bitmap, and one
    // made to match it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max(1, width), std::max(1, height));
    HGDIOBJ old = SelectObject(memory, bitmap);
    // What dc already holds is copied in first, so parts the window leaves unpainted come back
    // unchanged.
    BitBlt(memory, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    SendMessageW(window, WM_PRINT, WPARAM(memory), flags);
    BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

}  // namespace

// Prints in two passes, the frame and then the client area, each with its own origin. A window of
// 100 pixels with a border of 2 has dx = 2 and a client width of 96: the frame goes to 0, 0 and
// the client area to 2, 2. Without a frame the first pass is skipped.
void printStandard(HWND window, HDC dc) {
    RECT frame;
    GetWindowRect(window, &frame);
    POINT client{0, 0};
    ClientToScreen(window, &client);
    RECT inside;
    GetClientRect(window, &inside);
    const int dx = client.x - frame.left, dy = client.y - frame.top;
    if (dx != 0 || dy != 0 || inside.right != frame.right - frame.left ||
        inside.bottom != frame.bottom - frame.top) {
        printThroughBitmap(window, dc, frame.right - frame.left, frame.bottom - frame.top,
                           PRF_NONCLIENT);
    }
    POINT origin;
    OffsetViewportOrgEx(dc, dx, dy, &origin);
    printThroughBitmap(window, dc, inside.right, inside.bottom, PRF_ERASEBKGND | PRF_CLIENT);
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
}

// Rebuilds in dc what would show if self were not there: the container's background, then the
// visible siblings below self, lowest first. The caller's dc has its origin at self's top left
// corner and gets it back at the end.
void paintBeneath(HWND self, HDC dc) {
    HWND parent = GetParent(self);
    const RECT own = rectInParent(self);
    POINT origin;
    // In the parent's coordinates from here on.
    OffsetViewportOrgEx(dc, -own.left, -own.top, &origin);
    if (const auto found = backgrounds().find(parent); found != backgrounds().end()) {
        found->second(dc);
    } else {
        RECT area;
        GetClientRect(parent, &area);
        fillRect(dc, area, systemColour(kButtonFace));
    }
    // GW_HWNDNEXT leads downwards from self, so the list runs from the nearest sibling to the
    // lowest and is walked backwards for painting.
    std::vector<HWND> below;
    for (HWND sibling = GetWindow(self, GW_HWNDNEXT); sibling;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        below.push_back(sibling);
    }
    for (auto it = below.rbegin(); it != below.rend(); ++it) {
        HWND sibling = *it;
        RECT place = rectInParent(sibling);
        RECT overlap;
        // Its own visibility: in a window not shown yet (a picture taken of it) no control
        // is IsWindowVisible.
        const bool shown = (GetWindowLongPtrW(sibling, GWL_STYLE) & WS_VISIBLE) != 0;
        if (!shown || !IntersectRect(&overlap, &place, &own)) {
            continue;
        }
        POINT before;
        OffsetViewportOrgEx(dc, place.left, place.top, &before);
        // Such a control is asked for its own part only. Going through paintInto would have it
        // paint everything beneath itself again, over what this loop has already laid down.
        if (NativeControl* drawn = nativeOf(sibling); drawn && drawn->paintsItself()) {
            drawn->paintOwn(dc);
        } else {
            printStandard(sibling, dc);
        }
        SetViewportOrgEx(dc, before.x, before.y, nullptr);
    }
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
}

// Invalidates the parent's area with all children in it, not just this window, because controls
// above may show it through themselves. The painting itself comes later, with WM_PAINT.
void repaintArea(HWND window) {
    HWND parent = GetParent(window);
    const RECT rect = rectInParent(window);
    RedrawWindow(parent, &rect, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// Puts the picture together in memory and copies it over in one go, so no half-painted state is
// seen. An opaque control covers its whole area, which saves painting what lies beneath.
void paintInto(NativeControl& drawn, HDC target) {
    RECT client;
    GetClientRect(drawn.window, &client);
    const int width = std::max(1L, client.right), height = std::max(1L, client.bottom);
    HDC memory = CreateCompatibleDC(target);
    HBITMAP bitmap = CreateCompatibleBitmap(target, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    if (!drawn.opaque()) {
        paintBeneath(drawn.window, memory);
    }
    drawn.paintOwn(memory);
    BitBlt(target, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

// BeginPaint also marks the area as painted; without it Windows would go on sending WM_PAINT.
void paintDrawn(NativeControl& drawn, HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    paintInto(drawn, dc);
    EndPaint(window, &paint);
}

LRESULT DrawnControl::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCHITTEST:
            return HTTRANSPARENT;
        case WM_PAINT:
            paintDrawn(*this, hwnd);
            return 0;
        case WM_PRINTCLIENT:
            paintInto(*this, reinterpret_cast<HDC>(wParam));
            return 0;
        // Claims the background as erased: paintInto covers the whole client area, and erasing
        // before it would flicker.
        case WM_ERASEBKGND:
            return 1;
        case WM_NCPAINT:
            return 0;  // no frame: nothing outside the client area, no DC to take for it
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// The control is passed as the window's procedure, so messages sent during creation reach handle
// before attach has recorded the window.
HWND DrawnControl::make(const wchar_t* windowClass, Control& owner, ReaderRole readerRole) {
    HWND made = createChild(windowClass, L"", 0, 0, owner, this);
    attach(owner, made, readerRole);
    return made;
}

bool paintMessage(HWND window, UINT message, WPARAM wParam, void (*paint)(HWND, HDC)) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT painting;
            HDC dc = BeginPaint(window, &painting);
            paint(window, dc);
            EndPaint(window, &painting);
            return true;
        }
        case WM_PRINTCLIENT:
            paint(window, reinterpret_cast<HDC>(wParam));
            return true;
        default:
            return false;
    }
}

}  // namespace forms::win32
