/*
 * Keeps at most one option of a container set. The player's choice comes through chosen() into
 * setValue(), which clears the others before it sets this one; no Click comes from setValue()
 * itself.
 */
#include "optionbutton.h"

#include "form.h"

namespace forms {

OptionButton::OptionButton(Container& container, std::string name, TwipRect place,
                           std::string caption)
    : Control(container, std::move(name), place), caption_(std::move(caption)) {
    makeNativeWithForm();
}

bool OptionButton::sameGroup(const Control& other) const {
    return &other != this && dynamic_cast<const OptionButton*>(&other) &&
           &other.container() == &container();
}

void OptionButton::setValue(bool value) {
    if (value) {
        for (Control* other : form().tabOrder()) {
            if (sameGroup(*other)) {
                // The cast relies on the type check in sameGroup().
                auto& option = static_cast<OptionButton&>(*other);
                if (option.value_) {
                    option.value_ = false;
                    if (option.hasNative()) {
                        option.nativeValue();
                    }
                }
            }
        }
    }
    // With A set, B.setValue(true) clears A and then sets B; setValue(false) on B leaves none set.
    if (value_ != value) {
        value_ = value;
        if (hasNative()) {
            nativeValue();
        }
    }
}

void OptionButton::chosen() {
    setValue(true);
    // Raised even if the option was already set, and after the change, so handlers see the new
    // Value.
    Click();
}

void OptionButton::makeNativePart() {
    makeNative();
    // A value set before the native part existed is shown now.
    if (value_) {
        nativeValue();
    }
}

}  // namespace forms
