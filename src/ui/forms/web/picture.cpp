// A picture in the page: a canvas showing the image stretched over its place, smoothly, its
// transparent parts showing what lies beneath; presses pass through it to the window, and a
// reader meets it as a picture (role img) with its name.

#include "forms/picture.h"

#include <memory>

#include "canvas.h"
#include "page.h"

namespace forms {

struct Picture::Native : web::OwnElement {
    std::unique_ptr<web::Canvas> canvas;
};

void Picture::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Picture::~Picture() = default;

void Picture::makeNative() {
    const web::ElementId picture = web::makeControlElement(*this, native_, "canvas");
    web::setClass(picture, "drawn", true);
    web::setAttribute(picture, "role", "img");
    web::passPressesThrough(picture);
    native_->canvas = std::make_unique<web::Canvas>(picture);
    native_->canvas->showImage(image_);
}

}  // namespace forms
