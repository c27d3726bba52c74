// Colours, fonts, the classic palette, buttons and text measures in Qt terms.

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QSet>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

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

namespace {

// The faces the system has, by their names folded to one case (a family that several
// foundries make is listed as "Family [Foundry]").
bool installed(const QString& face) {
    static const QSet<QString> faces = [] {
        QSet<QString> names;
        for (QString family : QFontDatabase::families()) {
            if (const qsizetype foundry = family.indexOf(QLatin1String(" [")); foundry > 0) {
                family.truncate(foundry);
            }
            names.insert(family.toCaseFolded());
        }
        return names;
    }();
    return faces.contains(face.toCaseFolded());
}

// The face to ask Qt for: the classic face where the system has it, else the first of its
// metric-compatible stand-ins that it has. A face that Qt lacks, it makes up for with a
// sort of every installed font by likeness, twice a face and twice a script: asked so, the
// three faces of the main window cost a twentieth of the start-up.
QString shownFace(const std::string& classic) {
    static const std::map<std::string, std::vector<QString>> standIns = {
        {"MS Sans Serif", {"Microsoft Sans Serif", "Liberation Sans", "Arial"}},
        {"Times New Roman", {"Liberation Serif"}},
    };
    const QString face = text(classic);
    if (const auto found = standIns.find(classic); found != standIns.end() && !installed(face)) {
        for (const QString& standIn : found->second) {
            if (installed(standIn)) {
                return standIn;
            }
        }
    }
    return face;
}

}  // namespace

// Sizes in pixels at 96 dpi, so that text keeps its size against the twip layout whatever
// dpi the display reports; a classic face the system lacks is shown in a metric-compatible
// one.
QFont font(const Font& font) {
    QFont qtFont(shownFace(font.face));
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

QString readerDescription(QWidget* widget, const std::string& given) {
    if (given.empty()) {
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            return edit->text();
        }
    }
    return text(given);
}

}  // namespace forms::qt

namespace forms {

TwipSize measureText(const Font& font, const std::string& text) {
    const QFontMetrics metrics(qt::font(font));
    return {toTwips(metrics.horizontalAdvance(qt::text(text)), qt::kPixelsPerInch),
            toTwips(metrics.height(), qt::kPixelsPerInch)};
}

}  // namespace forms
