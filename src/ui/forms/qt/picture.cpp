// A picture in Qt: a label showing the image stretched over its place; presses pass
// through it to the window.

#include "forms/picture.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "native.h"

namespace forms {

struct Picture::Native : qt::OwnWidget<QLabel> {};

void Picture::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Picture::~Picture() = default;

void Picture::makeNative() {
    auto* label = qt::makeWidget<QLabel>(*this, native_);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setScaledContents(true);
    // Straight alpha, 0xAARRGGBB, row by row: Qt's ARGB32 exactly.
    const QImage image(reinterpret_cast<const uchar*>(image_.pixels.data()), image_.width,
                       image_.height, image_.width * 4, QImage::Format_ARGB32);
    label->setPixmap(QPixmap::fromImage(image.copy()));
    label->show();
}

}  // namespace forms
