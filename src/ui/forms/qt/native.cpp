// Colours, fonts, the classic palette, buttons and text measures in Qt terms.

#include <QFontMetrics>
#include <cmath>

#include "forms/keys.h"
#include "native.h"

namespace forms::qt {

QColor colour(Colour encoded) {
    return QColor(QRgb(0xFF000000u | rgbOf(encoded)));
}

// Sizes in pixels at 96 dpi, so that text keeps its size against the twip layout whatever
// dpi the display reports; the classic faces map onto metric-compatible ones (application.cpp).
QFont font(const Font& font) {
    QFont qtFont(text(font.face));
    qtFont.setPixelSize(int(std::lround(font.points * kPixelsPerInch / 72.0)));
    qtFont.setBold(font.bold);
    return qtFont;
}

QPalette classicPalette() {
    QPalette palette;
    const auto set = [&](QPalette::ColorRole role, Colour classic) {
        palette.setColor(QPalette::All, role, colour(classic));
    };
    set(QPalette::Window, systemColour(kButtonFace));
    set(QPalette::WindowText, systemColour(kWindowText));
    set(QPalette::Base, systemColour(kWindow));
    set(QPalette::AlternateBase, systemColour(kButtonFace));
    set(QPalette::Text, systemColour(kWindowText));
    set(QPalette::Button, systemColour(kButtonFace));
    set(QPalette::ButtonText, systemColour(kButtonText));
    set(QPalette::BrightText, kWhite);
    set(QPalette::Light, systemColour(kButtonHighlight));
    set(QPalette::Midlight, systemColour(kLight));
    set(QPalette::Mid, systemColour(kButtonShadow));
    set(QPalette::Dark, systemColour(kButtonShadow));
    set(QPalette::Shadow, systemColour(kDarkShadow));
    set(QPalette::Highlight, systemColour(kHighlight));
    set(QPalette::HighlightedText, systemColour(kHighlightText));
    set(QPalette::ToolTipBase, systemColour(24));
    set(QPalette::ToolTipText, systemColour(23));
    set(QPalette::PlaceholderText, systemColour(kGrayText));
    set(QPalette::Link, systemColour(kHighlight));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, colour(systemColour(kGrayText)));
    }
    return palette;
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
