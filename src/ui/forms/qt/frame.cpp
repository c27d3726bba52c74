// A frame in Qt: a group box with its caption; the controls in it are its children.

#include "forms/frame.h"

#include <QGroupBox>

#include "native.h"

namespace forms {

struct Frame::Native : qt::OwnWidget<QGroupBox> {};

void Frame::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Frame::~Frame() = default;

void Frame::makeNative() {
    auto* box = qt::makeWidget<QGroupBox>(*this, native_, qt::text(caption_));
    box->setPalette(qt::classicPalette());
    box->show();
}

}  // namespace forms
