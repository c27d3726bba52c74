#pragma once
// The program's window icon as pixels the program carries, ready to show: reading a PNG at
// start-up would load Qt's image format plugins before the first window could be painted.
// The program's own build makes the pixels from its PNG icons (iconpixels.cpp) and gives
// them here before main; a test program gives none and its windows have no icon.

#include <cstdint>
#include <span>

namespace forms::qt {

struct IconPicture {
    int size;                     // width and height in pixels
    const std::uint32_t* pixels;  // size * size, row by row, 0xAARRGGBB, alpha not premultiplied
};

void giveProgramIcon(std::span<const IconPicture> pictures);

}  // namespace forms::qt
