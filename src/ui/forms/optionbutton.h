#pragma once
// An option button: Value set selects it and clears the others of its frame.

#include <QRadioButton>

namespace forms {

class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    OptionButton(QWidget* frame, const QString& name, const QString& caption)
        : QRadioButton(caption, frame) {
        setObjectName(name);
    }

    bool Value() const { return isChecked(); }
    void setValue(bool value) { setChecked(value); }
};

}  // namespace forms
