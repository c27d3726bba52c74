// An up-down control in the page: for now a bare element.

#include "forms/updown.h"

#include "page.h"

namespace forms {

struct UpDown::Native : web::OwnElement {};

void UpDown::NativeDeleter::operator()(Native* native) const {
    delete native;
}

UpDown::~UpDown() = default;

void UpDown::makeNative() {
    web::makeControlElement(*this, native_, "div");
}

}  // namespace forms
