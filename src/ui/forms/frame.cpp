/*
 * Stores a frame's caption before asking for its native part, which makeNativePart builds.
 */
#include "frame.h"

namespace forms {

Frame::Frame(Container& container, std::string name, TwipRect place, std::string caption)
    : Control(container, std::move(name), place), caption_(std::move(caption)) {
    makeNativeWithForm();
}

void Frame::makeNativePart() {
    makeNative();
}

}  // namespace forms
