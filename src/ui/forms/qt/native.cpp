// Colours, fonts, the classic palette, buttons and text measures in Qt terms.

#include <QFontMetrics>
#include <cmath>
#include <map>
#include <utility>

#include "forms/keys.h"
#include "native.h"

namespace forms::qt {

QColor colour(Colour encoded) {
    return QColor(QRgb(0xFF000000u | rgbOf(encoded)));
}

Qt::Alignment alignmentOf(Alignment alignment) {
    switch (alignment) {
        case Alignment::Right:
            return Qt::AlignRight;
        case Alignment::Center:
            return Qt::AlignHCenter;
        default:
            return Qt::AlignLeft;
    }
}

// Sizes in pixels at 96 dpi, so that text keeps its size against the twip layout whatever
// dpi the display reports; the classic faces map onto metric-compatible ones (application.cpp).
QFont font(const Font& font) {
    QFont qtFont(text(font.face));
    qtFont.setPixelSize(int(std::lround(font.points * kPixelsPerInch / 72.0)));
    qtFont.setBold(font.bold);
    return qtFont;
}

namespace {

QPalette makeClassicPalette() {
    using R = QPalette;
    // Each role and the classic desktop's colour for it.
    const std::pair<QPalette::ColorRole, Colour> roles[] = {
        {R::Window, systemColour(kButtonFace)},
        {R::WindowText, systemColour(kWindowText)},
        {R::Base, systemColour(kWindow)},
        {R::AlternateBase, systemColour(kButtonFace)},
        {R::Text, systemColour(kWindowText)},
        {R::Button, systemColour(kButtonFace)},
        {R::ButtonText, systemColour(kButtonText)},
        {R::BrightText, kWhite},
        {R::Light, systemColour(kButtonHighlight)},
        {R::Midlight, systemColour(kLight)},
        {R::Mid, systemColour(kButtonShadow)},
        {R::Dark, systemColour(kButtonShadow)},
        {R::Shadow, systemColour(kDarkShadow)},
        {R::Highlight, systemColour(kHighlight)},
        {R::HighlightedText, systemColour(kHighlightText)},
        {R::ToolTipBase, systemColour(24)},
        {R::ToolTipText, systemColour(23)},
        {R::PlaceholderText, systemColour(kGrayText)},
        {R::Link, systemColour(kHighlight)},
        {R::LinkVisited, systemColour(kHighlight)}};
    QPalette palette;
    for (const auto& [role, classic] : roles) {
        palette.setColor(QPalette::All, role, colour(classic));
    }
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, colour(systemColour(kGrayText)));
    }
    // A palette with every role set is taken as it is, never merged into a new one.
    palette.setColor(QPalette::All, QPalette::NoRole, colour(systemColour(kButtonFace)));
    return palette;
}

}  // namespace

const QPalette& classicPalette() {
    static const QPalette palette = makeClassicPalette();
    return palette;
}

const QPalette& classicPalette(Colour ground) {
    static std::map<Colour, QPalette> palettes;
    auto [at, made] = palettes.try_emplace(ground, classicPalette());
    if (made) {
        at->second.setColor(QPalette::All, QPalette::Window, colour(ground));
    }
    return at->second;
}

int buttonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return vbLeftButton;
        case Qt::RightButton:
            return vbRightButton;
        case Qt::MiddleButton:
            return vbMiddleButton;
        default:
            return 0;
    }
}

int shiftOf(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? vbShiftMask : 0) |
           (modifiers & Qt::ControlModifier ? vbCtrlMask : 0) |
           (modifiers & Qt::AltModifier ? vbAltMask : 0);
}

}  // namespace forms::qt

namespace forms {

TwipSize measureText(const Font& font, const std::string& text) {
    const QFontMetrics metrics(qt::font(font));
    return {toTwips(metrics.horizontalAdvance(qt::text(text)), qt::kPixelsPerInch),
            toTwips(metrics.height(), qt::kPixelsPerInch)};
}

}  // namespace forms
