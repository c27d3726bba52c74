/*
 * Keeps a shape's colours and asks for a repaint only when the fill really changes; before the
 * native part exists, the fill is merely stored.
 */
#include "shape.h"

namespace forms {

Shape::Shape(Container& container, std::string name, TwipRect place, Colour borderColor)
    : Control(container, std::move(name), place), border_(borderColor) {
    makeNativeWithForm();
}

void Shape::setFillColor(std::optional<Colour> colour) {
    if (fill_ != colour) {
        fill_ = colour;
        if (hasNative()) {
            nativeRepaint();
        }
    }
}

void Shape::makeNativePart() {
    makeNative();
}

}  // namespace forms
