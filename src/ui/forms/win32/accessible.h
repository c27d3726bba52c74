#pragma once
// What a screen reader meets of each control window: the system's own accessible object,
// with the role the control plays, the name and the description the program gave it (or
// the window's text), and the parts a control is made of (the spin arrows, the tabs of a
// strip), answered to WM_GETOBJECT. Tell the readers of a change with announceChange.

#include <windows.h>

namespace forms::win32 {

// Subclasses the window so that it answers the readers.
void answerReaders(HWND window);
void forgetReader(HWND window);
// The name or description changed.
void announceChange(HWND window);
// Ends COM on the windows' thread when a reader had it started; at the program's end.
void releaseReaderLibraries();

}  // namespace forms::win32
