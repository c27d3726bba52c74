#pragma once
// The classic look of the option buttons, frames, text boxes, spin arrows and tab controls
// in the page: one style sheet of their own, added to the page the first time one of them
// is made (the page's forms.css styles the windows, labels and buttons).

namespace forms::web {

void useControlLooks();

}  // namespace forms::web
