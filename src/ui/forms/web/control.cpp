// What every control does in the page: its element is the handle.

#include "forms/control.h"

#include "forms/label.h"

#include "page.h"

namespace forms {
namespace {

web::ElementId elementOfControl(const Control& control) {
    return web::elementOf(control.handle());
}

}  // namespace

// A label that sizes itself to its text keeps that size; only its corner moves.
void Control::nativePlace() {
    const auto* label = dynamic_cast<const Label*>(this);
    if (label && label->style().autoSize) {
        web::place(elementOfControl(*this), web::px(place_.left), web::px(place_.top), -1, -1);
        return;
    }
    web::placeAt(elementOfControl(*this), place_);
}

void Control::nativeVisible() {
    web::setFlag(elementOfControl(*this), "hidden", !visible_);
}

// A button or a field is disabled as the browser knows it; any element says so to readers.
void Control::nativeEnabled() {
    const web::ElementId element = elementOfControl(*this);
    web::setFlag(element, "disabled", !enabled_);
    web::setAttribute(element, "aria-disabled", enabled_ ? "" : "true");
}

void Control::nativeAccessible() {
    const web::ElementId element = elementOfControl(*this);
    web::setAttribute(element, "aria-label", accessibleName_);
    web::setAttribute(element, "aria-description", accessibleDescription_);
}

bool Control::nativeShowing() const {
    return web::showing(elementOfControl(*this));
}

void Control::nativeFocus() {
    web::focus(elementOfControl(*this));
}

bool Control::nativeHasFocus() const {
    return web::hasFocus(elementOfControl(*this));
}

}  // namespace forms
