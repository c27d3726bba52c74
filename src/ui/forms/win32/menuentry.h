#pragma once
// What a menu item's handle points to: the menu that holds it and its command number.

#include <windows.h>

namespace forms::win32 {

struct MenuEntry {
    HMENU menu = nullptr;
    UINT number = 0;
};

}  // namespace forms::win32
