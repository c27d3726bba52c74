// A picture in the page: for now a bare element at its place.

#include "forms/picture.h"

#include "page.h"

namespace forms {

struct Picture::Native : web::OwnElement {};

void Picture::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Picture::~Picture() = default;

void Picture::makeNative() {
    const web::ElementId picture = web::makeControlElement(*this, native_, "div");
    web::passPressesThrough(picture);
}

}  // namespace forms
