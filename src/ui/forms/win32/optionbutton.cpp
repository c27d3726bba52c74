// An option button on Win32: the system's radio button, without its own checking
// (BS_RADIOBUTTON): the group is the container's, kept by OptionButton.
//
// Quirk: the button control reports a click when an unchecked radio button gains the focus,
// as dialogs want for arrow keys; the program's own focusing (Tab, the first focus of a
// window) chooses nothing, so that report is ignored then.

#include "forms/optionbutton.h"

#include "native.h"

namespace forms {

struct OptionButton::Native : win32::NativeControl {
    explicit Native(OptionButton& owner) : option(owner) {}

    OptionButton& option;

    void command(WORD code) override {
        if (code == BN_CLICKED && !win32::programFocusing()) {
            option.chosen();
        }
    }
};

void OptionButton::NativeDeleter::operator()(Native* native) const {
    delete native;
}

OptionButton::~OptionButton() = default;

void OptionButton::makeNative() {
    native_.reset(new Native(*this));
    HWND window =
        win32::createChild(L"BUTTON", win32::wide(caption_), BS_RADIOBUTTON | WS_TABSTOP, 0, *this);
    native_->attach(*this, window, win32::ReaderRole::Option);
    setHandle(window);
}

void OptionButton::nativeValue() {
    SendMessageW(native_->window, BM_SETCHECK, value_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace forms
