#pragma once
// What the drawn controls of the browser back end share: shapes, lines, pictures and picture
// boxes are a <canvas> each, whose own pixels are the device's (its CSS size times
// devicePixelRatio), so that edges, lines and text stay crisp on any screen and at any zoom.
//
// The page keeps what each canvas shows (a fill and a border, an image, or the list of a
// picture box's drawing calls) and paints it again by itself when the pixel ratio changes
// (zoom, a move to another screen), when the canvas changes its size, or when a web font it
// writes in has come: none of that calls into the C++. The C++ says what a canvas shows and
// the page draws it at once.
//
// A canvas is as large as its element's CSS width and height (page.h: place, placeAt).
// Drawing calls measure in CSS pixels, fractions kept.

#include <string>
#include <vector>

#include "forms/alignment.h"
#include "forms/colour.h"
#include "forms/font.h"
#include "forms/image.h"
#include "page.h"

namespace forms::web {

class Canvas {
public:
    // Takes over the page's <canvas> element `element`; the element stays the caller's.
    explicit Canvas(ElementId element);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // A fill over the whole canvas (none: transparent) and a border of one CSS pixel along
    // its edges (none: no border), both on whole device pixels.
    void showBox(const Colour* fill, const Colour* border);
    // The image stretched over the whole canvas, smoothly; its transparent parts stay so.
    void showImage(const Image& image);

    // A painting: begin (the ground), the calls, end; end shows them all at once.
    void beginDrawing(Colour ground);
    void fillRect(double left, double top, double width, double height, Colour colour);
    // xy: x, y, x, y, ...
    void fillPolygon(const std::vector<double>& xy, Colour colour);
    void polyline(const std::vector<double>& xy, Colour colour, int width);
    void dashedLine(double x1, double y1, double x2, double y2, Colour colour, int width);
    // One line of text whose top lies at y; x is its left end, its right end or its middle.
    void text(int x, int y, const std::string& text, const Font& font, Colour colour,
              Alignment alignment);
    void endDrawing();

private:
    ElementId element_;
};

}  // namespace forms::web
