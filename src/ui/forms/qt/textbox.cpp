#include "forms/textbox.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <limits>

#include "native.h"

namespace forms {

struct TextBox::Native {
    QLineEdit* widget = nullptr;
    ~Native() { delete widget; }
};

void TextBox::NativeDeleter::operator()(Native* native) const {
    delete native;
}

TextBox::~TextBox() = default;

void TextBox::makeNative() {
    native_.reset(new Native());
    auto* edit = new QLineEdit(qt::widget(container().containerHandle()));
    native_->widget = edit;
    setHandle(edit);
    edit->setObjectName(qt::text(name()));
    edit->setGeometry(qt::pixels(place()));
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setPalette(qt::classicPalette());
    edit->setAlignment((alignment_ == Alignment::Right    ? Qt::AlignRight
                        : alignment_ == Alignment::Center ? Qt::AlignHCenter
                                                          : Qt::AlignLeft) |
                       Qt::AlignVCenter);
    // Only typing counts here; the program's writes raise Change in setText.
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [this](const QString& text) { typed(qt::utf8(text)); });
    edit->show();
}

void TextBox::nativeText() {
    const QSignalBlocker quiet(native_->widget);
    native_->widget->setText(qt::text(text_));
}

}  // namespace forms
