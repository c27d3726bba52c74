#pragma once
// What a screen reader meets of each control window: the system's own accessible object,
// with the role the control plays, the name and the description the program gave it (or
// the window's text), and the parts a control is made of (the spin arrows, the tabs of a
// strip), answered to WM_GETOBJECT. Tell the readers of a change with announceChange.

#include <windows.h>

namespace forms {
class Form;
}

namespace forms::win32 {

// Subclasses the window so that it answers the readers.
void answerReaders(HWND window);
void forgetReader(HWND window);
// The name or description changed.
void announceChange(HWND window);
// A window of the program's own answers WM_GETOBJECT for its client area with the object that
// carries the form's description; false for every other object asked for.
bool answerFormReader(HWND window, WPARAM wParam, LPARAM lParam, const Form& form, LRESULT& result);
// The description changed: a reader speaks it when the window has the focus. A tab control
// tells it of its focused tab too, which Windows reports as the object with the focus.
void announceDescription(HWND window);
// Ends COM on the windows' thread when a reader had it started; at the program's end.
void releaseReaderLibraries();

}  // namespace forms::win32
