// A spin control in Qt: two arrow buttons in a column, which take no focus and repeat
// while held.

#include "forms/updown.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "native.h"

namespace forms {
namespace qt {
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
    button->setPalette(classicPalette());
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

}  // namespace
}  // namespace qt

struct UpDown::Native : qt::OwnWidget<QWidget> {};

void UpDown::NativeDeleter::operator()(Native* native) const {
    delete native;
}

UpDown::~UpDown() = default;

void UpDown::makeNative() {
    auto* pair = qt::makeWidget<QWidget>(*this, native_);
    QToolButton* up = qt::arrow(pair, Qt::UpArrow, "up", "Больше");
    QToolButton* down = qt::arrow(pair, Qt::DownArrow, "down", "Меньше");
    auto* column = new QVBoxLayout(pair);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(up);
    column->addWidget(down);
    QObject::connect(up, &QToolButton::clicked, pair, [this] { UpClick(); });
    QObject::connect(down, &QToolButton::clicked, pair, [this] { DownClick(); });
    pair->show();
}

}  // namespace forms
