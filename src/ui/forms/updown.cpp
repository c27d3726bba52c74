/*
 * Asks for the native arrows on construction and builds them in makeNativePart.
 */
#include "updown.h"

namespace forms {

UpDown::UpDown(Container& container, std::string name, TwipRect place)
    : Control(container, std::move(name), place) {
    makeNativeWithForm();
}

void UpDown::makeNativePart() {
    makeNative();
}

}  // namespace forms
