#pragma once
// A picture box that the program draws on. Whenever the box needs painting, its Paint
// handler draws with a Painter, in twips of the box, and the back end draws at the screen's
// full resolution: lines and text stay crisp at any scaling. refresh() asks for a new
// painting. The box takes no mouse input and no focus; a screen reader reads its
// accessible name and description.

#include <memory>
#include <string>
#include <vector>

#include "alignment.h"
#include "colour.h"
#include "control.h"
#include "event.h"
#include "font.h"

namespace forms {

// A point in twips with a fraction, for lines that run between pixels.
struct PaintPoint {
    double x = 0;
    double y = 0;
};

class Painter {
public:
    virtual ~Painter() = default;

    virtual void fillRect(TwipRect place, Colour colour) = 0;
    // A closed shape filled with one colour, without an outline.
    virtual void fillPolygon(const std::vector<PaintPoint>& corners, Colour colour) = 0;
    // Straight segments through the points, widthInPixels wide, with smooth joins.
    virtual void polyline(const std::vector<PaintPoint>& points, Colour colour,
                          int widthInPixels) = 0;
    // A dashed line from one point to another.
    virtual void dashedLine(PaintPoint from, PaintPoint to, Colour colour, int widthInPixels) = 0;
    // One line of text whose top lies at `at`; the alignment says whether `at` is its left
    // end, its right end or its middle.
    virtual void text(TwipPoint at, const std::string& text, const Font& font, Colour colour,
                      Alignment alignment) = 0;
};

class PictureBox : public Control {
public:
    PictureBox(Container& container, std::string name, TwipRect place, Colour backColor);
    ~PictureBox() override;

    Colour BackColor() const { return back_; }
    void refresh();

    Event<Painter&> Paint;

private:
    void makeNativePart() override;
    void makeNative();

    Colour back_;
    struct Native;
    struct NativeDeleter {
        void operator()(Native* native) const;
    };
    std::unique_ptr<Native, NativeDeleter> native_;
};

}  // namespace forms
