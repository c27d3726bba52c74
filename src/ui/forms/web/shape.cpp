// A shape in the page: a canvas that paints its fill and its border of one pixel on whole
// device pixels; presses pass through it to the window, and a reader meets it as a picture
// (role img), read by its name and description.

#include "forms/shape.h"

#include <memory>

#include "canvas.h"
#include "page.h"

namespace forms {

struct Shape::Native : web::OwnElement {
    std::unique_ptr<web::Canvas> canvas;
};

void Shape::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Shape::~Shape() = default;

void Shape::makeNative() {
    const web::ElementId shape = web::makeControlElement(*this, native_, "canvas");
    web::setClass(shape, "drawn", true);
    web::setAttribute(shape, "role", "img");
    web::passPressesThrough(shape);
    native_->canvas = std::make_unique<web::Canvas>(shape);
    nativeRepaint();
}

void Shape::nativeRepaint() {
    native_->canvas->showBox(fill_ ? &*fill_ : nullptr, &border_);
}

}  // namespace forms
