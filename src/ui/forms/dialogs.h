#pragma once
// The standard boxes. Both are modal: every window of the program takes no input until
// they close, while timers go on. Both show their texts as plain text, never as markup,
// and keep to their screen: a very long text is shortened in its middle and may break
// anywhere, so the box and its buttons always fit.

#include <string>

namespace forms {

inline constexpr int vbExclamation = 48;  // a warning icon and one OK button

// Shows a message box and returns when it is closed.
void msgBox(const std::string& prompt, int style, const std::string& title);

// Asks for a line of text: the typed text on OK or Enter, the empty text on "Отмена",
// Escape or the close box. A screen reader reads `readerNote`, when there is one, as the
// box's description, which it speaks as the box opens, before the prompt; the screen
// shows nothing of it.
std::string inputBox(const std::string& prompt, const std::string& title,
                     const std::string& readerNote = {});

// The text a box shows for `text`: runs of more than maxRun characters without a blank
// get a break opportunity after every maxRun characters, and a text longer than
// maxLength characters keeps its beginning and end around a "…".
std::string fitForBox(const std::string& text, std::size_t maxLength = 1000,
                      std::size_t maxRun = 60);

}  // namespace forms
