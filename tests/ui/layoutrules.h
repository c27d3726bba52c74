#pragma once
// The rules a player sees in a window's layout, as the toolkit has placed the controls: what
// lies inside what, what overlaps, what stands on one line, and whether a text shows whole.
// Places are pixels relative to a container's client area (forms::testing::placeOf).

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "forms/control.h"
#include "forms/font.h"
#include "forms/testing.h"
#include "screenshot.h"

namespace forms::testing {

inline void PrintTo(const PixelRect& r, std::ostream* out) {
    *out << "(" << r.left << ", " << r.top << ") " << r.width << "×" << r.height;
}

}  // namespace forms::testing

namespace uitest {

inline int right(const t::PixelRect& r) {
    return r.left + r.width;
}
inline int bottom(const t::PixelRect& r) {
    return r.top + r.height;
}
inline int middleX(const t::PixelRect& r) {
    return r.left + r.width / 2;
}
inline int middleY(const t::PixelRect& r) {
    return r.top + r.height / 2;
}

// Whether the two share any pixel.
inline bool overlap(const t::PixelRect& a, const t::PixelRect& b) {
    return a.left < right(b) && b.left < right(a) && a.top < bottom(b) && b.top < bottom(a);
}

// Whether inner lies wholly inside an area of the given size at the origin (a container's
// client area).
inline bool inside(const t::PixelRect& inner, int width, int height) {
    return inner.left >= 0 && inner.top >= 0 && right(inner) <= width && bottom(inner) <= height;
}

// A place inside a container, in the coordinates of the container's own container.
inline t::PixelRect offsetBy(t::PixelRect place, const t::PixelRect& container) {
    place.left += container.left;
    place.top += container.top;
    return place;
}

// Whether the two stand on one line: the middle of each lies within the other's height.
inline bool sameLine(const t::PixelRect& a, const t::PixelRect& b) {
    return middleY(a) >= b.top && middleY(a) < bottom(b) && middleY(b) >= a.top &&
           middleY(b) < bottom(a);
}

// Whether the text that the control shows fits its width in the font it shows, with room
// pixels to spare for what stands beside the text (an option's mark, a button's edge).
inline bool textFits(const forms::Control& control, int room = 0) {
    const forms::TwipSize text = forms::measureText(t::shownFont(control), t::shownText(control));
    return px(text.width) + room <= t::placeOf(control).width;
}

// Whether the text of a label that breaks its caption onto further lines shows whole: broken
// at its blanks, as few words to a line as the width takes, its lines fit the height.
inline bool wrappedTextFits(const forms::Control& control) {
    const forms::Font font = t::shownFont(control);
    const std::string text = t::shownText(control);
    const t::PixelRect place = t::placeOf(control);
    const auto width = [&](const std::string& line) {
        return px(forms::measureText(font, line).width);
    };
    int lines = 1;
    std::string line;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, end - at);
        at = end + 1;
        if (width(word) > place.width) {
            return false;
        }
        if (!line.empty() && width(line + " " + word) > place.width) {
            ++lines;
            line = word;
        } else {
            line += (line.empty() ? "" : " ") + word;
        }
    }
    return lines * px(forms::measureText(font, text).height) <= place.height;
}

}  // namespace uitest
