// A shape in Qt: a widget that paints its fill and its one-pixel border; presses pass
// through it to the window, and a screen reader reads it as a picture.

#include "forms/shape.h"

#include <QAccessibleWidget>
#include <QPainter>

#include "native.h"

namespace forms {
namespace qt {
namespace {

class ShapeWidget : public QWidget {
public:
    ShapeWidget(Shape& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (const auto fill = owner_.FillColor()) {
            painter.fillRect(rect(), colour(*fill));
        }
        painter.setPen(QPen(colour(owner_.BorderColor()), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    Shape& owner_;
};

// Qt gives a plain widget the role of a filler, which readers pass over; a shape is a
// picture (an AT-SPI image), read by its name and description.
QAccessibleInterface* shapeAsPicture(const QString&, QObject* object) {
    if (!dynamic_cast<ShapeWidget*>(object)) {
        return nullptr;
    }
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
}

}  // namespace
}  // namespace qt

struct Shape::Native : qt::OwnWidget<QWidget> {};

void Shape::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Shape::~Shape() = default;

void Shape::makeNative() {
    static const bool readAsPicture = (QAccessible::installFactory(qt::shapeAsPicture), true);
    (void)readAsPicture;
    auto* widget = qt::makeWidget<qt::ShapeWidget>(*this, native_, *this);
    widget->show();
}

void Shape::nativeRepaint() {
    native_->widget->update();
}

}  // namespace forms
