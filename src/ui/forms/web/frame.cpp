// A frame in the page: a fieldset whose legend is its caption, over an etched edge that runs
// through the caption's middle; the controls in it are placed from its top-left corner. A
// reader meets it as a group named by its caption; a frame of option buttons is their
// radio group (optionbutton.cpp).

#include "forms/frame.h"

#include "forms/form.h"
#include "looks.h"
#include "page.h"

namespace forms {

struct Frame::Native : web::OwnElement {};

void Frame::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Frame::~Frame() = default;

void Frame::makeNative() {
    web::useControlLooks();
    const web::ElementId frame = web::makeControlElement(*this, native_, "fieldset");
    web::setClass(frame, "frame", true);
    const web::ElementId edge = web::makeElement(frame, "div");
    web::setClass(edge, "edge", true);
    const web::ElementId legend = web::makeElement(frame, "legend");
    web::setCaption(legend, caption_);
    const std::string legendId = "legend-" + std::to_string(legend);
    web::setAttribute(legend, "id", legendId);
    web::setAttribute(frame, "aria-labelledby", legendId);
    // The caption covers the edge with the ground it lies on: the window's, or a page's.
    const bool onWindow = &container() == static_cast<Container*>(&form());
    web::setStyle(legend, "background",
                  web::cssColour(onWindow ? form().style().backColor : systemColour(kButtonFace)));
}

}  // namespace forms
