#pragma once
// A horizontal or vertical line of a given colour and width in pixels, from one point
// to another (twips). Like a shape it takes no mouse input.

#include <memory>
#include <string>

#include "colour.h"
#include "control.h"

namespace forms {

class Line : public Control {
public:
    Line(Container& container, std::string name, TwipPoint from, TwipPoint to, Colour colour,
         int widthInPixels);
    ~Line() override;

    Colour BorderColor() const { return colour_; }

private:
    static TwipRect span(TwipPoint from, TwipPoint to);
    void makeNativePart() override;
    void makeNative();

    Colour colour_;
    int width_;
    struct Native;
    struct NativeDeleter {
        void operator()(Native* native) const;
    };
    std::unique_ptr<Native, NativeDeleter> native_;
};

}  // namespace forms
