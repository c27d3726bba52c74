#include "label.h"

#include <QMouseEvent>

namespace forms {
namespace {

// A label without a name of its own is read by its text already. Padding, as texts
// from fixed-width records carry, says nothing when read out.
void describeByText(QLabel& label) {
    if (label.accessibleName().isEmpty()) {
        return;
    }
    const QString description = label.text().trimmed();
    if (label.accessibleDescription() != description) {
        label.setAccessibleDescription(description);
    }
}

}  // namespace

void nameValueLabel(QLabel& label, const QString& name) {
    label.setAccessibleName(name);
    describeByText(label);
}

void setValueText(QLabel& label, const QString& text) {
    label.setText(text);
    describeByText(label);
}

Label::Label(QWidget* parent, const QString& name) : QLabel(parent) {
    setObjectName(name);
    setTextFormat(Qt::PlainText);
}

void Label::setCaption(const QString& caption) {
    if (caption == text()) {
        return;
    }
    setText(caption);
    describeByText(*this);
    if (autoSize_) {
        adjustSize();
    }
    emit Change();
}

void Label::setAutoSize(bool on) {
    autoSize_ = on;
    if (on) {
        adjustSize();
    }
}

void Label::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) {
        emit Click();
    }
}

}  // namespace forms
