// A line on Win32: a strip of the line's colour, as thick as the line's width in pixels at
// every density, that lets presses through to the window (graphicProcedure).

#include "forms/line.h"

#include "native.h"

namespace forms {

struct Line::Native : win32::NativeControl, win32::WindowProcedure {
    explicit Native(Line& owner) : line(owner) {}

    Line& line;

    bool paintsItself() const override { return true; }

    void paintOwn(HDC dc) override {
        RECT client;
        GetClientRect(window, &client);
        win32::fillRect(dc, client, line.colour_);
    }

    // The place spans the line along the top or left edge; the thickness is in pixels.
    void place() override {
        RECT span = win32::pixels(line.place(), win32::dpiOf(window));
        if (span.bottom == span.top) {
            span.bottom = span.top + line.width_;
        } else {
            span.right = span.left + line.width_;
        }
        SetWindowPos(window, nullptr, span.left, span.top, span.right - span.left,
                     span.bottom - span.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
        return win32::graphicProcedure(*this, hwnd, message, wParam, lParam);
    }
};

void Line::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Line::~Line() = default;

void Line::makeNative() {
    static const wchar_t* windowClass =
        win32::WindowProcedure::registerClass(L"TsvetogadLine", 0, nullptr);
    native_.reset(new Native(*this));
    HWND window = win32::createChild(windowClass, L"", 0, 0, *this, native_.get());
    native_->attach(*this, window, win32::ReaderRole::Other);
    setHandle(window);
    native_->place();
}

}  // namespace forms
