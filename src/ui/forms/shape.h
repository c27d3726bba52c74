#pragma once
// A rectangle shape: a border and an optional solid fill. Shapes take no mouse
// input, so a press on one reaches the window underneath. A screen reader meets a
// shape as a picture (an AT-SPI image), read by its accessible name and description.

#include <QWidget>
#include <cstdint>
#include <optional>

namespace forms {

class Shape : public QWidget {
    Q_OBJECT
public:
    Shape(QWidget* parent, const QString& name);

    // &H00BBGGRR or a system colour; no fill colour means a transparent inside.
    void setFillColor(std::optional<std::uint32_t> encoded);
    // A reader cannot see the fill, so the window names the colour in a word; the word
    // is the shape's accessible description and changes with the colour.
    void setFillColor(std::optional<std::uint32_t> encoded, const QString& colourWord);
    std::optional<std::uint32_t> fillColor() const { return fill_; }
    void setBorderColor(std::uint32_t encoded);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<std::uint32_t> fill_;
    std::uint32_t border_ = 0;
};

}  // namespace forms
