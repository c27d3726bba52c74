#include "updown.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace forms {
namespace {

// An arrow shows no text, so a screen reader is given a word for it.
QToolButton* arrow(QWidget* parent, Qt::ArrowType type, const QString& name,
                   const QString& spoken) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAccessibleName(spoken);
    button->setArrowType(type);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

}  // namespace

UpDown::UpDown(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
    up_ = arrow(this, Qt::UpArrow, "up", "Больше");
    down_ = arrow(this, Qt::DownArrow, "down", "Меньше");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(up_);
    column->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, &UpDown::UpClick);
    connect(down_, &QToolButton::clicked, this, &UpDown::DownClick);
}

}  // namespace forms
