#pragma once
// Looking at windows as painted: layout places in the pixels of this screen, and the ink
// found in a part of a grab. Written against the forms runtime, so it serves every back end.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "forms/control.h"
#include "forms/form.h"
#include "forms/image.h"
#include "forms/testing.h"
#include "forms/twips.h"

namespace uitest {

namespace t = forms::testing;

inline int px(int twips) {
    return forms::toPixels(twips, t::pixelsPerInch());
}

// A layout place, in twips, as pixels of this screen.
inline t::PixelRect pixels(int left, int top, int width, int height) {
    return {px(left), px(top), px(width), px(height)};
}

inline std::uint32_t rgbAt(const forms::Image& image, int x, int y) {
    return image.at(x, y) & 0xFFFFFFu;
}

inline int red(std::uint32_t rgb) {
    return int((rgb >> 16) & 0xFF);
}
inline int green(std::uint32_t rgb) {
    return int((rgb >> 8) & 0xFF);
}
inline int blue(std::uint32_t rgb) {
    return int(rgb & 0xFF);
}
inline int brightness(std::uint32_t rgb) {
    return (red(rgb) + green(rgb) + blue(rgb)) / 3;
}

// The pixels of `area` (clipped to the image) for which `wanted` holds.
inline int countPixels(const forms::Image& image, t::PixelRect area,
                       const std::function<bool(std::uint32_t)>& wanted) {
    int count = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.top + area.height, image.height); ++y) {
        for (int x = std::max(area.left, 0); x < std::min(area.left + area.width, image.width);
             ++x) {
            count += wanted(rgbAt(image, x, y)) ? 1 : 0;
        }
    }
    return count;
}

// The colour of the most pixels of `area`: the ground that text is written on.
inline std::uint32_t groundOf(const forms::Image& image, t::PixelRect area) {
    std::map<std::uint32_t, int> counts;
    countPixels(image, area, [&](std::uint32_t rgb) {
        ++counts[rgb];
        return false;
    });
    const auto most =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? 0u : most->first;
}

// The colour farthest from the ground in `area`, where the strokes of text are fullest.
inline std::uint32_t inkOf(const forms::Image& image, t::PixelRect area) {
    const std::uint32_t ground = groundOf(image, area);
    std::uint32_t ink = ground;
    int farthest = -1;
    countPixels(image, area, [&](std::uint32_t rgb) {
        const int distance = std::abs(red(rgb) - red(ground)) +
                             std::abs(green(rgb) - green(ground)) +
                             std::abs(blue(rgb) - blue(ground));
        if (distance > farthest) {
            farthest = distance;
            ink = rgb;
        }
        return false;
    });
    return ink;
}

// A control of a window found by its name, for windows the tests do not make themselves.
template <class C>
C* controlNamed(forms::Form& form, const std::string& name) {
    for (forms::Control* control : form.tabOrder()) {
        if (control->name() == name) {
            return dynamic_cast<C*>(control);
        }
    }
    return nullptr;
}

}  // namespace uitest
