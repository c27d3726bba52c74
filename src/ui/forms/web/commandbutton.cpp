// A command button in the page: a button element whose click is the button's Click. Space
// on the focused button presses it here; Enter and Escape stay with the window
// (Form::keyDown), and the page keeps the browser from pressing a button by either.

#include "forms/commandbutton.h"

#include "forms/form.h"
#include "page.h"

namespace forms {

struct CommandButton::Native : web::OwnElement {};

void CommandButton::NativeDeleter::operator()(Native* native) const {
    delete native;
}

CommandButton::~CommandButton() = default;

void CommandButton::makeNative() {
    const web::ElementId button = web::makeControlElement(*this, native_, "button");
    web::setAttribute(button, "type", "button");
    web::setClass(button, "button", true);
    web::setCaption(button, caption_);
    web::setClass(button, "default", form().defaultButton() == this);
    web::listen(button, "click");
    // A click by the mouse, or by a reader's action, which clicks it with no count; Space
    // presses it once however long it is held.
    web::setHandler(button, [this](const web::Event& event) {
        if (event.type == "click") {
            press();
        } else if (event.type == "keydown" && event.key == " " && event.detail == 0 &&
                   (event.modifiers & ~web::kShift) == 0) {
            press();
        }
    });
}

}  // namespace forms
