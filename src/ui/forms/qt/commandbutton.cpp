// A command button in Qt: a push button whose click is the button's Click. Enter and
// Escape stay with the window (Form::keyDown), not with Qt's default-button rules.

#include "forms/commandbutton.h"

#include <QPushButton>

#include "forms/form.h"
#include "native.h"

namespace forms {

struct CommandButton::Native : qt::OwnWidget<QPushButton> {};

void CommandButton::NativeDeleter::operator()(Native* native) const {
    delete native;
}

CommandButton::~CommandButton() = default;

void CommandButton::makeNative() {
    auto* button = qt::makeWidget<QPushButton>(*this, native_, qt::text(caption_));
    // Enter and Escape are the window's (Form::keyDown); Qt's own default-button rules
    // stay out of it.
    button->setAutoDefault(false);
    button->setPalette(qt::classicPalette());
    QObject::connect(button, &QPushButton::clicked, button, [this] { press(); });
    button->show();
}

}  // namespace forms
