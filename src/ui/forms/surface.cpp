/*
 * Fills a widget with one flat colour and turns presses on it into MouseDown signals, with Qt's
 * button and pixel place translated to a button code and twips.
 */
#include "surface.h"

#include <QMouseEvent>

#include "twips.h"
#include "vbcolour.h"

namespace forms {

Surface::Surface(QWidget* parent, std::uint32_t backColor) : QWidget(parent) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, vbColour(backColor));
    setPalette(palette);
    setAutoFillBackground(true);
}

void Surface::mousePressEvent(QMouseEvent* event) {
    int button = 0;
    switch (event->button()) {
        case Qt::LeftButton:
            button = vbLeftButton;
            break;
        case Qt::RightButton:
            button = vbRightButton;
            break;
        case Qt::MiddleButton:
            button = vbMiddleButton;
            break;
        default:
            break;
    }
    const QPoint at = twipPoint(event->position().toPoint());
    // Accepted even for other buttons, which raise no signal, so that the press does not go on to
    // the parent widget.
    event->accept();
    if (button != 0) {
        emit MouseDown(button, at.x(), at.y());
    }
}

}  // namespace forms
