#pragma once
// A one-line text box. Its Change runs on every change of its text, by typing or by a
// write, and never on a write of the text it already holds. A Change handler may write
// the box again: the nested Change runs inside that write, and the outer handler then
// finds the text as the inner one left it. The text has no length limit.

#include <memory>
#include <string>

#include "alignment.h"
#include "control.h"
#include "event.h"

namespace forms {

class TextBox : public Control {
public:
    TextBox(Container& container, std::string name, TwipRect place,
            Alignment alignment = Alignment::Left);
    ~TextBox() override;

    const std::string& Text() const { return text_; }
    void setText(const std::string& text);
    bool takesFocus() const override { return true; }

    Event<> Change;

    // From the back end: the player changed the text.
    void typed(const std::string& text);

private:
    void makeNativePart() override;
    void makeNative();
    void nativeText();

    std::string text_;
    Alignment alignment_;
    struct Native;
    struct NativeDeleter {
        void operator()(Native* native) const;
    };
    std::unique_ptr<Native, NativeDeleter> native_;
};

}  // namespace forms
