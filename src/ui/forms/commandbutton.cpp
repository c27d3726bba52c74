/*
 * Stores the caption before the native part is asked for, and lets press() raise Click only while
 * the button is enabled.
 */
#include "commandbutton.h"

namespace forms {

CommandButton::CommandButton(Container& container, std::string name, TwipRect place,
                             std::string caption)
    : Control(container, std::move(name), place), caption_(std::move(caption)) {
    makeNativeWithForm();
}

void CommandButton::press() {
    if (Enabled()) {
        Click();
    }
}

void CommandButton::makeNativePart() {
    makeNative();
}

}  // namespace forms
