#include "forms/optionbutton.h"

#include <QRadioButton>

#include "native.h"

namespace forms {

struct OptionButton::Native {
    QRadioButton* widget = nullptr;
    ~Native() { delete widget; }
};

void OptionButton::NativeDeleter::operator()(Native* native) const {
    delete native;
}

OptionButton::~OptionButton() = default;

// Qt's own exclusivity is off: the group is the container's, kept by OptionButton.
void OptionButton::makeNative() {
    native_.reset(new Native());
    auto* button = new QRadioButton(qt::text(caption_), qt::widget(container().containerHandle()));
    native_->widget = button;
    setHandle(button);
    button->setObjectName(qt::text(name()));
    button->setGeometry(qt::pixels(place()));
    button->setAutoExclusive(false);
    QObject::connect(button, &QRadioButton::clicked, button, [this] {
        // A click on the option already set leaves it set.
        native_->widget->setChecked(value_);
        chosen();
    });
    button->show();
}

void OptionButton::nativeValue() {
    native_->widget->setChecked(value_);
}

}  // namespace forms
