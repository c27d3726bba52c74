// A picture box in the page: for now a canvas of its back colour.

#include "forms/picturebox.h"

#include "page.h"

namespace forms {

struct PictureBox::Native : web::OwnElement {};

void PictureBox::NativeDeleter::operator()(Native* native) const {
    delete native;
}

PictureBox::~PictureBox() = default;

void PictureBox::makeNative() {
    const web::ElementId box = web::makeControlElement(*this, native_, "canvas");
    web::setStyle(box, "background", web::cssColour(back_));
}

void PictureBox::refresh() {}

}  // namespace forms
