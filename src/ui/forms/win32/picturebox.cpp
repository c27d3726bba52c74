// A picture box on Win32: a window of the program's own class painted by the program's
// Paint handler through GDI at the window's density, so that lines and text are drawn at
// the screen's full resolution. It lets presses through to the window (DrawnControl).

#include "forms/picturebox.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "native.h"

namespace forms {
namespace win32 {
namespace {

// Turns the Paint handler's twips into GDI calls in pixels. It borrows the DC for one painting and
// does not own it. Pens, brushes and fonts are selected back after each call; the text colour and
// background mode stay as last set.
class GdiPainter : public Painter {
public:
    GdiPainter(HDC dc, int dpi) : dc_(dc), dpi_(dpi) {}

    void fillRect(TwipRect place, Colour colour) override {
        // The qualifier is needed: inside the class the plain name finds this method, not the free
        // function.
        win32::fillRect(dc_, pixels(place, dpi_), colour);
    }

    void fillPolygon(const std::vector<PaintPoint>& corners, Colour colour) override {
        const std::vector<POINT> points = pixelsOf(corners);
        // Polygon outlines with the selected pen, so the null pen leaves just the fill. Neither
        // the stock pen nor the shared brush is deleted.
        HGDIOBJ oldPen = SelectObject(dc_, GetStockObject(NULL_PEN));
        HGDIOBJ oldBrush = SelectObject(dc_, brushOf(colour));
        Polygon(dc_, points.data(), int(points.size()));
        SelectObject(dc_, oldBrush);
        SelectObject(dc_, oldPen);
    }

    void polyline(const std::vector<PaintPoint>& points, Colour colour,
                  int widthInPixels) override {
        const std::vector<POINT> line = pixelsOf(points);
        HPEN pen = penOf(colour, widthInPixels, PS_SOLID);
        HGDIOBJ old = SelectObject(dc_, pen);
        Polyline(dc_, line.data(), int(line.size()));
        // Selected out first, because a pen still in a DC cannot be deleted. Unlike the brushes,
        // pens are made anew for each line.
        SelectObject(dc_, old);
        DeleteObject(pen);
    }

    void dashedLine(PaintPoint from, PaintPoint to, Colour colour, int widthInPixels) override {
        const std::vector<POINT> line = pixelsOf({from, to});
        HPEN pen = penOf(colour, widthInPixels, PS_DASH);
        HGDIOBJ old = SelectObject(dc_, pen);
        SetBkMode(dc_, TRANSPARENT);
        Polyline(dc_, line.data(), 2);
        SelectObject(dc_, old);
        DeleteObject(pen);
    }

    void text(TwipPoint at, const std::string& text, const Font& font, Colour colour,
              Alignment alignment) override {
        const std::wstring shown = wide(text);
        HGDIOBJ old = SelectObject(dc_, fontOf(font, dpi_));
        SetBkMode(dc_, TRANSPARENT);
        SetTextColor(dc_, colorRef(colour));
        // Measured after the font is selected, as the width depends on it.
        const int width = textWidth(dc_, shown);
        const int x = px(at.x, dpi_);
        // For x = 100 and a text 31 pixels wide, the left edge is 69 when aligned right, 85 when
        // centred and 100 otherwise.
        const int left = alignment == Alignment::Right    ? x - width
                         : alignment == Alignment::Center ? x - width / 2
                                                          : x;
        drawTextLine(dc_, left, px(at.y, dpi_), shown);
        SelectObject(dc_, old);
    }

private:
    std::vector<POINT> pixelsOf(const std::vector<PaintPoint>& points) const {
        std::vector<POINT> result;
        for (const PaintPoint& point : points) {
            // Positions follow the density: 150 twips are 10 pixels at 96 dots per inch and 20 at
            // 192.
            result.push_back(POINT{LONG(std::lround(point.x * dpi_ / kTwipsPerInch)),
                                   LONG(std::lround(point.y * dpi_ / kTwipsPerInch))});
        }
        return result;
    }

    // The width is in pixels already and is not scaled by the density; zero or less is drawn as 1.
    // The caller deletes the pen.
    static HPEN penOf(Colour colour, int width, DWORD dash) {
        const LOGBRUSH brush{BS_SOLID, colorRef(colour), 0};
        return ExtCreatePen(PS_GEOMETRIC | dash | PS_ENDCAP_ROUND | PS_JOIN_ROUND,
                            DWORD(std::max(1, width)), &brush, 0, nullptr);
    }

    HDC dc_;
    int dpi_;
};

}  // namespace
}  // namespace win32

struct PictureBox::Native : win32::DrawnControl {
    explicit Native(PictureBox& owner) : box(owner) {}

    PictureBox& box;

    void paintOwn(HDC dc) override {
        RECT client;
        GetClientRect(window, &client);
        // The back colour goes over the whole area first, so the handler starts from an empty
        // surface at each painting.
        win32::fillRect(dc, client, box.back_);
        win32::GdiPainter painter(dc, win32::dpiOf(window));
        // The painter and its DC last only for this call; the handler must not keep the painter.
        box.Paint(painter);
    }
};

void PictureBox::NativeDeleter::operator()(Native* native) const {
    delete native;
}

PictureBox::~PictureBox() = default;

void PictureBox::makeNative() {
    // Runs on the first call only; later picture boxes reuse the registered class.
    static const wchar_t* windowClass =
        win32::WindowProcedure::registerClass(L"FormsPictureBox", 0, nullptr);
    native_.reset(new Native(*this));
    setHandle(native_->make(windowClass, *this, win32::ReaderRole::Picture));
}

// Before makeNative there is nothing to repaint. Afterwards the box's area of the parent is
// repainted, so controls lying over the box follow its new content.
void PictureBox::refresh() {
    if (native_) {
        win32::repaintArea(native_->window);
    }
}

}  // namespace forms
