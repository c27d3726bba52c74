/*
 * Keeps the text and raises Change only when it differs; setText also updates the native box,
 * typed does not.
 */
#include "textbox.h"

namespace forms {

TextBox::TextBox(Container& container, std::string name, TwipRect place, Alignment alignment)
    : Control(container, std::move(name), place), alignment_(alignment) {
    makeNativeWithForm();
}

void TextBox::setText(const std::string& text) {
    if (text != text_) {
        text_ = text;
        if (hasNative()) {
            nativeText();
        }
        Change();
    }
}

void TextBox::typed(const std::string& text) {
    if (text != text_) {
        text_ = text;
        Change();
    }
}

void TextBox::makeNativePart() {
    makeNative();
    // Text written before the native box existed was only stored, so it is shown now.
    if (!text_.empty()) {
        nativeText();
    }
}

}  // namespace forms
