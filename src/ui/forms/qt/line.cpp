// A line in Qt: a strip filled with its colour, as thick as the line; presses pass
// through it to the window.

#include "forms/line.h"

#include <QWidget>

#include "native.h"

namespace forms {

struct Line::Native : qt::OwnWidget<QWidget> {};

void Line::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Line::~Line() = default;

// A thin strip filled with the line's colour; its thickness is in pixels.
void Line::makeNative() {
    auto* strip = qt::makeWidget<QWidget>(*this, native_);
    strip->setAttribute(Qt::WA_TransparentForMouseEvents);
    QRect span = qt::pixels(place());
    if (span.height() == 0) {
        span.setHeight(width_);
    } else {
        span.setWidth(width_);
    }
    strip->setGeometry(span);
    strip->setAutoFillBackground(true);
    QPalette palette = strip->palette();
    palette.setColor(QPalette::Window, qt::colour(colour_));
    strip->setPalette(palette);
    strip->show();
}

}  // namespace forms
