#pragma once
// What the Qt back end's files share: texts, colours, fonts and measures in Qt's terms.
//
// Qt quirks this back end copes with, once, here and in the files named:
// - Measures: Qt lays out in logical pixels at 96 per inch and leaves denser screens to
//   its device pixel ratio, so twips become pixels at 96 dpi whatever the screen.
// - Looks: the desktop's theme would reach every widget through the application palette
//   and style; each window sets the classic palette on itself, and the style is Fusion,
//   which draws with the palette (application.cpp).
// - Keys: Qt gives symbols, not keys; the virtual-key codes come from the X11 key codes
//   of the physical keys (keys.cpp).
// - Double clicks: Qt turns the second press into a double-click event and by default
//   treats it as a press; every widget that takes presses here ignores it.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <utility>

#include "forms/alignment.h"
#include "forms/colour.h"
#include "forms/control.h"
#include "forms/font.h"
#include "forms/twips.h"

namespace forms::qt {

inline constexpr int kPixelsPerInch = 96;

inline QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}
inline std::string utf8(const QString& text) {
    return text.toStdString();
}

inline int px(int twips) {
    return toPixels(twips, kPixelsPerInch);
}
inline QRect pixels(TwipRect place) {
    return QRect(px(place.left), px(place.top), px(place.width), px(place.height));
}
inline TwipPoint twipsAt(QPoint pixels) {
    return {toTwips(pixels.x(), kPixelsPerInch), toTwips(pixels.y(), kPixelsPerInch)};
}

QColor colour(Colour encoded);
Qt::Alignment alignmentOf(Alignment alignment);
QFont font(const Font& font);
// The classic desktop's colours for every role of a palette, and the same with another
// ground (QPalette::Window); each is one shared palette. The style keeps what it paints
// under the palette's key, and Qt gives a widget that merely inherits a window's own palette
// a key of its own: so the controls that the style paints from that store set the shared
// palette themselves, or every window made anew would store its buttons anew.
const QPalette& classicPalette();
const QPalette& classicPalette(Colour ground);

// The description a reader is given for a widget. Quirk: Qt 6.4 answers a one-line edit's
// line of text at the caret with nothing, and Orca, which reads that line when an edit gets
// the focus, reads only the edit's name then: an edit that the program gave no description
// is described by its text, which it then follows (textbox.cpp).
QString readerDescription(QWidget* widget, const std::string& given);

inline QWidget* widget(NativeHandle handle) {
    return static_cast<QWidget*>(handle);
}

// The native part of a control that is one widget of its own; the widget goes with it.
template <class W>
struct OwnWidget {
    OwnWidget() = default;
    OwnWidget(const OwnWidget&) = delete;
    OwnWidget& operator=(const OwnWidget&) = delete;
    ~OwnWidget() { delete widget; }
    W* widget = nullptr;
};

// What every control's makeNative begins with: its native part made afresh, holding a new
// widget W(args..., the container's widget) that is named and placed as the control and
// is the control's handle. A widget placed otherwise (a line) is placed again after.
template <class W, class Native, class Deleter, class... Args>
W* makeWidget(Control& control, std::unique_ptr<Native, Deleter>& native, Args&&... args) {
    native.reset(new Native());
    auto* made = new W(std::forward<Args>(args)..., widget(control.container().containerHandle()));
    native->widget = made;
    control.setHandle(made);
    made->setObjectName(text(control.name()));
    made->setGeometry(pixels(control.place()));
    return made;
}

// Which mouse button and Shift state a Qt event names, in the windows' terms.
int buttonOf(Qt::MouseButton button);
int shiftOf(Qt::KeyboardModifiers modifiers);

}  // namespace forms::qt
