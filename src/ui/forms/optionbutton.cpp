#include "optionbutton.h"

#include "form.h"

namespace forms {

OptionButton::OptionButton(Container& container, std::string name, TwipRect place,
                           std::string caption)
    : Control(container, std::move(name), place), caption_(std::move(caption)) {
    makeNative();
}

bool OptionButton::sameGroup(const Control& other) const {
    return &other != this && dynamic_cast<const OptionButton*>(&other) &&
           &other.container() == &container();
}

void OptionButton::setValue(bool value) {
    if (value) {
        for (Control* other : form().tabOrder()) {
            if (sameGroup(*other)) {
                auto& option = static_cast<OptionButton&>(*other);
                if (option.value_) {
                    option.value_ = false;
                    option.nativeValue();
                }
            }
        }
    }
    if (value_ != value) {
        value_ = value;
        nativeValue();
    }
}

void OptionButton::chosen() {
    setValue(true);
    Click();
}

}  // namespace forms
