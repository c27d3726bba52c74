#include "textbox.h"

namespace forms {

TextBox::TextBox(Container& container, std::string name, TwipRect place, Alignment alignment)
    : Control(container, std::move(name), place), alignment_(alignment) {
    makeNative();
}

void TextBox::setText(const std::string& text) {
    if (text != text_) {
        text_ = text;
        nativeText();
        Change();
    }
}

void TextBox::typed(const std::string& text) {
    if (text != text_) {
        text_ = text;
        Change();
    }
}

}  // namespace forms
