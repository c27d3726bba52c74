// A label on Win32: a window of the program's own class that draws its caption itself, in
// the classic colours, with the layouts' borders; without a back colour it shows what lies
// beneath it.
//
// Quirks:
// - The static control paints its text in the system's colours and, transparent, leaves
//   stale text behind; the label draws everything itself, double-buffered, its lines broken
//   and drawn as they are measured (drawTextLine).
// - Clicks: a press and a release of the left button inside the label; the class takes
//   double clicks, so the second press of a double click arrives as WM_LBUTTONDBLCLK and is
//   no click. Presses of any button stay with the label.
// - The window's text is the caption, for the readers and for the window list. A label is
//   made with its caption and, sizing itself, at its caption's size, measured apart from
//   the window (measuringDc): setting either afterwards is a round of messages each.

#include "forms/label.h"

#include <algorithm>

#include <functional>
#include <string>
#include <vector>

#include "native.h"

namespace forms {
namespace win32 {
namespace {

// Where a line of `width` pixels starts in `area` at the alignment.
int lineLeft(const RECT& area, int width, Alignment alignment) {
    switch (alignment) {
        case Alignment::Right:
            return area.right - width;
        case Alignment::Center:
            return area.left + (area.right - area.left - width) / 2;
        default:
            return area.left;
    }
}

// A one-pixel edge: sunken has its shadow at the top and left, raised at the bottom and right.
void drawEdge(HDC dc, RECT rect, bool sunken) {
    const Colour dark = systemColour(kButtonShadow);
    const Colour light = systemColour(kButtonHighlight);
    const Colour topLeft = sunken ? dark : light;
    const Colour bottomRight = sunken ? light : dark;
    fillRect(dc, RECT{rect.left, rect.top, rect.right, rect.top + 1}, topLeft);
    fillRect(dc, RECT{rect.left, rect.top, rect.left + 1, rect.bottom}, topLeft);
    fillRect(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
    fillRect(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
}

// A table cell's sunken edge, two pixels deep as the system draws one (EDGE_SUNKEN): the
// one-pixel edge, and inside it the dark shadow at the top and left and the 3D light at the
// bottom and right, which closes a white cell where it meets a light ground.
void drawSunkenCell(HDC dc, RECT rect) {
    drawEdge(dc, rect, true);
    InflateRect(&rect, -1, -1);
    fillRect(dc, RECT{rect.left, rect.top, rect.right, rect.top + 1}, systemColour(kDarkShadow));
    fillRect(dc, RECT{rect.left, rect.top, rect.left + 1, rect.bottom}, systemColour(kDarkShadow));
    fillRect(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, systemColour(kLight));
    fillRect(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, systemColour(kLight));
}

}  // namespace
}  // namespace win32

struct Label::Native : win32::NativeControl, win32::WindowProcedure {
    explicit Native(Label& owner) : label(owner) {}

    Label& label;
    bool pressed = false;

    bool paintsItself() const override { return true; }
    bool opaque() const override { return label.style_.backColor.has_value(); }

    int borderWidth() const {
        switch (label.style_.border) {
            case LabelBorder::None:
                return 0;
            case LabelBorder::Sunken:
                return 2;
            default:
                return 1;
        }
    }
    // A table cell keeps its text off the edge it is aligned to by half an "x", as the
    // system's framed labels do, or a long text, which stays whole, by half of what is left
    // beside it.
    int textRoom(HDC dc) const {
        const LabelBorder border = label.style_.border;
        return border == LabelBorder::Sunken || border == LabelBorder::Raised
                   ? win32::textWidth(dc, L"x") / 2
                   : 0;
    }

    void paintOwn(HDC dc) override {
        const LabelStyle& style = label.style_;
        RECT client;
        GetClientRect(window, &client);
        if (style.backColor) {
            win32::fillRect(dc, client, *style.backColor);
        }
        if (style.border == LabelBorder::Sunken) {
            win32::drawSunkenCell(dc, client);
        } else if (style.border != LabelBorder::None) {
            win32::drawEdge(dc, client, style.border != LabelBorder::Raised);
        }
        const std::wstring caption = win32::wide(label.caption_);
        HGDIOBJ old = SelectObject(dc, win32::fontOf(style.font, win32::dpiOf(window)));
        RECT text = client;
        InflateRect(&text, -borderWidth(), -borderWidth());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, win32::colorRef(style.foreColor));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        // A wrapped caption from the top, a single line in the middle of the height.
        const std::vector<std::wstring> lines =
            style.wordWrap ? win32::wrapText(dc, caption, text.right - text.left)
                           : std::vector<std::wstring>{caption};
        int top =
            style.wordWrap ? text.top : text.top + (text.bottom - text.top - metrics.tmHeight) / 2;
        for (const std::wstring& line : lines) {
            const int width = win32::textWidth(dc, line);
            const int room =
                std::min(textRoom(dc), std::max(0, int(text.right - text.left) - width) / 2);
            RECT aligned = text;
            if (style.alignment == Alignment::Left) {
                aligned.left += room;
            } else if (style.alignment == Alignment::Right) {
                aligned.right -= room;
            }
            const int left = win32::lineLeft(aligned, width, style.alignment);
            win32::drawTextLine(dc, left, top, line, &text);
            top += metrics.tmHeight;
        }
        SelectObject(dc, old);
    }

    // The window's size for the caption, its edges included.
    SIZE captionSize(int dpi) const {
        HDC dc = win32::measuringDc();
        HGDIOBJ old = SelectObject(dc, win32::fontOf(label.style_.font, dpi));
        const int width = win32::textWidth(dc, win32::wide(label.caption_));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        const int edges = 2 * borderWidth();
        return SIZE{width + edges, metrics.tmHeight + edges};
    }

    void fitToCaption() {
        if (!label.style_.autoSize) {
            return;
        }
        const SIZE size = captionSize(win32::dpiOf(window));
        RECT now;
        GetWindowRect(window, &now);
        if (now.right - now.left != size.cx || now.bottom - now.top != size.cy) {
            SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    void place() override {
        win32::NativeControl::place();
        fitToCaption();
    }

    void dpiChanged() override { place(); }

    LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_PAINT:
                win32::paintDrawn(*this, hwnd);
                return 0;
            case WM_PRINTCLIENT:
                win32::paintInto(*this, reinterpret_cast<HDC>(wParam));
                return 0;
            case WM_ERASEBKGND:
                return 1;
            case WM_NCPAINT:
                return 0;  // no frame: nothing outside the client area, no DC to take for it
            case WM_GETFONT:
                return reinterpret_cast<LRESULT>(
                    win32::fontOf(label.style_.font, win32::dpiOf(hwnd)));
            case WM_LBUTTONDOWN:
                pressed = true;
                SetCapture(hwnd);
                return 0;
            case WM_LBUTTONDBLCLK:
                pressed = false;
                return 0;
            case WM_LBUTTONUP: {
                RECT client;
                GetClientRect(hwnd, &client);
                const POINT at{short(LOWORD(lParam)), short(HIWORD(lParam))};
                const bool click = pressed && PtInRect(&client, at);
                pressed = false;
                if (GetCapture() == hwnd) {
                    ReleaseCapture();
                }
                if (click) {
                    label.clicked();
                }
                return 0;
            }
            case WM_CAPTURECHANGED:
                pressed = false;
                return 0;
            case WM_RBUTTONDOWN:
            case WM_RBUTTONUP:
            case WM_RBUTTONDBLCLK:
            case WM_MBUTTONDOWN:
            case WM_MBUTTONUP:
            case WM_MBUTTONDBLCLK:
                return 0;
            default:
                return DefWindowProcW(hwnd, message, wParam, lParam);
        }
    }
};

void Label::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Label::~Label() = default;

void Label::makeNative() {
    static const wchar_t* windowClass =
        win32::WindowProcedure::registerClass(L"FormsLabel", CS_DBLCLKS, nullptr);
    native_.reset(new Native(*this));
    std::function<SIZE(int)> size;
    if (style_.autoSize && !caption_.empty()) {
        size = [this](int dpi) { return native_->captionSize(dpi); };
    }
    HWND window =
        win32::createChild(windowClass, win32::wide(caption_), 0, 0, *this, native_.get(), size);
    native_->attach(*this, window, win32::ReaderRole::Text);
    setHandle(window);
}

void Label::nativeCaption() {
    SetWindowTextW(native_->window, win32::wide(caption_).c_str());
    native_->fitToCaption();
    win32::repaintArea(native_->window);
}

}  // namespace forms
