#include "forms/line.h"

#include <QWidget>

#include "native.h"

namespace forms {

struct Line::Native {
    QWidget* widget = nullptr;
    ~Native() { delete widget; }
};

void Line::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Line::~Line() = default;

// A thin strip filled with the line's colour; its thickness is in pixels.
void Line::makeNative() {
    native_.reset(new Native());
    auto* strip = new QWidget(qt::widget(container().containerHandle()));
    native_->widget = strip;
    setHandle(strip);
    strip->setObjectName(qt::text(name()));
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
