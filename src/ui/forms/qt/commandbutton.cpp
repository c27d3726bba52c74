#include "forms/commandbutton.h"

#include <QPushButton>

#include "forms/form.h"
#include "native.h"

namespace forms {

struct CommandButton::Native {
    QPushButton* widget = nullptr;
    ~Native() { delete widget; }
};

void CommandButton::NativeDeleter::operator()(Native* native) const {
    delete native;
}

CommandButton::~CommandButton() = default;

void CommandButton::makeNative() {
    native_.reset(new Native());
    auto* button = new QPushButton(qt::text(caption_), qt::widget(container().containerHandle()));
    native_->widget = button;
    setHandle(button);
    button->setObjectName(qt::text(name()));
    button->setGeometry(qt::pixels(place()));
    // Enter and Escape are the window's (Form::keyDown); Qt's own default-button rules
    // stay out of it.
    button->setAutoDefault(false);
    button->setPalette(qt::classicPalette());
    QObject::connect(button, &QPushButton::clicked, button, [this] { press(); });
    button->show();
}

}  // namespace forms
