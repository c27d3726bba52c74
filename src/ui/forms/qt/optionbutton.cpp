// An option button in Qt: a radio button whose checked state only the program sets.

#include "forms/optionbutton.h"

#include <QRadioButton>

#include "native.h"

namespace forms {
namespace qt {
namespace {

// Qt's own exclusivity stays on for a reader's sake, who otherwise meets a check box; it is
// lifted for each write, so that the program alone decides which option is set.
void showChecked(QRadioButton& button, bool checked) {
    button.setAutoExclusive(false);
    button.setChecked(checked);
    button.setAutoExclusive(true);
}

}  // namespace
}  // namespace qt

struct OptionButton::Native : qt::OwnWidget<QRadioButton> {};

void OptionButton::NativeDeleter::operator()(Native* native) const {
    delete native;
}

OptionButton::~OptionButton() = default;

// The group is the container's, kept by OptionButton.
void OptionButton::makeNative() {
    auto* button = qt::makeWidget<QRadioButton>(*this, native_, qt::text(caption_));
    button->setAutoExclusive(true);
    button->setPalette(qt::classicPalette());
    QObject::connect(button, &QRadioButton::clicked, button, [this] {
        // A click on the option already set leaves it set.
        qt::showChecked(*native_->widget, value_);
        chosen();
    });
    button->show();
}

void OptionButton::nativeValue() {
    qt::showChecked(*native_->widget, value_);
}

}  // namespace forms
