#include "line.h"

#include <algorithm>

namespace forms {

// The line runs along the top or left edge of its place; its thickness is counted in
// pixels by the back end, whatever the twips say.
TwipRect Line::span(TwipPoint from, TwipPoint to) {
    const int left = std::min(from.x, to.x);
    const int top = std::min(from.y, to.y);
    return {left, top, std::max(from.x, to.x) - left, std::max(from.y, to.y) - top};
}

Line::Line(Container& container, std::string name, TwipPoint from, TwipPoint to, Colour colour,
           int widthInPixels)
    : Control(container, std::move(name), span(from, to)), colour_(colour), width_(widthInPixels) {
    makeNativeWithForm();
}

void Line::makeNativePart() {
    makeNative();
}

}  // namespace forms
