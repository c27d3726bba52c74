#include "shape.h"

#include <QAccessibleWidget>
#include <QPainter>

#include "vbcolour.h"

namespace forms {
namespace {

// Qt gives a plain widget the role of a filler, which readers pass over.
QAccessibleInterface* shapeAsPicture(const QString& className, QObject* object) {
    if (className != QLatin1String(Shape::staticMetaObject.className()) ||
        !object->isWidgetType()) {
        return nullptr;
    }
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
}

}  // namespace

Shape::Shape(QWidget* parent, const QString& name) : QWidget(parent) {
    static const bool readAsPicture = (QAccessible::installFactory(shapeAsPicture), true);
    (void)readAsPicture;
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setFillColor(std::optional<std::uint32_t> encoded) {
    if (fill_ == encoded) {
        return;
    }
    fill_ = encoded;
    update();
}

void Shape::setFillColor(std::optional<std::uint32_t> encoded, const QString& colourWord) {
    setFillColor(encoded);
    if (accessibleDescription() != colourWord) {
        setAccessibleDescription(colourWord);
    }
}

void Shape::setBorderColor(std::uint32_t encoded) {
    border_ = encoded;
    update();
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (fill_) {
        painter.fillRect(rect(), vbColour(*fill_));
    }
    painter.setPen(QPen(vbColour(border_), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace forms
