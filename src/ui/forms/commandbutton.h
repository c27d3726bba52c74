#pragma once
// A push button. A click, Space while it has the focus, and Enter or Escape when its
// window makes it the default or the cancel button (Form) all raise Click.

#include <memory>
#include <string>

#include "control.h"
#include "event.h"

namespace forms {

class CommandButton : public Control {
public:
    CommandButton(Container& container, std::string name, TwipRect place, std::string caption);
    ~CommandButton() override;

    const std::string& Caption() const { return caption_; }
    bool takesFocus() const override { return true; }

    // Presses the button as the player would: Click, if the button is enabled.
    void press();

    Event<> Click;

private:
    void makeNativePart() override;
    void makeNative();

    std::string caption_;
    struct Native;
    struct NativeDeleter {
        void operator()(Native* native) const;
    };
    std::unique_ptr<Native, NativeDeleter> native_;
};

}  // namespace forms
