// A line on Win32: a strip of the line's colour, as thick as the line's width in pixels at
// every density, that lets presses through to the window (DrawnControl).

#include "forms/line.h"

#include "native.h"

namespace forms {

struct Line::Native : win32::DrawnControl {
    explicit Native(Line& owner) : line(owner) {}

    Line& line;

    void paintOwn(HDC dc) override {
        RECT client;
        GetClientRect(window, &client);
        win32::fillRect(dc, client, line.colour_);
    }

    // The place spans the line along the top or left edge; the thickness is in pixels.
    void place() override {
        RECT span = win32::pixelsIn(GetParent(window), line.place(), win32::dpiOf(window));
        if (span.bottom == span.top) {
            span.bottom = span.top + line.width_;
        } else {
            span.right = span.left + line.width_;
        }
        SetWindowPos(window, nullptr, span.left, span.top, span.right - span.left,
                     span.bottom - span.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
};

void Line::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Line::~Line() = default;

void Line::makeNative() {
    static const wchar_t* windowClass =
        win32::WindowProcedure::registerClass(L"FormsLine", 0, nullptr);
    native_.reset(new Native(*this));
    setHandle(native_->make(windowClass, *this, win32::ReaderRole::Other));
    native_->place();
}

}  // namespace forms
