#pragma once
// The toolkit's standard boxes: a message box and an input box.

#include <QString>

class QWidget;

namespace forms {

inline constexpr int vbExclamation = 48;  // warning icon, one OK button

// Shows a modal message box and returns when it is closed.
void msgBox(const QString& prompt, int style, const QString& title);

// Asks for a line of text; the empty text when the user cancels.
QString inputBox(const QString& prompt, const QString& title);

}  // namespace forms
