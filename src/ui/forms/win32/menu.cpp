// Menus on Win32: a menu bar of the window (in its frame), pop-up menus, and items known by
// their command numbers, which reach the window as WM_COMMAND from the menu.
//
// Quirk: the system's menus never check an item by themselves, so Click sees the mark as it
// was; the menus go with the window that holds the bar.

#include "forms/menu.h"

#include <unordered_map>

#include "menuentry.h"
#include "native.h"

namespace forms {
namespace win32 {
namespace {

std::unordered_map<UINT, MenuItem*>& items() {
    static std::unordered_map<UINT, MenuItem*> map;
    return map;
}

UINT nextNumber = 1000;

}  // namespace

void menuChosen(UINT number) {
    if (const auto found = items().find(number); found != items().end()) {
        found->second->chosen();
    }
}

}  // namespace win32

struct MenuItem::Native {
    win32::MenuEntry entry;
};

void MenuItem::NativeDeleter::operator()(Native* native) const {
    delete native;
}

MenuItem::~MenuItem() {
    win32::items().erase(native_->entry.number);
}

void MenuItem::makeNative(NativeHandle menu) {
    native_.reset(new Native());
    native_->entry.menu = static_cast<HMENU>(menu);
    native_->entry.number = win32::nextNumber++;
    handle_ = &native_->entry;
    AppendMenuW(native_->entry.menu, MF_STRING | (checked_ ? MF_CHECKED : MF_UNCHECKED),
                native_->entry.number, win32::wide(caption_).c_str());
    win32::items()[native_->entry.number] = this;
}

void MenuItem::nativeChecked() {
    CheckMenuItem(native_->entry.menu, native_->entry.number,
                  MF_BYCOMMAND | (checked_ ? MF_CHECKED : MF_UNCHECKED));
}

struct Menu::Native {
    HMENU menu = nullptr;
};

void Menu::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Menu::~Menu() = default;

// The owner, a menu bar or a menu, destroys the new menu with itself.
void Menu::makeNative(NativeHandle owner) {
    native_.reset(new Native());
    native_->menu = CreatePopupMenu();
    AppendMenuW(static_cast<HMENU>(owner), MF_POPUP | MF_STRING,
                reinterpret_cast<UINT_PTR>(native_->menu), win32::wide(caption_).c_str());
    handle_ = native_->menu;
}

}  // namespace forms
