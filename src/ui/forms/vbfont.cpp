/*
 * Builds fonts with whole-pixel sizes and registers the families Qt tries when a named face is
 * missing.
 */
#include "vbfont.h"

#include <QStringList>

#include <cmath>

namespace forms {

QFont vbFont(const QString& family, double points, bool bold) {
    QFont font(family);
    // 8 points give 10.67, so 11 pixels; 12 points give exactly 16.
    font.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    return font;
}

void installFontSubstitutes() {
    QFont::insertSubstitutions(
        "MS Sans Serif", QStringList{QStringLiteral("Microsoft Sans Serif"),
                                     QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    QFont::insertSubstitutions("Times New Roman", QStringList{QStringLiteral("Liberation Serif")});
}

}  // namespace forms
