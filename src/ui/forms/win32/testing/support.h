#pragma once
// What the Win32 test driver's files share: the windows of the program's windows and
// controls, made on demand, and the readings that more than one of them takes.

#include <string>

#include "../native.h"
#include "forms/form.h"
#include "forms/testing.h"

#include <oleacc.h>

namespace forms::testing::detail {

// A window not shown yet may not have made its native part; a test looks at it as if it
// had (Form::handle makes it).
inline HWND windowOf(const Form& form) {
    return win32::hwnd(form.handle());
}

inline HWND windowOf(const Control& control) {
    return win32::hwnd(control.handle());
}

inline std::string textOf(HWND window) {
    return win32::windowText(window);
}

inline std::string className(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return win32::utf8(name);
}

inline PixelRect rectOf(const RECT& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// A window's client area as it is painted: a shown one as it stands on the screen, a hidden
// one as it would paint itself there (pictures.cpp).
Image grabClient(HWND window);

// The reader object of a window, and what it says of an element: the object itself
// (self()) or one of its simple children (readers.cpp).
IAccessible* readerOf(HWND window);
VARIANT self();
Reading readingOf(IAccessible* reader, VARIANT child);

}  // namespace forms::testing::detail
