// A line in the page: for now a bare element over its span.

#include "forms/line.h"

#include "page.h"

namespace forms {

struct Line::Native : web::OwnElement {};

void Line::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Line::~Line() = default;

void Line::makeNative() {
    const web::ElementId line = web::makeControlElement(*this, native_, "div");
    web::passPressesThrough(line);
}

}  // namespace forms
