// A one-line text box on Win32: the system's edit control, with no limit on the text.
//
// Quirk: the edit control reports EN_CHANGE for the program's own writes as for typing;
// only typing is passed on as typed(), since a write raises Change in setText already.

#include "forms/textbox.h"

#include "native.h"

namespace forms {

struct TextBox::Native : win32::NativeControl {
    explicit Native(TextBox& owner) : box(owner) {}

    TextBox& box;
    bool writing = false;

    void command(WORD code) override {
        if (code == EN_CHANGE && !writing) {
            box.typed(win32::windowText(window));
        }
    }

    HBRUSH colours(HDC dc) override {
        SetTextColor(dc, win32::colorRef(systemColour(kWindowText)));
        SetBkColor(dc, win32::colorRef(systemColour(kWindow)));
        return win32::brushOf(systemColour(kWindow));
    }
};

void TextBox::NativeDeleter::operator()(Native* native) const {
    delete native;
}

TextBox::~TextBox() = default;

void TextBox::makeNative() {
    native_.reset(new Native(*this));
    const DWORD align = alignment_ == Alignment::Right    ? ES_RIGHT
                        : alignment_ == Alignment::Center ? ES_CENTER
                                                          : ES_LEFT;
    HWND window = win32::createChild(L"EDIT", L"", ES_AUTOHSCROLL | align | WS_TABSTOP,
                                     WS_EX_CLIENTEDGE, *this);
    SendMessageW(window, EM_SETLIMITTEXT, 0, 0);
    native_->attach(*this, window, win32::ReaderRole::Edit);
    setHandle(window);
}

// The caret goes to the end of the new text.
void TextBox::nativeText() {
    native_->writing = true;
    SetWindowTextW(native_->window, win32::wide(text_).c_str());
    native_->writing = false;
    const LRESULT length = GetWindowTextLengthW(native_->window);
    SendMessageW(native_->window, EM_SETSEL, WPARAM(length), LPARAM(length));
}

}  // namespace forms
