#pragma once
// A label: a caption the user cannot edit. Writing a caption that differs from the one
// shown raises Change at once, inside the write; writing the caption already shown raises
// nothing. A click of the left button on the label is its Click (a double click is one
// Click); presses on a label stay with the label and never reach the window beneath.

#include <memory>
#include <optional>
#include <string>

#include "alignment.h"
#include "colour.h"
#include "control.h"
#include "event.h"
#include "font.h"

namespace forms {

enum class LabelBorder {
    None,
    FixedSingle,  // the thin single border of a counter: a one-pixel sunken edge
    Sunken,       // a cell of a table: a sunken edge two pixels deep
    Raised,       // a header cell
};

struct LabelStyle {
    Font font = kDefaultFont;
    Colour foreColor = systemColour(kButtonText);
    // No back colour: the label is transparent and what lies beneath shows through.
    std::optional<Colour> backColor = systemColour(kButtonFace);
    Alignment alignment = Alignment::Left;
    LabelBorder border = LabelBorder::None;
    bool autoSize = false;  // the label follows each caption's size, from its top-left corner
    bool wordWrap = false;  // a long caption breaks onto further lines
};

class Label : public Control {
public:
    Label(Container& container, std::string name, TwipRect place, LabelStyle style = {});
    ~Label() override;

    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& caption);
    const LabelStyle& style() const { return style_; }

    // A label that shows a value is read by a fixed name; its caption, without the blanks
    // around it, becomes the description and follows every new caption.
    void setValueName(const std::string& name);

    Event<> Change;
    Event<> Click;

    // From the back end.
    void clicked() { Click(); }

private:
    void describeByCaption();
    void makeNativePart() override;
    void makeNative();
    void nativeCaption();

    std::string caption_;
    LabelStyle style_;
    bool valueLabel_ = false;
    struct Native;
    struct NativeDeleter {
        void operator()(Native* native) const;
    };
    std::unique_ptr<Native, NativeDeleter> native_;
};

}  // namespace forms
