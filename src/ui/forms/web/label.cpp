// A label in the page: an element showing its caption as plain text, in its font and
// colours, with the counters' and cells' borders; a click on it is its Click.

#include "forms/label.h"

#include "page.h"

namespace forms {

struct Label::Native : web::OwnElement {};

void Label::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Label::~Label() = default;

void Label::makeNative() {
    const web::ElementId label = web::makeControlElement(*this, native_, "div");
    web::setClass(label, "label", true);
    web::setFont(label, style_.font);
    web::setStyle(label, "color", web::cssColour(style_.foreColor));
    web::setStyle(label, "background",
                  style_.backColor ? web::cssColour(*style_.backColor) : "transparent");
    const char* align = style_.alignment == Alignment::Right    ? "right"
                        : style_.alignment == Alignment::Center ? "center"
                                                                : "left";
    web::setClass(label, std::string("align-") + align, true);
    web::setClass(label, "wrap", style_.wordWrap);
    web::setClass(label, "auto-size", style_.autoSize);
    switch (style_.border) {
        case LabelBorder::None:
            break;
        case LabelBorder::FixedSingle:
            web::setClass(label, "border-single", true);
            break;
        case LabelBorder::Sunken:
            web::setClass(label, "border-sunken", true);
            break;
        case LabelBorder::Raised:
            web::setClass(label, "border-raised", true);
            break;
    }
    web::listen(label, "click", web::kStopPropagation);
    web::listen(label, "mousedown", web::kStopPropagation);
    // The second click of a double click is none (a click's count is 2); a reader's action
    // clicks with no count.
    web::setHandler(label, [this](const web::Event& event) {
        const bool counted = event.detail == 0 || event.detail % 2 == 1;
        if (event.type == "click" && event.button == 0 && counted) {
            clicked();
        }
    });
    if (!caption_.empty()) {
        nativeCaption();
    }
}

// A label that sizes itself to its text keeps its top-left corner and follows each caption.
void Label::nativeCaption() {
    web::setText(native_->element, caption_);
    if (style_.autoSize) {
        web::setStyle(native_->element, "width", "auto");
        web::setStyle(native_->element, "height", "auto");
    }
}

}  // namespace forms
