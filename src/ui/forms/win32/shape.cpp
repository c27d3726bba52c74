// A rectangle shape on Win32: a window of the program's own class that draws its fill and
// its one-pixel border, shows what lies beneath through an empty inside, and lets presses
// through to the window (DrawnControl).

#include "forms/shape.h"

#include "native.h"

namespace forms {

struct Shape::Native : win32::DrawnControl {
    explicit Native(Shape& owner) : shape(owner) {}

    Shape& shape;

    bool opaque() const override { return shape.fill_.has_value(); }

    void paintOwn(HDC dc) override {
        RECT client;
        GetClientRect(window, &client);
        if (shape.fill_) {
            win32::fillRect(dc, client, *shape.fill_);
        }
        HBRUSH border = win32::brushOf(shape.border_);
        FrameRect(dc, &client, border);
    }
};

void Shape::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Shape::~Shape() = default;

void Shape::makeNative() {
    static const wchar_t* windowClass =
        win32::WindowProcedure::registerClass(L"FormsShape", 0, nullptr);
    native_.reset(new Native(*this));
    setHandle(native_->make(windowClass, *this, win32::ReaderRole::Picture));
}

void Shape::nativeRepaint() {
    win32::repaintArea(native_->window);
}

}  // namespace forms
