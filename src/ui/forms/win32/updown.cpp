// Spin arrows on Win32: the system's up-down control without a companion window. Each press
// (and each repeat of a held one) asks UDN_DELTAPOS; the answer refuses the change, so the
// control's own position never reaches a limit and the owner of the box alone decides.

#include "forms/updown.h"

#include "native.h"

namespace forms {

struct UpDown::Native : win32::NativeControl {
    explicit Native(UpDown& owner) : arrows(owner) {}

    UpDown& arrows;

    bool notify(const NMHDR& header, LRESULT& result) override {
        if (header.code != UDN_DELTAPOS) {
            return false;
        }
        const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
        result = 1;
        if (change.iDelta > 0) {
            arrows.UpClick();
        } else if (change.iDelta < 0) {
            arrows.DownClick();
        }
        return true;
    }

    std::vector<win32::ReaderPart> readerParts() const override {
        return {{"Больше", win32::ReaderRole::Button}, {"Меньше", win32::ReaderRole::Button}};
    }
};

void UpDown::NativeDeleter::operator()(Native* native) const {
    delete native;
}

UpDown::~UpDown() = default;

void UpDown::makeNative() {
    native_.reset(new Native(*this));
    HWND window = win32::createChild(UPDOWN_CLASSW, L"", 0, 0, *this);
    SendMessageW(window, UDM_SETRANGE32, WPARAM(-1000), LPARAM(1000));
    SendMessageW(window, UDM_SETPOS32, 0, 0);
    native_->attach(*this, window, win32::ReaderRole::Other);
    setHandle(window);
}

}  // namespace forms
