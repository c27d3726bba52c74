// A frame on Win32: the system's group box, made a container: its option buttons are its
// children.
//
// Quirks: a group box is no parent by design. It does not pass on its children's
// notifications and colour requests (the subclass routes them like every container), and it
// does not paint its inside (the subclass fills it with the button face, since its parent,
// clipping its children, paints nothing there).

#include "forms/frame.h"


#include "native.h"

namespace forms {
namespace win32 {
namespace {

constexpr UINT_PTR kFrameSubclass = 0x4672;

LRESULT CALLBACK frameSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR) {
    LRESULT routed = 0;
    if (routeToControl(window, message, wParam, lParam, routed)) {
        return routed;
    }
    switch (message) {
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(window, &client);
            fillRect(reinterpret_cast<HDC>(wParam), client, systemColour(kButtonFace));
            return 1;
        }
        case WM_NCDESTROY:
            RemoveWindowSubclass(window, frameSubclass, kFrameSubclass);
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace
}  // namespace win32

struct Frame::Native : win32::NativeControl {
    ~Native() override { win32::setContainerBackground(window, nullptr); }
};

void Frame::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Frame::~Frame() = default;

void Frame::makeNative() {
    native_.reset(new Native());
    HWND window = win32::createChild(L"BUTTON", win32::wide(caption_),
                                     BS_GROUPBOX | WS_CLIPCHILDREN, 0, *this);
    SetWindowSubclass(window, win32::frameSubclass, win32::kFrameSubclass, 0);
    win32::setContainerBackground(window, [window](HDC dc) {
        RECT client;
        GetClientRect(window, &client);
        win32::fillRect(dc, client, systemColour(kButtonFace));
        SendMessageW(window, WM_PRINTCLIENT, WPARAM(dc), PRF_CLIENT);
    });
    native_->attach(*this, window, win32::Role::Group);
    setHandle(window);
}

}  // namespace forms
