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

struct UpDown::Native {
    QWidget* widget = nullptr;
    ~Native() { delete widget; }
};

void UpDown::NativeDeleter::operator()(Native* native) const {
    delete native;
}

UpDown::~UpDown() = default;

void UpDown::makeNative() {
    native_.reset(new Native());
    auto* pair = new QWidget(qt::widget(container().containerHandle()));
    native_->widget = pair;
    setHandle(pair);
    pair->setObjectName(qt::text(name()));
    pair->setGeometry(qt::pixels(place()));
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
