#pragma once
// A frame: a captioned group box that holds controls, placed relative to its own top-left
// corner. The option buttons in one frame form one group.

#include <memory>
#include <string>

#include "control.h"

namespace forms {

class Frame : public Control, public Container {
public:
    Frame(Container& container, std::string name, TwipRect place, std::string caption);
    ~Frame() override;

    const std::string& Caption() const { return caption_; }

    Form& form() override { return Control::form(); }
    NativeHandle containerHandle() const override { return handle(); }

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
