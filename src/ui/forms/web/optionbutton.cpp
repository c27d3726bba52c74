// An option button in the page: an element of role radio whose checked state only the
// program sets (aria-checked), a round mark and the caption beside it. A click, or Space
// while it has the focus, chooses it; the arrows are the window's (Form::keyDown). It takes
// the focus from the program (tabindex -1) and from a press, and the options of a frame
// make it a radio group, named by the frame's caption.
//
// Quirk: an <input type=radio> would check itself on a click and move the check with the
// arrows, and a label around it cannot take the focus that the program gives the control;
// the role and aria-checked give a reader the same radio button.

#include "forms/optionbutton.h"

#include "forms/frame.h"
#include "looks.h"
#include "page.h"

namespace forms {

struct OptionButton::Native : web::OwnElement {};

void OptionButton::NativeDeleter::operator()(Native* native) const {
    delete native;
}

OptionButton::~OptionButton() = default;

void OptionButton::makeNative() {
    web::useControlLooks();
    if (dynamic_cast<Frame*>(&container())) {
        web::setAttribute(web::elementOf(container().containerHandle()), "role", "radiogroup");
    }
    const web::ElementId option = web::makeControlElement(*this, native_, "div");
    web::setClass(option, "option", true);
    web::setAttribute(option, "role", "radio");
    web::setAttribute(option, "tabindex", "-1");
    web::setAttribute(option, "aria-checked", "false");
    const web::ElementId dot = web::makeElement(option, "span");
    web::setClass(dot, "dot", true);
    web::setAttribute(dot, "aria-hidden", "true");
    const web::ElementId text = web::makeElement(option, "span");
    web::setClass(text, "text", true);
    web::setCaption(text, caption_);
    web::listen(option, "click");
    // The second click of a double click is none; a reader's action clicks with no count.
    web::setHandler(option, [this](const web::Event& event) {
        if (!Enabled()) {
            return;
        }
        if (event.type == "click") {
            if (event.button == 0 && (event.detail == 0 || event.detail % 2 == 1)) {
                // The page leaves the focus where it is on a press on an element that the
                // program alone focuses; a click on an option takes it, as on the desktop.
                setFocus();
                chosen();
            }
        } else if (event.type == "keydown" && event.key == " " && event.detail == 0 &&
                   (event.modifiers & ~web::kShift) == 0) {
            // Space held chooses once.
            chosen();
        }
    });
}

void OptionButton::nativeValue() {
    web::setAttribute(native_->element, "aria-checked", value_ ? "true" : "false");
}

}  // namespace forms
