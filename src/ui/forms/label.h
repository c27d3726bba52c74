#pragma once
// A label as the windows expect it: a caption whose change raises Change at once,
// inside the write, and a Click for the left button. Presses on a label stay with
// the label; they never reach the window underneath.

#include <QLabel>

namespace forms {

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent, const QString& name);

    QString caption() const { return text(); }
    // Raises Change only when the caption really changes.
    void setCaption(const QString& caption);

    // "Sizes itself to its text": the label follows each new caption.
    void setAutoSize(bool on);

signals:
    void Change();
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool autoSize_ = false;
    bool pressed_ = false;
};

// A screen reader takes a label's name from its text. A label whose text is a value
// (a counter, a cell of a table) is better read by what the value is: it gets a fixed
// name, and its text becomes its description. Orca speaks a label's name and then its
// description, and Qt tells the reader of every new description. A value interface
// would suit a number, but Orca reads values only of sliders, spin buttons and the
// like, never of a label. The text on the screen stays as it is.
void nameValueLabel(QLabel& label, const QString& name);

// Sets the text of any label; one named by nameValueLabel carries it on as its
// description, as forms::Label::setCaption does.
void setValueText(QLabel& label, const QString& text);

}  // namespace forms
