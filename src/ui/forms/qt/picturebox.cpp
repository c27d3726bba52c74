// A picture box in Qt: a widget that fills its ground and lets the program's Paint draw
// on it through a Painter in twips.

#include "forms/picturebox.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QWidget>

#include "native.h"

namespace forms {
namespace qt {
namespace {

// Scales by 96 over the twips in an inch: at 1440 twips to the inch, 720 twips come out as 48
// pixels.
QPointF pixelsAt(PaintPoint point) {
    return QPointF(point.x * kPixelsPerInch / kTwipsPerInch,
                   point.y * kPixelsPerInch / kTwipsPerInch);
}

// Draws in logical pixels; Qt's device pixel ratio gives denser screens their full detail.
class QtPainter : public Painter {
public:
    // Borrows the painter, which must outlive this object. Pen, brush and font stay set on it
    // between calls, so each method sets the pen it draws with: after fillPolygon's NoPen, a line
    // would otherwise not show.
    explicit QtPainter(QPainter& painter) : painter_(painter) {
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setRenderHint(QPainter::TextAntialiasing);
    }

    void fillRect(TwipRect place, Colour colour) override {
        painter_.fillRect(pixels(place), qt::colour(colour));
    }

    void fillPolygon(const std::vector<PaintPoint>& corners, Colour colour) override {
        QPolygonF polygon;
        for (const PaintPoint& corner : corners) {
            polygon << pixelsAt(corner);
        }
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(qt::colour(colour));
        painter_.drawPolygon(polygon);
    }

    void polyline(const std::vector<PaintPoint>& points, Colour colour,
                  int widthInPixels) override {
        QPolygonF line;
        for (const PaintPoint& point : points) {
            line << pixelsAt(point);
        }
        // The width is in pixels, not twips; the round caps reach half of it past both end points.
        painter_.setPen(
            QPen(qt::colour(colour), widthInPixels, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawPolyline(line);
    }

    void dashedLine(PaintPoint from, PaintPoint to, Colour colour, int widthInPixels) override {
        painter_.setPen(QPen(qt::colour(colour), widthInPixels, Qt::DashLine));
        painter_.drawLine(pixelsAt(from), pixelsAt(to));
    }

    // The point is the top of the text and, by alignment, its left end, middle or right end. With
    // the point at pixel 100 and a text 40 pixels wide, drawing starts at 100, 80 or 60.
    void text(TwipPoint at, const std::string& text, const Font& font, Colour colour,
              Alignment alignment) override {
        const QFont qtFont = qt::font(font);
        const QFontMetrics metrics(qtFont);
        const QString shown = qt::text(text);
        const int width = metrics.horizontalAdvance(shown);
        int left = px(at.x);
        if (alignment == Alignment::Right) {
            left -= width;
        } else if (alignment == Alignment::Center) {
            left -= width / 2;
        }
        painter_.setFont(qtFont);
        painter_.setPen(qt::colour(colour));
        // Qt takes the baseline here, so the ascent is added to get from the top down to it.
        painter_.drawText(QPoint(left, px(at.y) + metrics.ascent()), shown);
    }

private:
    QPainter& painter_;
};

class PictureBoxWidget : public QWidget {
public:
    PictureBoxWidget(PictureBox& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    // The ground goes down first, as Paint draws over it. The painter lives only for this call, so
    // Paint must not keep the reference it is given.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), colour(owner_.BackColor()));
        QtPainter drawing(painter);
        owner_.Paint(drawing);
    }

private:
    PictureBox& owner_;
};

}  // namespace
}  // namespace qt

struct PictureBox::Native : qt::OwnWidget<QWidget> {};

// Deleting the native part also deletes the widget, through OwnWidget's destructor.
void PictureBox::NativeDeleter::operator()(Native* native) const {
    delete native;
}

PictureBox::~PictureBox() = default;

void PictureBox::makeNative() {
    auto* widget = qt::makeWidget<qt::PictureBoxWidget>(*this, native_, *this);
    widget->show();
}

// Does nothing before makeNative. Otherwise it only schedules a repaint: Paint runs later from the
// event loop, and several calls before then merge into one.
void PictureBox::refresh() {
    if (native_) {
        native_->widget->update();
    }
}

}  // namespace forms
