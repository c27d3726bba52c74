#include "shape.h"

#include <QPainter>

#include "vbcolour.h"

namespace forms {

Shape::Shape(QWidget* parent, const QString& name) : QWidget(parent) {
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
