#pragma once
// Fonts by the names and point sizes of the window designs. Sizes are set in
// pixels at 96 dpi so that text keeps its size against the twip layout whatever
// dpi the display reports; faces missing here fall back to metric-compatible ones.

#include <QFont>
#include <QString>

namespace forms {

QFont vbFont(const QString& family, double points, bool bold = false);

// Maps the classic faces onto the metric-compatible Liberation faces.
void installFontSubstitutes();

}  // namespace forms
