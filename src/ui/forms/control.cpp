/*
 * Keeps each control's properties here and passes them to the native part once there is one.
 * Setters store first and then call the back end if it has something to change; makeNativeNow
 * catches up on what was set earlier.
 */
#include "control.h"

#include "form.h"

namespace forms {

void Container::adopt(std::unique_ptr<Control> control) {
    form().keep(std::move(control));
}

Control::Control(Container& container, std::string name, TwipRect place)
    : container_(container), name_(std::move(name)), place_(place) {}

Control::~Control() = default;

NativeHandle Control::handle() const {
    // Asks the window to make its native parts, which is expected to set handle_ through
    // setHandle.
    if (!handle_) {
        form().makeNativeParts();
    }
    return handle_;
}

void Control::makeNativeWithForm() {
    if (form().hasNative()) {
        makeNativeNow();
    }
}

void Control::makeNativeNow() {
    // The native part must exist before the rest can be applied to it. Only values that differ
    // from the defaults (visible, enabled, no accessible texts) are passed on.
    makeNativePart();
    if (!visible_) {
        nativeVisible();
    }
    if (!enabled_) {
        nativeEnabled();
    }
    if (!accessibleName_.empty() || !accessibleDescription_.empty()) {
        nativeAccessible();
    }
}

void Control::setPlace(TwipRect place) {
    place_ = place;
    if (hasNative()) {
        nativePlace();
    }
}

void Control::setVisible(bool visible) {
    // An unchanged value stops here, so repeated calls do not reach the back end.
    if (visible_ != visible) {
        visible_ = visible;
        if (hasNative()) {
            nativeVisible();
        }
    }
}

void Control::setEnabled(bool enabled) {
    if (enabled_ != enabled) {
        enabled_ = enabled;
        if (hasNative()) {
            nativeEnabled();
        }
    }
}

void Control::setAccessibleName(const std::string& name) {
    if (accessibleName_ != name) {
        accessibleName_ = name;
        if (hasNative()) {
            nativeAccessible();
        }
    }
}

void Control::setAccessibleDescription(const std::string& description) {
    if (accessibleDescription_ != description) {
        accessibleDescription_ = description;
        if (hasNative()) {
            nativeAccessible();
        }
    }
}

// A window that has never been shown shows nothing and holds no focus.
bool Control::canFocusNow() const {
    // hasNative() stands before nativeShowing(), so the back end is not asked about a part that
    // was never made.
    return takesFocus() && enabled_ && visible_ && hasNative() && nativeShowing();
}

void Control::setFocus() {
    // Called for its effect: it has the native part made before the focus is moved to it.
    handle();
    nativeFocus();
}

bool Control::hasFocus() const {
    return hasNative() && nativeHasFocus();
}

}  // namespace forms
