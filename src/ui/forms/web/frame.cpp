// A frame in the page: for now a plain element that holds its controls.

#include "forms/frame.h"

#include "page.h"

namespace forms {

struct Frame::Native : web::OwnElement {};

void Frame::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Frame::~Frame() = default;

void Frame::makeNative() {
    const web::ElementId frame = web::makeControlElement(*this, native_, "div");
    web::setAttribute(frame, "role", "group");
    web::setAttribute(frame, "aria-label", caption_);
}

}  // namespace forms
