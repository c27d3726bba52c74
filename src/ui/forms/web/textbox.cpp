// A text box in the page: for now an input element showing the text.

#include "forms/textbox.h"

#include "page.h"

namespace forms {

struct TextBox::Native : web::OwnElement {};

void TextBox::NativeDeleter::operator()(Native* native) const {
    delete native;
}

TextBox::~TextBox() = default;

void TextBox::makeNative() {
    web::makeControlElement(*this, native_, "input");
}

void TextBox::nativeText() {
    web::setProperty(native_->element, "value", text_);
}

}  // namespace forms
