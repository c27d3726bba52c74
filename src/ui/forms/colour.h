#pragma once
// Colours as the window layouts give them: &H00BBGGRR, or &H80000000 + n for the system
// colour with index n. System colours are always painted in the classic desktop's
// values, whatever theme the player's desktop has, so every window looks the same and
// stays readable on a dark desktop as on a light one.

#include <cstdint>

namespace forms {

using Colour = std::uint32_t;

inline constexpr Colour kSystemColour = 0x80000000u;

// The system colours the windows name.
enum SystemColourIndex : Colour {
    kScrollBar = 0,
    kMenu = 4,
    kWindow = 5,
    kMenuText = 7,
    kWindowText = 8,
    kActiveBorder = 10,
    kHighlight = 13,
    kHighlightText = 14,
    kButtonFace = 15,
    kButtonShadow = 16,
    kGrayText = 17,
    kButtonText = 18,
    kButtonHighlight = 20,
    kDarkShadow = 21,
    kLight = 22,
};

constexpr Colour systemColour(Colour index) {
    return kSystemColour + index;
}

inline constexpr Colour kBlack = 0x00000000;
inline constexpr Colour kWhite = 0x00FFFFFF;
inline constexpr Colour kRed = 0x000000FF;

// The colour as red, green and blue: 0x00RRGGBB. A system colour takes its classic value;
// an index the classic desktop does not have gives black.
std::uint32_t rgbOf(Colour colour);

}  // namespace forms
