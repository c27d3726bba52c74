#include "control.h"

#include "form.h"

namespace forms {

void Container::adopt(std::unique_ptr<Control> control) {
    form().keep(std::move(control));
}

Control::Control(Container& container, std::string name, TwipRect place)
    : container_(container), name_(std::move(name)), place_(place) {}

Control::~Control() = default;

void Control::setPlace(TwipRect place) {
    place_ = place;
    nativePlace();
}

void Control::setVisible(bool visible) {
    if (visible_ != visible) {
        visible_ = visible;
        nativeVisible();
    }
}

void Control::setEnabled(bool enabled) {
    if (enabled_ != enabled) {
        enabled_ = enabled;
        nativeEnabled();
    }
}

void Control::setAccessibleName(const std::string& name) {
    if (accessibleName_ != name) {
        accessibleName_ = name;
        nativeAccessible();
    }
}

void Control::setAccessibleDescription(const std::string& description) {
    if (accessibleDescription_ != description) {
        accessibleDescription_ = description;
        nativeAccessible();
    }
}

bool Control::canFocusNow() const {
    return takesFocus() && enabled_ && visible_ && nativeShowing();
}

void Control::setFocus() {
    nativeFocus();
}

bool Control::hasFocus() const {
    return nativeHasFocus();
}

}  // namespace forms
