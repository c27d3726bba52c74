#pragma once
// A rectangle shape: a one-pixel border and an optional solid fill. A shape takes no
// mouse input: a press on it is a press on the window beneath. A screen reader meets it
// as a picture, read by its accessible name and description.

#include <memory>
#include <optional>
#include <string>

#include "colour.h"
#include "control.h"

namespace forms {

class Shape : public Control {
public:
    Shape(Container& container, std::string name, TwipRect place, Colour borderColor);
    ~Shape() override;

    // No fill colour: the inside is transparent.
    void setFillColor(std::optional<Colour> colour);
    std::optional<Colour> FillColor() const { return fill_; }
    Colour BorderColor() const { return border_; }

private:
    void makeNativePart() override;
    void makeNative();
    void nativeRepaint();

    std::optional<Colour> fill_;
    Colour border_;
    struct Native;
    struct NativeDeleter {
        void operator()(Native* native) const;
    };
    std::unique_ptr<Native, NativeDeleter> native_;
};

}  // namespace forms
