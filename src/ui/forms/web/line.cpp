// A line in the page: a canvas as long as the line and as thick as its width in pixels,
// filled with its colour, at the top or left edge of the line's span; presses pass through
// it to the window, and readers pass it by, as on the desktop.

#include "forms/line.h"

#include <memory>

#include "canvas.h"
#include "page.h"

namespace forms {

struct Line::Native : web::OwnElement {
    std::unique_ptr<web::Canvas> canvas;
};

void Line::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Line::~Line() = default;

// The span is the control's place, which the back end keeps placing; the canvas in it has
// the line's thickness across it.
void Line::makeNative() {
    const web::ElementId span = web::makeControlElement(*this, native_, "div");
    web::passPressesThrough(span);
    web::setAttribute(span, "aria-hidden", "true");
    web::setStyle(span, "overflow", "visible");
    const web::ElementId strip = web::makeElement(span, "canvas");
    web::setClass(strip, "drawn", true);
    web::passPressesThrough(strip);
    web::setStyle(strip, "position", "absolute");
    const TwipRect at = place();
    const bool across = at.height == 0;
    web::place(strip, 0, 0, across ? web::px(at.width) : width_,
               across ? width_ : web::px(at.height));
    native_->canvas = std::make_unique<web::Canvas>(strip);
    native_->canvas->showBox(&colour_, nullptr);
}

}  // namespace forms
