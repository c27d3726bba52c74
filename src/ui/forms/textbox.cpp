#include "textbox.h"

namespace forms {

TextBox::TextBox(QWidget* parent, const QString& name) : QLineEdit(parent) {
    setObjectName(name);
    // Typing raises Change; writes from the program raise it in setText, so that
    // a rewrite inside a Change handler nests exactly once.
    connect(this, &QLineEdit::textEdited, this, &TextBox::Change);
}

void TextBox::setText(const QString& text) {
    if (text == QLineEdit::text()) {
        return;
    }
    QLineEdit::setText(text);
    emit Change();
}

}  // namespace forms
