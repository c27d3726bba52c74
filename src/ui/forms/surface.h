#pragma once
// The client area of a window: its background colour and its MouseDown, with the
// button as 1 (left), 2 (right) or 4 (middle) and the place in twips from the
// client area's top-left corner.

#include <QWidget>
#include <cstdint>

namespace forms {

inline constexpr int vbLeftButton = 1;
inline constexpr int vbRightButton = 2;
inline constexpr int vbMiddleButton = 4;

class Surface : public QWidget {
    Q_OBJECT
public:
    Surface(QWidget* parent, std::uint32_t backColor);

signals:
    void MouseDown(int button, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace forms
