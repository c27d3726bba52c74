// The style sheet of the option buttons, frames, text boxes, spin arrows and tab controls
// (looks.h), in the classic desktop's colours: button face #f0f0f0, shadow #a0a0a0, dark
// shadow #696969, highlight #fff.

#include "looks.h"

#include <emscripten.h>

namespace {

// The offsets depend on one another. A frame's legend is 13px high from the top, so its middle
// lies at 6.5px, inside the edge's 1px border, which starts at 6px; a new legend height needs a
// new edge top. The tab strip is 21px high over a panel that starts at 20px: the selected tab
// fills all 21px and, in the panel's own colour, hides the panel's top border beneath it, while
// the other tabs end at 20px through their 1px bottom margin. A page lets presses through where it
// is empty, and its direct children take them again.
constexpr const char* kLooks = R"css(
.frame {
  border: 0;
  padding: 0;
  min-width: 0;
  min-inline-size: 0;
  background: transparent;
}
.frame > .edge {
  position: absolute;
  left: 0;
  right: 0;
  top: 6px;
  bottom: 0;
  border: 1px solid;
  border-color: #a0a0a0 #fff #fff #a0a0a0;
  box-shadow: inset 1px 1px #fff, inset -1px -1px #a0a0a0;
  pointer-events: none;
}
.frame > legend {
  position: absolute;
  left: 8px;
  top: 0;
  padding: 0 2px;
  margin: 0;
  height: 13px;
  line-height: 13px;
  white-space: pre;
  background: #f0f0f0;
  font: 8.25pt "MS Sans Serif", sans-serif;
  color: #000;
}
.frame[disabled] > legend {
  color: #6d6d6d;
}
.option {
  display: flex;
  align-items: center;
  gap: 5px;
  padding-left: 1px;
  outline: none;
  cursor: default;
  white-space: pre;
  font: 8.25pt "MS Sans Serif", sans-serif;
  color: #000;
}
.option > .dot {
  flex: none;
  box-sizing: border-box;
  width: 13px;
  height: 13px;
  border-radius: 50%;
  border: 1px solid #767676;
  background: #fff;
}
.option[aria-checked="true"] > .dot {
  background: radial-gradient(circle, #000 0 2.5px, #fff 3px);
}
.option > .text {
  padding: 0 1px;
  border: 1px dotted transparent;
}
.option:focus-visible > .text {
  border-color: #000;
}
.option[disabled] {
  color: #6d6d6d;
}
.option[disabled] > .dot {
  background: #f0f0f0;
}
.textbox {
  padding: 0 1px;
  border: 2px solid;
  border-color: #a0a0a0 #fff #fff #a0a0a0;
  box-shadow: inset 1px 1px #696969, inset -1px -1px #e3e3e3;
  background: #fff;
  color: #000;
  font: 8.25pt "MS Sans Serif", sans-serif;
  outline: none;
  border-radius: 0;
  user-select: text;
  -webkit-user-select: text;
}
.textbox[disabled] {
  background: #f0f0f0;
  color: #6d6d6d;
}
.textbox::selection {
  background: #0078d7;
  color: #fff;
}
.updown {
  display: flex;
  flex-direction: column;
}
.updown > button {
  flex: 1;
  position: relative;
  min-height: 0;
  margin: 0;
  padding: 0;
  background: #f0f0f0;
  border: 1px solid;
  border-color: #fff #696969 #696969 #fff;
  box-shadow: inset -1px -1px #a0a0a0;
  cursor: default;
}
.updown > button:active:not([disabled]) {
  border-color: #a0a0a0;
  box-shadow: none;
}
.updown > button::before {
  content: "";
  position: absolute;
  left: 50%;
  top: 50%;
  margin-left: -3px;
  border-left: 3px solid transparent;
  border-right: 3px solid transparent;
}
.updown > button.up::before {
  margin-top: -2px;
  border-bottom: 3px solid #000;
}
.updown > button.down::before {
  margin-top: -1px;
  border-top: 3px solid #000;
}
.updown[disabled] > button::before {
  border-bottom-color: #a0a0a0;
  border-top-color: #a0a0a0;
}
.tabcontrol {
  outline: none;
}
.tabcontrol > .panel {
  position: absolute;
  left: 0;
  right: 0;
  top: 20px;
  bottom: 0;
  box-sizing: border-box;
  border: 1px solid #a0a0a0;
  background: #f0f0f0;
}
.tabcontrol > .page {
  position: absolute;
  left: 0;
  top: 0;
  right: 0;
  bottom: 0;
  pointer-events: none;
}
.tabcontrol > .page > * {
  pointer-events: auto;
}
.tabcontrol > .strip {
  position: absolute;
  left: 2px;
  top: 0;
  height: 21px;
  display: flex;
  align-items: flex-end;
  z-index: 1;
}
.tabcontrol .tab {
  position: relative;
  box-sizing: border-box;
  height: 18px;
  margin: 0 0 1px 0;
  padding: 0 6px;
  background: #e3e3e3;
  color: #000;
  font: 8.25pt "MS Sans Serif", sans-serif;
  white-space: pre;
  border: 1px solid #a0a0a0;
  border-bottom: 0;
  border-radius: 2px 2px 0 0;
  outline: none;
  cursor: default;
}
.tabcontrol .tab[aria-selected="true"] {
  height: 21px;
  margin: 0 -2px 0 -2px;
  padding: 0 8px 2px;
  background: #f0f0f0;
  z-index: 1;
}
.tabcontrol .tab > .text {
  padding: 0 1px;
  border: 1px dotted transparent;
}
.tabcontrol .tab:focus-visible > .text {
  border-color: #000;
}
.drawn {
  display: block;
}
)css";

}  // namespace

// clang-format off
EM_JS(void, forms_add_looks, (const char* css), {
  if (document.getElementById("forms-control-looks")) {
    // The id marks the sheet in the document itself, so a sheet that is already there stays as it
    // is, even when the C++ flag starts afresh in the same document; a second text passed in would
    // be ignored.
    return;
  }
  var sheet = document.createElement("style");
  sheet.id = "forms-control-looks";
  sheet.textContent = UTF8ToString(css);
  document.head.appendChild(sheet);
});
// clang-format on

namespace forms::web {

// Makers of controls can call this each time, as Frame::makeNative does before it builds its
// elements. The document must have its head by then, since the sheet is appended to it.
void useControlLooks() {
    // One flag serves the whole program and is never reset, so a sheet taken out of the page later
    // would not be put back.
    static bool added = false;
    // With three frames, the first call goes on into JavaScript and the other two end here.
    if (!added) {
        added = true;
        // The script copies the text into a string of its own before it returns. The sheet goes to
        // the end of the head, so at equal specificity its rules win over those of sheets placed
        // before it.
        forms_add_looks(kLooks);
    }
}

}  // namespace forms::web
