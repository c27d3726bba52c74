#pragma once
// A picture control: an image of the program's own, stretched over its place, its
// transparent parts showing what lies beneath. It takes no mouse input.

#include <memory>
#include <string>

#include "control.h"
#include "image.h"

namespace forms {

class Picture : public Control {
public:
    Picture(Container& container, std::string name, TwipRect place, Image image);
    ~Picture() override;

    const Image& image() const { return image_; }

private:
    void makeNativePart() override;
    void makeNative();

    Image image_;
    struct Native;
    struct NativeDeleter {
        void operator()(Native* native) const;
    };
    std::unique_ptr<Native, NativeDeleter> native_;
};

}  // namespace forms
