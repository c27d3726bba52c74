#pragma once
// The virtual-key code and Shift state of a Qt key event.

class QKeyEvent;

namespace forms::qt {

int virtualKeyCode(const QKeyEvent& event);
int keyShift(const QKeyEvent& event);

}  // namespace forms::qt
