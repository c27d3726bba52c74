// A text box in the page: an <input> without a length limit. Its text changes three ways,
// each one change of the text: a character typed, which the page leaves to the program
// (page.js) and which goes in here over the selection once the window has not used the key;
// an insertion that is no key (pasting, an input method's text, an on-screen keyboard),
// which the page gives as one text and which goes in the same way; and the browser's own
// editing (deleting, cutting, an input method's composing), which the input event tells.
// Only these call typed(); the program's writes raise Change in setText, and put the caret
// at the end of the new text (the browser's rule for a value written).
//
// Quirk: while an input method composes, the browser edits the box itself, an input event at
// each step; the steps are no changes of the box's text, the composed text at the end is one.

#include "forms/textbox.h"

#include <emscripten.h>

#include "looks.h"
#include "page.h"

// clang-format off
// Puts the text in place of the selection, the caret after it.
EM_JS(void, forms_textbox_insert, (int id, const char* text), {
  var input = Forms.elements[id];
  if (input) {
    input.setRangeText(UTF8ToString(text), input.selectionStart, input.selectionEnd, "end");
  }
});
// The browser's own editing, told as the box's new text: each input event, except those of an
// input method that is still composing, whose text comes once, as the composition ends.
EM_JS(void, forms_textbox_watch, (int id), {
  var input = Forms.elements[id];
  if (!input) return;
  var tell = function (e) {
    var record = Forms.record("input", id, e);
    record.text = input.value;
    record.layer = Forms.layerFor(input);
    Forms.push(record);
  };
  input.addEventListener("input", function (e) {
    if (!e.isComposing) tell(e);
  });
  input.addEventListener("compositionend", tell);
});
// clang-format on

namespace forms {
namespace {

// Whether a key's text is one character to type: one code point, not a control character.
bool typedCharacter(const std::string& key) {
    if (key.empty() || static_cast<unsigned char>(key[0]) < 0x20 || key == "\x7f") {
        return false;
    }
    int codePoints = 0;
    for (const char byte : key) {
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
            ++codePoints;
        }
    }
    return codePoints == 1;
}

// The text goes in over the selection as one change of the box's text.
// An empty text removes what is selected, as a paste of one does.
void insertInto(TextBox& box, web::ElementId input, const std::string& text) {
    if (!box.Enabled()) {
        return;
    }
    const std::string before = text.empty() ? web::property(input, "value") : std::string();
    forms_textbox_insert(input, text.c_str());
    const std::string after = web::property(input, "value");
    if (!text.empty() || after != before) {
        box.typed(after);
    }
}

}  // namespace

struct TextBox::Native : web::OwnElement {};

void TextBox::NativeDeleter::operator()(Native* native) const {
    delete native;
}

TextBox::~TextBox() = default;

void TextBox::makeNative() {
    web::useControlLooks();
    const web::ElementId input = web::makeControlElement(*this, native_, "input");
    web::setClass(input, "textbox", true);
    web::setAttribute(input, "type", "text");
    web::setAttribute(input, "autocomplete", "off");
    web::setAttribute(input, "spellcheck", "false");
    web::setStyle(input, "text-align",
                  alignment_ == Alignment::Right    ? "right"
                  : alignment_ == Alignment::Center ? "center"
                                                    : "left");
    forms_textbox_watch(input);
    web::setHandler(input, [this](const web::Event& event) {
        if (event.type == "input") {
            typed(event.text);
        } else if (event.type == "insert") {
            insertInto(*this, native_->element, event.text);
        } else if (event.type == "keydown") {
            // A character with neither Ctrl nor Alt, or with both (AltGr on some systems).
            const bool plain = event.ctrl() == event.alt() && (event.modifiers & web::kMeta) == 0;
            if (plain && typedCharacter(event.key)) {
                insertInto(*this, native_->element, event.key);
            }
        }
    });
}

void TextBox::nativeText() {
    web::setProperty(native_->element, "value", text_);
}

}  // namespace forms
