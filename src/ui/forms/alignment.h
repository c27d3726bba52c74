#pragma once
// Where a text stands across the width of its place: a label's caption, a text box's text,
// a text drawn in a picture box (there at its point: starting, ending or centred on it).

namespace forms {

enum class Alignment { Left, Right, Center };

}  // namespace forms
