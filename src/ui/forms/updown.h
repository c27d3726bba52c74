#pragma once
// A pair of spin arrows beside a text box. Each press (held, it repeats) asks to
// step the box's value up or down; the owner of the box decides what that means.

#include <QWidget>

class QToolButton;

namespace forms {

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QWidget* parent, const QString& name);

signals:
    void UpClick();
    void DownClick();

private:
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace forms
