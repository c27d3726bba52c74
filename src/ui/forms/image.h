#pragma once
// A picture held by the program itself: width × height pixels, row by row from the top,
// each 0xAARRGGBB with straight (not premultiplied) alpha. A picture control shows it
// stretched over its place.

#include <cstdint>
#include <vector>

namespace forms {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width * height

    Image() = default;
    Image(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(std::size_t(w) * h, fill) {}

    std::uint32_t& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    static int alpha(std::uint32_t pixel) { return int(pixel >> 24); }
};

}  // namespace forms
