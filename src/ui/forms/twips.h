#pragma once
// Measures of the window layouts: twips, 1/1440 inch, counted from the top-left corner
// of the client area of the window, frame or tab that holds a control. A back end turns
// them into its own pixels at the screen's density; nothing else of the program ever
// sees a pixel, so twips and pixels cannot be mixed up.

#include <cstdint>

namespace forms {

inline constexpr int kTwipsPerInch = 1440;

struct TwipPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const TwipPoint&, const TwipPoint&) = default;
};

struct TwipSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const TwipSize&, const TwipSize&) = default;
};

struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }
    int bottom() const { return top + height; }
    TwipSize size() const { return {width, height}; }
    friend bool operator==(const TwipRect&, const TwipRect&) = default;
};

// Twips at a density of pixelsPerInch, rounded to the nearest pixel, a half away from
// zero: 15 twips are one pixel at 96 dpi, 10 twips one pixel at 144 dpi.
constexpr int toPixels(int twips, int pixelsPerInch) {
    const std::int64_t scaled = std::int64_t(twips) * pixelsPerInch;
    const std::int64_t half = kTwipsPerInch / 2;
    return int(scaled >= 0 ? (scaled + half) / kTwipsPerInch : -((-scaled + half) / kTwipsPerInch));
}

// Pixels back to twips; a press at pixel p lies at the twips where that pixel starts.
constexpr int toTwips(int pixels, int pixelsPerInch) {
    return int(std::int64_t(pixels) * kTwipsPerInch / pixelsPerInch);
}

}  // namespace forms
