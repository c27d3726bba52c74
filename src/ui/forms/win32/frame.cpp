// A frame on Win32: the system's group box, made a container: its option buttons are its
// children.
//
// Quirks: a group box is no parent by design. It does not pass on its children's
// notifications and colour requests (the subclass routes them like every container), and it
// does not paint its inside, which its parent, clipping its children, leaves alone. The
// subclass paints the whole box itself, in the classic colours: the themed box takes the
// theme's caption colour, and wine's strikes its frame line through the caption's end.

#include "forms/frame.h"

#include "native.h"

namespace forms {
namespace win32 {
namespace {

constexpr UINT_PTR kFrameSubclass = 0x4672;

// The classic group box: an etched frame from the middle of the caption down, the caption
// on the button face near its top-left corner.
void paintFrame(HWND window, HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    fillRect(dc, client, systemColour(kButtonFace));
    auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(dc, font);
    const std::wstring caption = wide(windowText(window));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const SIZE size{textWidth(dc, caption), metrics.tmHeight};
    const int top = size.cy / 2;
    const RECT light{client.left + 1, top + 1, client.right, client.bottom};
    const RECT dark{client.left, top, client.right - 1, client.bottom - 1};
    FrameRect(dc, &light, brushOf(systemColour(kButtonHighlight)));
    FrameRect(dc, &dark, brushOf(systemColour(kButtonShadow)));
    if (!caption.empty()) {
        const int dpi = dpiOf(window);
        const int left = MulDiv(8, dpi, 96), pad = MulDiv(2, dpi, 96);
        fillRect(dc, RECT{left - pad, 0, left + size.cx + pad, size.cy}, systemColour(kButtonFace));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, colorRef(systemColour(kButtonText)));
        drawTextLine(dc, left, 0, caption);
    }
    SelectObject(dc, old);
}

LRESULT CALLBACK frameSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR) {
    LRESULT routed = 0;
    if (routeToControl(window, message, wParam, lParam, routed)) {
        return routed;
    }
    if (paintMessage(window, message, wParam, paintFrame)) {
        return 0;
    }
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_NCDESTROY:
            win32::removeSubclass(window, frameSubclass, kFrameSubclass);
            break;
        default:
            break;
    }
    return win32::callNext(window, message, wParam, lParam);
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
    win32::setSubclass(window, win32::frameSubclass, win32::kFrameSubclass);
    win32::setContainerBackground(window, [window](HDC dc) { win32::paintFrame(window, dc); });
    native_->attach(*this, window, win32::ReaderRole::Group);
    setHandle(window);
}

}  // namespace forms
