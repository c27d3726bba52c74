#pragma once
// What a screen reader hears of a window on Qt beyond what Qt tells it itself.

#include <QString>
#include <QWidget>

namespace forms::qt {

// Gives every window of the program an accessible object of the back end's own, which
// answers the window's description (readers ask for it when the window gets the focus).
// Once, before the first window is made.
void answerReadersForWindows();

// The window's description, now `description`; the readers are told of the change.
void describeWindow(QWidget* window, const QString& description);

}  // namespace forms::qt
