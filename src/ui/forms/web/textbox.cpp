// A text box in the page: an <input> without a length limit. Its text changes four ways,
// each one change of the text: a character typed, which the page leaves to the program
// (page.js) and which goes in here over the selection once the window has not used the key;
// a key that deletes, which the page leaves to the program too and which deletes here, in its
// turn among the characters before it (as do the keys that move the caret);
// an insertion that is no key (pasting, an input method's text, an on-screen keyboard),
// which the page gives as one text and which goes in the same way; and the browser's own
// editing (cutting, undoing, an input method's composing), which the input event tells.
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
// A key that moves the caret or deletes, done as the browser would have done it: by one
// character; with Ctrl or Alt by a word (the spaces before it and the word, or the word and
// the spaces after it); with the Command key to the start or the end; Shift stretches the
// selection from where it was begun. Gives 1 when the text changed.
EM_JS(int, forms_textbox_edit, (int id, const char* keyText, int modifiers), {
  var input = Forms.elements[id];
  if (!input) return 0;
  var key = UTF8ToString(keyText);
  var text = input.value;
  var shift = (modifiers & 1) !== 0;
  var byWord = (modifiers & 6) !== 0;
  var toEnd = (modifiers & 8) !== 0;
  var start = input.selectionStart === null ? text.length : input.selectionStart;
  var end = input.selectionEnd === null ? start : input.selectionEnd;
  var backward = input.selectionDirection === "backward";
  var anchor = backward ? end : start;
  var caret = backward ? start : end;
  var space = function (at) { return text[at].trim() === ""; };
  var low = function (at) { var c = text.charCodeAt(at); return c >= 0xdc00 && c <= 0xdfff; };
  var before = function (at) {
    if (toEnd) return 0;
    if (!byWord) return at >= 2 && low(at - 1) ? at - 2 : Math.max(0, at - 1);
    while (at > 0 && space(at - 1)) --at;
    while (at > 0 && !space(at - 1)) --at;
    return at;
  };
  var after = function (at) {
    if (toEnd) return text.length;
    if (!byWord) return at < text.length && low(at + 1) ? at + 2 : Math.min(text.length, at + 1);
    while (at < text.length && !space(at)) ++at;
    while (at < text.length && space(at)) ++at;
    return at;
  };
  if (key === "Backspace" || key === "Delete") {
    var from = start;
    var to = end;
    if (start === end) {
      from = key === "Backspace" ? before(start) : start;
      to = key === "Backspace" ? start : after(start);
    }
    if (from === to) return 0;
    input.setRangeText("", from, to, "end");
    return 1;
  }
  var target = caret;
  if (key === "Home") target = 0;
  else if (key === "End") target = text.length;
  else if (key === "ArrowLeft") target = !shift && !byWord && start !== end ? start : before(caret);
  else if (key === "ArrowRight") target = !shift && !byWord && start !== end ? end : after(caret);
  else return 0;
  if (shift) {
    input.setSelectionRange(Math.min(anchor, target), Math.max(anchor, target),
                            target < anchor ? "backward" : "forward");
  } else {
    input.setSelectionRange(target, target);
  }
  return 0;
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
            } else if (Enabled() && forms_textbox_edit(native_->element, event.key.c_str(),
                                                       event.modifiers) != 0) {
                typed(web::property(native_->element, "value"));
            }
        }
    });
}

void TextBox::nativeText() {
    web::setProperty(native_->element, "value", text_);
}

}  // namespace forms
