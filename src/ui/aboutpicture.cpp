#include "aboutpicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

constexpr int kSide = 200;
constexpr QPointF kBallCentre(100, 92);
constexpr qreal kBallRadius = 36;

// The ball's glass: red on the left, black on the right, rounded by a shade
// towards the rim and a spot of light at the upper left.
void drawBall(QPainter& painter) {
    QLinearGradient halves(kBallCentre.x() - kBallRadius, 0, kBallCentre.x() + kBallRadius, 0);
    halves.setColorAt(0.0, QColor(255, 40, 40));
    halves.setColorAt(0.48, QColor(200, 0, 0));
    halves.setColorAt(0.52, QColor(40, 40, 40));
    halves.setColorAt(1.0, QColor(0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(halves);
    painter.drawEllipse(kBallCentre, kBallRadius, kBallRadius);

    QRadialGradient rim(kBallCentre, kBallRadius);
    rim.setColorAt(0.7, QColor(0, 0, 0, 0));
    rim.setColorAt(1.0, QColor(0, 0, 0, 110));
    painter.setBrush(rim);
    painter.drawEllipse(kBallCentre, kBallRadius, kBallRadius);

    const QPointF glint = kBallCentre + QPointF(-kBallRadius * 0.4, -kBallRadius * 0.45);
    QRadialGradient light(glint, kBallRadius * 0.35);
    light.setColorAt(0.0, QColor(255, 255, 255, 230));
    light.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setBrush(light);
    painter.drawEllipse(glint, kBallRadius * 0.35, kBallRadius * 0.35);
}

// A dark stand that the ball rests on.
void drawStand(QPainter& painter) {
    const qreal top = kBallCentre.y() + kBallRadius - 6;
    QPainterPath stand;
    stand.moveTo(kBallCentre.x() - 20, top);
    stand.lineTo(kBallCentre.x() + 20, top);
    stand.lineTo(kBallCentre.x() + 30, top + 18);
    stand.lineTo(kBallCentre.x() - 30, top + 18);
    stand.closeSubpath();

    QLinearGradient wood(0, top, 0, top + 18);
    wood.setColorAt(0.0, QColor(110, 60, 30));
    wood.setColorAt(1.0, QColor(60, 30, 10));
    painter.setPen(Qt::NoPen);
    painter.setBrush(wood);
    painter.drawPath(stand);
}

}  // namespace

QImage aboutPicture() {
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The stand goes first: the ball's lower rim sits in front of it.
    drawStand(painter);
    drawBall(painter);
    return image;
}
