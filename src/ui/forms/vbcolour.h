#pragma once
// Colours as the window designs give them: &H00BBGGRR, or &H80000000 + n for the
// system colour with index n, painted with the classic desktop's default values.

#include <QColor>
#include <cstdint>

namespace forms {

inline constexpr std::uint32_t kSystemColour = 0x80000000u;

QColor vbColour(std::uint32_t encoded);

}  // namespace forms
