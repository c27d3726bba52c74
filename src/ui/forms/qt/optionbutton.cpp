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

struct OptionButton::Native {
    QRadioButton* widget = nullptr;
    ~Native() { delete widget; }
};

void OptionButton::NativeDeleter::operator()(Native* native) const {
    delete native;
}

OptionButton::~OptionButton() = default;

// The group is the container's, kept by OptionButton.
void OptionButton::makeNative() {
    native_.reset(new Native());
    auto* button = new QRadioButton(qt::text(caption_), qt::widget(container().containerHandle()));
    native_->widget = button;
    setHandle(button);
    button->setObjectName(qt::text(name()));
    button->setGeometry(qt::pixels(place()));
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
