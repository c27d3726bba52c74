#pragma once
// Key codes as the game knows them: the platform's virtual-key codes. The main
// row's "1" is 49 and its "0" is 48 whatever the Shift state and the keyboard
// layout; the numeric keypad's digits have codes of their own (96 to 105).

class QKeyEvent;

namespace forms {

inline constexpr int vbKey0 = 48;
inline constexpr int vbKey1 = 49;
inline constexpr int vbKeyNumpad0 = 96;

int virtualKeyCode(const QKeyEvent& event);

}  // namespace forms
