// A label in Qt: a QLabel showing plain text, with its own press and release to make a
// Click, and a frame for the counters' and cells' borders.

#include "forms/label.h"

#include <QLabel>
#include <QMouseEvent>

#include "native.h"

namespace forms {
namespace qt {
namespace {

// A press and a release of the left button inside the label is a click; the second press of
// a double click is none.
class LabelWidget : public QLabel {
public:
    LabelWidget(Label& owner, QWidget* parent) : QLabel(parent), owner_(owner) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        pressed_ = event->button() == Qt::LeftButton;
        event->accept();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        pressed_ = false;
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const bool click = pressed_ && event->button() == Qt::LeftButton &&
                           rect().contains(event->position().toPoint());
        pressed_ = false;
        event->accept();
        if (click) {
            owner_.clicked();
        }
    }

private:
    Label& owner_;
    bool pressed_ = false;
};

}  // namespace
}  // namespace qt

struct Label::Native : qt::OwnWidget<QLabel> {};

void Label::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Label::~Label() = default;

void Label::makeNative() {
    auto* label = qt::makeWidget<qt::LabelWidget>(*this, native_, *this);
    label->setTextFormat(Qt::PlainText);
    label->setFont(qt::font(style_.font));
    label->setAlignment(qt::alignmentOf(style_.alignment) |
                        (style_.wordWrap ? Qt::AlignTop : Qt::AlignVCenter));
    label->setWordWrap(style_.wordWrap);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, qt::colour(style_.foreColor));
    if (style_.backColor) {
        palette.setColor(QPalette::Window, qt::colour(*style_.backColor));
    }
    label->setPalette(palette);
    label->setAutoFillBackground(style_.backColor.has_value());
    switch (style_.border) {
        case LabelBorder::None:
            break;
        case LabelBorder::FixedSingle:
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setLineWidth(1);
            break;
        case LabelBorder::Sunken:
            // Two pixels deep, as Windows draws a sunken edge: its inner light line closes a
            // white cell where it meets a light ground.
            label->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
            break;
        case LabelBorder::Raised:
            label->setFrameStyle(QFrame::Panel | QFrame::Raised);
            label->setLineWidth(1);
            break;
    }
    label->show();
    if (!caption_.empty()) {
        nativeCaption();
    }
}

void Label::nativeCaption() {
    native_->widget->setText(qt::text(caption_));
    // "Sizes itself to its text" keeps the top-left corner and follows each caption.
    if (style_.autoSize) {
        native_->widget->adjustSize();
    }
}

}  // namespace forms
