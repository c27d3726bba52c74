// A picture box in the page: a canvas that the program's Paint draws on through a Painter in
// twips. The page keeps the drawing calls and paints them again at the device's pixels
// whenever the pixel ratio changes or a font comes (canvas.h); Paint runs when the box is
// made and at each refresh(). Presses pass through it to the window; a reader meets it as a
// picture (role img), read by its name and description.

#include "forms/picturebox.h"

#include <memory>
#include <vector>

#include "canvas.h"
#include "page.h"

namespace forms {
namespace web {
namespace {

// Twips to CSS pixels with their fractions, for lines that run between pixels.
double cssPixels(double twips) {
    return twips * kPixelsPerInch / kTwipsPerInch;
}

std::vector<double> cssPoints(const std::vector<PaintPoint>& points) {
    std::vector<double> xy;
    xy.reserve(points.size() * 2);
    for (const PaintPoint& point : points) {
        xy.push_back(cssPixels(point.x));
        xy.push_back(cssPixels(point.y));
    }
    return xy;
}

// Rectangles and the places of texts in whole pixels, as the desktop builds draw them.
class PagePainter : public Painter {
public:
    explicit PagePainter(Canvas& canvas) : canvas_(canvas) {}

    void fillRect(TwipRect place, Colour colour) override {
        canvas_.fillRect(px(place.left), px(place.top), px(place.width), px(place.height), colour);
    }

    void fillPolygon(const std::vector<PaintPoint>& corners, Colour colour) override {
        canvas_.fillPolygon(cssPoints(corners), colour);
    }

    void polyline(const std::vector<PaintPoint>& points, Colour colour,
                  int widthInPixels) override {
        canvas_.polyline(cssPoints(points), colour, widthInPixels);
    }

    void dashedLine(PaintPoint from, PaintPoint to, Colour colour, int widthInPixels) override {
        canvas_.dashedLine(cssPixels(from.x), cssPixels(from.y), cssPixels(to.x), cssPixels(to.y),
                           colour, widthInPixels);
    }

    void text(TwipPoint at, const std::string& text, const Font& font, Colour colour,
              Alignment alignment) override {
        canvas_.text(px(at.x), px(at.y), text, font, colour, alignment);
    }

private:
    Canvas& canvas_;
};

}  // namespace
}  // namespace web

struct PictureBox::Native : web::OwnElement {
    std::unique_ptr<web::Canvas> canvas;
};

void PictureBox::NativeDeleter::operator()(Native* native) const {
    delete native;
}

PictureBox::~PictureBox() = default;

void PictureBox::makeNative() {
    const web::ElementId box = web::makeControlElement(*this, native_, "canvas");
    web::setClass(box, "drawn", true);
    web::setAttribute(box, "role", "img");
    web::passPressesThrough(box);
    native_->canvas = std::make_unique<web::Canvas>(box);
    refresh();
}

void PictureBox::refresh() {
    if (!native_) {
        return;
    }
    web::Canvas& canvas = *native_->canvas;
    canvas.beginDrawing(back_);
    web::PagePainter painter(canvas);
    Paint(painter);
    canvas.endDrawing();
}

}  // namespace forms
