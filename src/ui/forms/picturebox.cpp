/*
 * Stores the back colour first, so it is set by the time makeNative() runs.
 */
#include "picturebox.h"

namespace forms {

PictureBox::PictureBox(Container& container, std::string name, TwipRect place, Colour backColor)
    : Control(container, std::move(name), place), back_(backColor) {
    makeNativeWithForm();
}

void PictureBox::makeNativePart() {
    makeNative();
}

}  // namespace forms
