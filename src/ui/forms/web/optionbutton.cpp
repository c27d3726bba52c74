// An option button in the page: for now an element showing its caption.

#include "forms/optionbutton.h"

#include "page.h"

namespace forms {

struct OptionButton::Native : web::OwnElement {};

void OptionButton::NativeDeleter::operator()(Native* native) const {
    delete native;
}

OptionButton::~OptionButton() = default;

void OptionButton::makeNative() {
    const web::ElementId option = web::makeControlElement(*this, native_, "div");
    web::setAttribute(option, "role", "radio");
    web::setCaption(option, caption_);
}

void OptionButton::nativeValue() {
    web::setAttribute(native_->element, "aria-checked", value_ ? "true" : "false");
}

}  // namespace forms
