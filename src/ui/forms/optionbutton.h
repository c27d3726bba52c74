#pragma once
// An option button. The option buttons of one container form a group: setting one's Value
// clears the others, so at most one of a group is set. None is set when they are made.
// A click, or an arrow key moving into it, sets it and raises Click.

#include <memory>
#include <string>

#include "control.h"
#include "event.h"

namespace forms {

class OptionButton : public Control {
public:
    OptionButton(Container& container, std::string name, TwipRect place, std::string caption);
    ~OptionButton() override;

    const std::string& Caption() const { return caption_; }
    bool Value() const { return value_; }
    void setValue(bool value);
    bool takesFocus() const override { return true; }

    // Whether other is an option of the same group.
    bool sameGroup(const Control& other) const;

    Event<> Click;

    // From the back end: the player chose this option.
    void chosen();

private:
    void makeNativePart() override;
    void makeNative();
    void nativeValue();

    std::string caption_;
    bool value_ = false;
    struct Native;
    struct NativeDeleter {
        void operator()(Native* native) const;
    };
    std::unique_ptr<Native, NativeDeleter> native_;
};

}  // namespace forms
