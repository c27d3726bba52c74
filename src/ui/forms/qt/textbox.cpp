// A text box in Qt: a one-line edit without a length limit; only typing raises Change
// from here, the program's writes raise it in setText.

#include "forms/textbox.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <limits>

#include "native.h"

namespace forms {

struct TextBox::Native : qt::OwnWidget<QLineEdit> {};

void TextBox::NativeDeleter::operator()(Native* native) const {
    delete native;
}

TextBox::~TextBox() = default;

void TextBox::makeNative() {
    auto* edit = qt::makeWidget<QLineEdit>(*this, native_);
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setPalette(qt::classicPalette());
    edit->setAlignment(qt::alignmentOf(alignment_) | Qt::AlignVCenter);
    // Only typing counts here; the program's writes raise Change in setText.
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [this](const QString& text) { typed(qt::utf8(text)); });
    // Whatever changes the text, the reader's description follows (native.h).
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this, edit] {
        edit->setAccessibleDescription(qt::readerDescription(edit, accessibleDescription()));
    });
    edit->show();
}

void TextBox::nativeText() {
    const QSignalBlocker quiet(native_->widget);
    native_->widget->setText(qt::text(text_));
    native_->widget->setAccessibleDescription(
        qt::readerDescription(native_->widget, accessibleDescription()));
}

}  // namespace forms
