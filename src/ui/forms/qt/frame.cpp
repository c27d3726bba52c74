#include "forms/frame.h"

#include <QGroupBox>

#include "native.h"

namespace forms {

struct Frame::Native {
    QGroupBox* widget = nullptr;
    ~Native() { delete widget; }
};

void Frame::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Frame::~Frame() = default;

void Frame::makeNative() {
    native_.reset(new Native());
    auto* box = new QGroupBox(qt::text(caption_), qt::widget(Control::container().containerHandle()));
    native_->widget = box;
    setHandle(box);
    box->setObjectName(qt::text(name()));
    box->setGeometry(qt::pixels(place()));
    box->setPalette(qt::classicPalette());
    box->show();
}

}  // namespace forms
