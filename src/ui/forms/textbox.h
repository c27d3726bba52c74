#pragma once
// A one-line text box whose Change runs on every change of its text, by typing or
// by a write, and never on a write of the text it already holds. A Change handler
// may write the box again: the nested Change runs inside that write.

#include <QLineEdit>

namespace forms {

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    TextBox(QWidget* parent, const QString& name);

    QString Text() const { return text(); }
    void setText(const QString& text);

signals:
    void Change();
};

}  // namespace forms
