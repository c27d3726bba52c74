// Texts, colours, densities, fonts, the record of the control windows and the routing of
// their notifications, and the painting of what lies beneath a control.

#include "native.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "accessible.h"
#include "forms/form.h"

namespace forms::win32 {
namespace {

// The windows attached to a NativeControl. attach() enters them, the destructor takes them out,
// and nativeOf() looks here when a message or the painting holds only a handle.
std::unordered_map<HWND, NativeControl*>& controls() {
    static std::unordered_map<HWND, NativeControl*> map;
    return map;
}

// The forms by their top-level windows. formOf() searches it by root window, and disableOthers()
// and enableAgain() take it as the list of forms that still exist.
std::unordered_map<HWND, Form*>& forms() {
    static std::unordered_map<HWND, Form*> map;
    return map;
}

// GetDpiForWindow and GetDpiForSystem came with Windows 10; earlier systems have one
// density for every screen, the screen DC's.
using DpiForWindow = UINT(WINAPI*)(HWND);
using DpiForSystem = UINT(WINAPI*)();

// Looked up by name at run time, because a direct import would keep the program from starting on a
// system without the function. The result is null there, so callers test it before calling.
template <class F>
F user32Function(const char* name) {
    return reinterpret_cast<F>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// The family of a face, for a system that lacks the face itself and stands another in for
// it: a serif face for "Times New Roman", a sans-serif one for "MS Sans Serif".
BYTE familyOf(const std::string& face) {
    // "MS Sans Serif" contains both "Sans" and "Serif", so sans must win over serif below. "Times
    // New Roman" contains neither and counts as serif by its beginning.
    const bool sans = face.find("Sans") != std::string::npos;
    const bool serif = face.find("Serif") != std::string::npos || face.find("Times") == 0;
    if (face.find("Courier") == 0) {
        return FIXED_PITCH | FF_MODERN;
    }
    return VARIABLE_PITCH | (serif && !sans ? FF_ROMAN : FF_SWISS);
}

// Falls back to 96, the classic density, when the device gives no positive number, so that
// conversions have a usable density.
int screenDcDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

}  // namespace

// The first conversion only counts the characters, the second fills a string of that length. The
// byte count is passed, so no terminator is counted. Empty text returns early because the system
// call treats a length of zero as an error.
std::wstring wide(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring result(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), result.data(), length);
    return result;
}

std::string utf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string result(std::size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(), length, nullptr,
                        nullptr);
    return result;
}

std::string windowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    // One character more than the text, for the terminator that GetWindowTextW writes; the resize
    // below drops it again.
    std::wstring text(std::size_t(length) + 1, L'\0');
    GetWindowTextW(window, text.data(), length + 1);
    text.resize(std::size_t(length));
    return utf8(text);
}

// A Colour's number has red in the high byte, a COLORREF has it in the low one: 0xFF8000 becomes
// 0x000080FF.
COLORREF colorRef(Colour colour) {
    const std::uint32_t rgb = rgbOf(colour);
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// One brush per colour, made at first use and kept for the program's life. Callers share it and
// must not delete it.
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

// The window's own density where the system can tell it. A null window, or one for which the
// system answers 0, gets the system's density.
int dpiOf(HWND window) {
    static const auto forWindow = user32Function<DpiForWindow>("GetDpiForWindow");
    if (forWindow && window) {
        if (const UINT dpi = forWindow(window)) {
            return int(dpi);
        }
    }
    return systemDpi();
}

RECT pixels(TwipRect place, int dpi) {
    const int left = px(place.left, dpi);
    const int top = px(place.top, dpi);
    // Width and height are converted by themselves and not as the difference of converted edges,
    // so controls of equal size stay equal in pixels wherever they stand.
    return RECT{left, top, left + px(place.width, dpi), top + px(place.height, dpi)};
}

// One font per face, size, weight and density, kept in the map and shared: callers select it but
// must not delete it. The size is keyed in whole hundredths of a point, 8.25 as 825, so that the
// comparison is exact.
HFONT fontOf(const Font& font, int dpi) {
    using Key = std::tuple<std::string, long, bool, int>;
    static std::map<Key, HFONT> fonts;
    const long hundredths = std::lround(font.points * 100);
    HFONT& made = fonts[Key{font.face, hundredths, font.bold, dpi}];
    if (!made) {
        LOGFONTW log{};
        // Negative asks for the height of the characters without the internal leading. 8.25 points
        // at 96 dpi give 825 * 96 / 7200 = 11, so -11; at 144 dpi 16.5 is rounded to 17.
        log.lfHeight = -MulDiv(int(hundredths), dpi, 72 * 100);
        log.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
        // Asks the system's font choice for a face with Cyrillic letters.
        log.lfCharSet = RUSSIAN_CHARSET;
        log.lfOutPrecision = OUT_DEFAULT_PRECIS;
        log.lfClipPrecision = CLIP_DEFAULT_PRECIS;
        log.lfQuality = CLEARTYPE_QUALITY;
        log.lfPitchAndFamily = familyOf(font.face);
        const std::wstring face = wide(font.face);
        // lfFaceName is a fixed array: a longer name is cut to fit, its terminator included.
        lstrcpynW(log.lfFaceName, face.c_str(), LF_FACESIZE);
        made = CreateFontIndirectW(&log);
    }
    return made;
}

// Text

namespace {

// The zero-width space: a line may break at it, but it is never drawn. wrapText counts it as no
// width, and textWidth and drawTextLine take it out first.
constexpr wchar_t kBreakOpportunity = L'\u200B';

// Only the space and the tab. A no-break space is not among them, so wrapText does not break a
// line at it.
bool isBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

// The characters that are drawn, with their advances as the font measures them.
std::vector<int> advancesOf(HDC dc, const std::wstring& text) {
    std::vector<int> ends(text.size(), 0);
    SIZE size{};
    if (!text.empty()) {
        // Fills ends with the distance from the text's start to the end of each character. Ends of
        // 7, 13 and 20 become advances of 7, 6 and 7 below. Without a count to fill, the limit of
        // 0 is ignored.
        GetTextExtentExPointW(dc, text.c_str(), int(text.size()), 0, nullptr, ends.data(), &size);
    }
    std::vector<int> advances(text.size(), 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        advances[i] = ends[i] - (i == 0 ? 0 : ends[i - 1]);
    }
    return advances;
}

std::wstring withoutBreakOpportunities(const std::wstring& text) {
    std::wstring shown;
    for (const wchar_t c : text) {
        if (c != kBreakOpportunity) {
            shown += c;
        }
    }
    return shown;
}

}  // namespace

int textWidth(HDC dc, const std::wstring& text) {
    const std::wstring shown = withoutBreakOpportunities(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, shown.c_str(), int(shown.size()), &size);
    return size.cx;
}

// Draws one line with its top left corner at x, y, in the font, colour and background mode the
// caller has set in dc. The advances are passed along, so the characters stand where wrapText
// counted them. A null clip draws unclipped.
void drawTextLine(HDC dc, int x, int y, const std::wstring& text, const RECT* clip) {
    const std::wstring shown = withoutBreakOpportunities(text);
    if (shown.empty()) {
        return;
    }
    std::vector<int> advances = advancesOf(dc, shown);
    // x and y mean the top left corner only in this alignment, and without TA_NOUPDATECP they
    // would be ignored for the current position. The caller's alignment is put back afterwards.
    const UINT align = SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    ExtTextOutW(dc, x, y, clip ? ETO_CLIPPED : 0, clip, shown.c_str(), UINT(shown.size()),
                advances.data());
    SetTextAlign(dc, align);
}

// Breaks text into lines at most width pixels wide, in the font selected in dc. Each paragraph is
// cut greedily: count what fits, go back to a place to break, drop the blanks there, and go on
// with the rest.
std::vector<std::wstring> wrapText(HDC dc, const std::wstring& text, int width) {
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    // The end itself still counts as a start, so empty text gives one empty line and "a\n" gives
    // "a" and an empty line.
    while (start <= text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) {
            end = text.size();
        }
        std::wstring paragraph = text.substr(start, end - start);
        // The carriage return of a "\r\n" pair would otherwise be measured and drawn as a
        // character.
        if (!paragraph.empty() && paragraph.back() == L'\r') {
            paragraph.pop_back();
        }
        std::size_t at = 0;
        // Runs at least once, so that an empty paragraph keeps its empty line.
        do {
            // How much of the rest fits, counting break opportunities as nothing.
            std::size_t fits = at;
            int used = 0;
            // Measured anew from `at`, so advances is indexed from the line's start and not from
            // the paragraph's.
            const std::vector<int> advances = advancesOf(dc, paragraph.substr(at));
            while (fits < paragraph.size()) {
                const int advance =
                    paragraph[fits] == kBreakOpportunity ? 0 : advances[fits - at];
                if (used + advance > width) {
                    break;
                }
                used += advance;
                ++fits;
            }
            std::size_t next = fits;
            if (fits < paragraph.size()) {
                // Back to the last blank or break opportunity; a word wider than the line
                // breaks where it must, after at least one character.
                std::size_t breakAt = fits;
                // With 10 pixels a character and a width of 40, "ab cd" fits up to index 4. The
                // search goes back from there to the blank at 2, giving "ab" and then "cd". If the
                // character at `fits` is itself a blank, the line ends right there.
                while (breakAt > at && !isBlank(paragraph[breakAt]) &&
                       paragraph[breakAt] != kBreakOpportunity) {
                    --breakAt;
                }
                if (breakAt == at) {
                    // "abcdef" at 10 pixels a character and a width of 35 is cut after three. If
                    // not even one character fits, as at width 0, at + 1 still moves on; without
                    // it the loop would never end.
                    breakAt = std::max(fits, at + 1);
                }
                fits = breakAt;
                next = breakAt;
            }
            std::size_t lineEnd = fits;
            // Blanks at the end would count in the line's width and push right-aligned or centred
            // text to the left.
            while (lineEnd > at && isBlank(paragraph[lineEnd - 1])) {
                --lineEnd;
            }
            lines.push_back(paragraph.substr(at, lineEnd - at));
            // The blanks at the break belong to neither line. Those that open a paragraph are
            // kept, since only what follows a break is skipped.
            while (next < paragraph.size() &&
                   (isBlank(paragraph[next]) || paragraph[next] == kBreakOpportunity)) {
                ++next;
            }
            at = next;
        } while (at < paragraph.size());
        // Steps over the newline. After the last paragraph this is one past the text's size, which
        // ends the loop.
        start = end + 1;
    }
    return lines;
}

// Controls

NativeControl::~NativeControl() {
    // Null when attach() was never called; then there is no window to destroy and no entry to
    // remove.
    if (window) {
        controls().erase(window);
        forgetReader(window);
        // The derived parts are gone: messages of the window's destruction must not reach
        // its WindowProcedure any more.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
}

// From here on the object owns the window and destroys it in its destructor. Messages sent while
// the window was being created came before this, when `window` was not yet set and nativeOf() did
// not find the object.
void NativeControl::attach(Control& owner, HWND made, ReaderRole readerRole) {
    control = &owner;
    window = made;
    role = readerRole;
    controls()[made] = this;
}

// The answer to the WM_CTLCOLOR messages: text colours are set in dc and the returned brush fills
// the background. The brush stays in brushOf's store, so nobody deletes it.
HBRUSH NativeControl::colours(HDC dc) {
    SetTextColor(dc, colorRef(systemColour(kButtonText)));
    SetBkColor(dc, colorRef(systemColour(kButtonFace)));
    return brushOf(systemColour(kButtonFace));
}

// Always worked out from the place in twips at the window's present density, so rounding does not
// add up over density changes. The stacking order is left alone, as paintBeneath depends on it.
void NativeControl::place() {
    const RECT rect = pixels(control->place(), dpiOf(window));
    SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void NativeControl::dpiChanged() {
    // Fonts are kept per density, so the window needs the one for its new density as well as a new
    // place.
    SendMessageW(window, WM_SETFONT, WPARAM(fontOf(kDefaultFont, dpiOf(window))), TRUE);
    place();
}

NativeControl* nativeOf(HWND window) {
    const auto found = controls().find(window);
    return found == controls().end() ? nullptr : found->second;
}

// True means the message is answered and result holds the answer; false leaves it to the caller,
// with result not to be relied on.
bool routeToControl(HWND /*parent*/, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_COMMAND:
            if (lParam == 0) {
                return false;  // a menu's or an accelerator's, for the window itself
            }
            if (NativeControl* sender = nativeOf(reinterpret_cast<HWND>(lParam))) {
                sender->command(HIWORD(wParam));
                result = 0;
                return true;
            }
            return false;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (NativeControl* sender = nativeOf(header->hwndFrom)) {
                // Set beforehand, so a control that handles the notification without an answer of
                // its own answers 0.
                result = 0;
                return sender->notify(*header, result);
            }
            return false;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
            if (NativeControl* sender = nativeOf(reinterpret_cast<HWND>(lParam))) {
                // A null brush means that the control has no colours of its own to give, and the
                // message goes on unanswered.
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
                 const Control& control, WindowProcedure* procedure) {
    HWND parent = hwnd(control.container().containerHandle());
    // The parent's density, since the new window does not exist yet.
    const int dpi = dpiOf(parent);
    const RECT rect = pixels(control.place(), dpi);
    // The procedure travels as the creation parameter and is read back in WM_NCCREATE. It must be
    // passed as a WindowProcedure*: in a class with several bases that part may have another
    // address than the whole object, and the cast back from void* cannot correct it.
    HWND made = CreateWindowExW(exStyle, windowClass, text.c_str(),
                                style | WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE, rect.left,
                                rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                                nullptr, GetModuleHandleW(nullptr), procedure);
    // Puts each new control above its earlier siblings, the order in which paintBeneath looks for
    // what lies below.
    SetWindowPos(made, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(made, WM_SETFONT, WPARAM(fontOf(kDefaultFont, dpi)), FALSE);
    answerReaders(made);
    return made;
}

// Own window classes

const wchar_t* WindowProcedure::registerClass(const wchar_t* name, UINT style, HCURSOR cursor) {
    // The class has no background brush, so its windows paint their own background. The name is
    // handed back as given, so it must live as long as the caller uses the result, as a literal
    // does.
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = &WindowProcedure::procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    windowClass.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    windowClass.hIconSm = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON,
                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    RegisterClassExW(&windowClass);
    return name;
}

LRESULT CALLBACK WindowProcedure::procedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // Stored at WM_NCCREATE, so nearly all messages of the creation already reach the object.
        // One that comes earlier finds no pointer and gets the default handling.
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<WindowProcedure*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // self is read before the pointer is cleared: the object still gets WM_NCDESTROY, the window's
    // last message, and nothing after it.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    }
    return self ? self->handle(window, message, wParam, lParam)
                : DefWindowProcW(window, message, wParam, lParam);
}

// Painting

namespace {

std::unordered_map<HWND, std::function<void(HDC)>>& backgrounds() {
    static std::unordered_map<HWND, std::function<void(HDC)>> map;
    return map;
}

RECT rectInParent(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    // The two corners of the rectangle are mapped as two points, from the screen to the parent's
    // client area.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace

// The function paints in the container's client coordinates and replaces an earlier one. It stays
// until an empty function removes it; then paintBeneath fills with the button face colour.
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
    // Made to match dc and not memory: a new memory DC holds a monochrome bitmap, and one made to
    // match it would have no colours. The size is at least 1 by 1, as a zero size gives no colour
    // bitmap either.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max(1, width), std::max(1, height));
    HGDIOBJ old = SelectObject(memory, bitmap);
    // What the window leaves unpainted then shows what was beneath it when the bitmap is copied
    // back.
    BitBlt(memory, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    SendMessageW(window, WM_PRINT, WPARAM(memory), flags);
    BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

}  // namespace

void printStandard(HWND window, HDC dc) {
    RECT frame;
    GetWindowRect(window, &frame);
    POINT client{0, 0};
    ClientToScreen(window, &client);
    RECT inside;
    GetClientRect(window, &inside);
    // The distance from the window's corner to its client area: a border of two pixels gives 2 and
    // 2. Without a frame both are 0 and the sizes agree, so the first print is skipped.
    const int dx = client.x - frame.left, dy = client.y - frame.top;
    if (dx != 0 || dy != 0 || inside.right != frame.right - frame.left ||
        inside.bottom != frame.bottom - frame.top) {
        printThroughBitmap(window, dc, frame.right - frame.left, frame.bottom - frame.top,
                           PRF_NONCLIENT);
    }
    POINT origin;
    // The client area prints from its own corner, so the origin moves inside the frame, and goes
    // back for the caller at the end.
    OffsetViewportOrgEx(dc, dx, dy, &origin);
    printThroughBitmap(window, dc, inside.right, inside.bottom, PRF_ERASEBKGND | PRF_CLIENT);
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
}

void paintBeneath(HWND self, HDC dc) {
    HWND parent = GetParent(self);
    const RECT own = rectInParent(self);
    // For a control at 30, 20 the origin moves to -30, -20, so the parent's point 30, 20 falls on
    // the dc's 0, 0. The old origin is put back at the end.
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
    std::vector<HWND> below;
    // GW_HWNDNEXT goes down the stacking order, so the nearest sibling is collected first. The
    // painting runs through the list backwards, the lowest first, so that upper ones cover lower
    // ones.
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
        // paintOwn directly and not paintInto: what lies under the sibling is already in dc, and
        // paintInto would start paintBeneath again for each one.
        if (NativeControl* drawn = nativeOf(sibling); drawn && drawn->paintsItself()) {
            drawn->paintOwn(dc);
        } else {
            printStandard(sibling, dc);
        }
        SetViewportOrgEx(dc, before.x, before.y, nullptr);
    }
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
}

// Marks the area in the parent and in all its children, since controls above may show this one
// through. Nothing is painted here; that comes with the next WM_PAINT.
void repaintArea(HWND window) {
    HWND parent = GetParent(window);
    const RECT rect = rectInParent(window);
    RedrawWindow(parent, &rect, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// Composes the control in memory and copies it in one go, so no half-painted state shows on the
// screen. paintOwn may leave pixels alone only if opaque() is false, as only then is the ground
// painted first.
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

void paintDrawn(NativeControl& drawn, HWND window) {
    PAINTSTRUCT paint;
    // BeginPaint marks the window as painted; without it WM_PAINT would keep coming. Its DC is
    // clipped to the part that needs painting, so the full copy changes only that.
    HDC dc = BeginPaint(window, &paint);
    paintInto(drawn, dc);
    EndPaint(window, &paint);
}

LRESULT graphicProcedure(NativeControl& drawn, HWND window, UINT message, WPARAM wParam,
                         LPARAM lParam) {
    switch (message) {
        case WM_NCHITTEST:
            // Hands the mouse to the window beneath, so this one gets no clicks.
            return HTTRANSPARENT;
        case WM_PAINT:
            paintDrawn(drawn, window);
            return 0;
        case WM_PRINTCLIENT:
            paintInto(drawn, reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_ERASEBKGND:
            // Claims the background as erased without touching it; paintInto covers the whole
            // area, and erasing first would flicker.
            return 1;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Forms

Form* formOf(HWND window) {
    // Goes up the parents to the top-level window, so any control's handle finds its form. A null
    // window, or one outside the registered forms, gives null.
    HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
    const auto found = forms().find(root);
    return found == forms().end() ? nullptr : found->second;
}

void registerForm(HWND window, Form& form) {
    forms()[window] = &form;
}

void unregisterForm(HWND window) {
    forms().erase(window);
}

std::vector<HWND> disableOthers(HWND except) {
    std::vector<HWND> disabled;
    for (const auto& [window, form] : forms()) {
        (void)form;
        // Windows already disabled are left out, so with nested calls the inner enableAgain does
        // not wake what the outer call disabled.
        if (window != except && IsWindowEnabled(window)) {
            disabled.push_back(window);
        }
    }
    // A second loop, because EnableWindow sends messages whose handlers could change the record
    // while it is being walked.
    for (HWND window : disabled) {
        EnableWindow(window, FALSE);
    }
    return disabled;
}

void enableAgain(const std::vector<HWND>& windows) {
    for (HWND window : windows) {
        // A form may have gone in the meantime; its handle is skipped.
        if (forms().count(window)) {
            EnableWindow(window, TRUE);
        }
    }
}

}  // namespace forms::win32

namespace forms {

// Measures at the system's density and converts to twips, as no window is involved. The text
// counts as a single line, and the height is the font's, so empty text has width 0 but a full
// line's height.
TwipSize measureText(const Font& font, const std::string& text) {
    const int dpi = win32::systemDpi();
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, win32::fontOf(font, dpi));
    const std::wstring shown = win32::wide(text);
    SIZE size{};
    GetTextExtentPoint32W(screen, shown.c_str(), int(shown.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return {toTwips(size.cx, dpi), toTwips(metrics.tmHeight, dpi)};
}

}  // namespace forms
