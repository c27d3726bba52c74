/*
 * Builds a tree of menus in which each menu owns its items and submenus and passes its own handle
 * to them as the parent of their native parts.
 */
#include "menu.h"

namespace forms {

MenuItem::MenuItem(NativeHandle menu, std::string name, std::string caption, bool checked)
    : name_(std::move(name)), caption_(std::move(caption)), checked_(checked) {
    makeNative(menu);
}

void MenuItem::setChecked(bool checked) {
    // Stored first, as nativeChecked() is given no value.
    checked_ = checked;
    nativeChecked();
}

Menu::Menu(NativeHandle owner, std::string name, std::string caption)
    : name_(std::move(name)), caption_(std::move(caption)) {
    makeNative(owner);
}

MenuItem& Menu::addItem(const std::string& name, const std::string& caption, bool checked) {
    // Held by pointer, so the returned reference survives the vector's growth.
    items_.push_back(std::make_unique<MenuItem>(handle_, name, caption, checked));
    return *items_.back();
}

Menu& Menu::addSubmenu(const std::string& name, const std::string& caption) {
    submenus_.push_back(std::make_unique<Menu>(handle_, name, caption));
    return *submenus_.back();
}

}  // namespace forms
