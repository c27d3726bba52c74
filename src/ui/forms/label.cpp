#include "label.h"

#include <string_view>

namespace forms {
namespace {

// Padding, as texts from fixed-width records carry, says nothing when read out.
std::string withoutBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

}  // namespace

Label::Label(Container& container, std::string name, TwipRect place, LabelStyle style)
    : Control(container, std::move(name), place), style_(std::move(style)) {
    makeNativeWithForm();
}

void Label::setCaption(const std::string& caption) {
    if (caption != caption_) {
        caption_ = caption;
        if (hasNative()) {
            nativeCaption();
        }
        describeByCaption();
        Change();
    }
}

void Label::setValueName(const std::string& name) {
    valueLabel_ = true;
    setAccessibleName(name);
    describeByCaption();
}

void Label::describeByCaption() {
    if (valueLabel_) {
        setAccessibleDescription(withoutBlanks(caption_));
    }
}

// The back end's window shows the caption from its making.
void Label::makeNativePart() {
    makeNative();
}

}  // namespace forms
