/*
 * Stores the image before asking for the native part, so makeNative() finds it set.
 */
#include "picture.h"

namespace forms {

Picture::Picture(Container& container, std::string name, TwipRect place, Image image)
    : Control(container, std::move(name), place), image_(std::move(image)) {
    makeNativeWithForm();
}

void Picture::makeNativePart() {
    makeNative();
}

}  // namespace forms
