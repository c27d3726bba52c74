#pragma once
// A font as the window layouts name it: a face, a size in points, bold or regular. The
// character set of every text of the game is Cyrillic. Sizes stay true to the layouts'
// twips: a back end sets them at the same density as its measures.

#include <string>

#include "twips.h"

namespace forms {

struct Font {
    std::string face = "MS Sans Serif";
    double points = 8.25;
    bool bold = false;
    friend bool operator==(const Font&, const Font&) = default;
};

// The classic windows' default font; the layouts' widths are measured in it.
inline const Font kDefaultFont{};

}  // namespace forms

namespace forms {

// The size that `text` takes on one line in `font`, in twips: the back end measures it
// with the same faces that it draws with.
TwipSize measureText(const Font& font, const std::string& text);

}  // namespace forms
