// A shape in the page: for now an element of its colours.

#include "forms/shape.h"

#include "page.h"

namespace forms {

struct Shape::Native : web::OwnElement {};

void Shape::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Shape::~Shape() = default;

void Shape::makeNative() {
    const web::ElementId shape = web::makeControlElement(*this, native_, "div");
    web::passPressesThrough(shape);
    nativeRepaint();
}

void Shape::nativeRepaint() {
    web::setStyle(native_->element, "background", fill_ ? web::cssColour(*fill_) : "");
    web::setStyle(native_->element, "outline", "1px solid " + web::cssColour(border_));
}

}  // namespace forms
