// A push button on Win32: the system's button. Enter and Escape are the window's
// (Form::keyDown); the button itself answers a click and Space with BN_CLICKED.

#include "forms/commandbutton.h"

#include "native.h"

namespace forms {

struct CommandButton::Native : win32::NativeControl {
    explicit Native(CommandButton& owner) : button(owner) {}

    CommandButton& button;

    void command(WORD code) override {
        if (code == BN_CLICKED) {
            button.press();
        }
    }
};

void CommandButton::NativeDeleter::operator()(Native* native) const {
    delete native;
}

CommandButton::~CommandButton() = default;

void CommandButton::makeNative() {
    native_.reset(new Native(*this));
    HWND window =
        win32::createChild(L"BUTTON", win32::wide(caption_), BS_PUSHBUTTON | WS_TABSTOP, 0, *this);
    native_->attach(*this, window, win32::ReaderRole::Button);
    setHandle(window);
}

}  // namespace forms
