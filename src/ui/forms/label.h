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

}  // namespace forms
