#include "forms/picture.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "native.h"

namespace forms {

struct Picture::Native {
    QLabel* widget = nullptr;
    ~Native() { delete widget; }
};

void Picture::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Picture::~Picture() = default;

void Picture::makeNative() {
    native_.reset(new Native());
    auto* label = new QLabel(qt::widget(container().containerHandle()));
    native_->widget = label;
    setHandle(label);
    label->setObjectName(qt::text(name()));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setGeometry(qt::pixels(place()));
    label->setScaledContents(true);
    // Straight alpha, 0xAARRGGBB, row by row: Qt's ARGB32 exactly.
    const QImage image(reinterpret_cast<const uchar*>(image_.pixels.data()), image_.width,
                       image_.height, image_.width * 4, QImage::Format_ARGB32);
    label->setPixmap(QPixmap::fromImage(image.copy()));
    label->show();
}

}  // namespace forms
