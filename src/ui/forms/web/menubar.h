#pragma once
// A window's menu bar in the page, between the window (form.cpp) and its menus (menu.cpp).

#include "forms/control.h"
#include "page.h"

namespace forms {
class Form;
}

namespace forms::web {

class MenuBar;

// The menu bar of a window, in the element `bar`; its handle is the owner its menus get.
MenuBar* makeMenuBar(Form& form, ElementId bar);
void destroyMenuBar(MenuBar* bar);
NativeHandle menuBarHandle(MenuBar* bar);

// Whether a menu is open.
bool menuOpen(const MenuBar* bar);
// A key-down in the window while a menu is open: every key is the menus' then.
bool openMenuKey(MenuBar* bar, const Event& event);
// A key-down with Alt that the window did not use: true when it opened the menu whose
// access key it is.
bool accessKey(MenuBar* bar, const Event& event);
void closeMenus(MenuBar* bar);

}  // namespace forms::web
