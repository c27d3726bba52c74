#pragma once
// Menus of a window's menu bar and their items. A caption's "&" marks the access key.
// Choosing an item raises its Click; the check mark changes only when the program sets
// Checked, never by the choosing itself, so Click sees the mark as it was.

#include <memory>
#include <string>
#include <vector>

#include "control.h"
#include "event.h"

namespace forms {

class Form;

class MenuItem {
public:
    MenuItem(NativeHandle menu, std::string name, std::string caption, bool checked);
    ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& name() const { return name_; }
    const std::string& Caption() const { return caption_; }
    bool Checked() const { return checked_; }
    void setChecked(bool checked);

    Event<> Click;

    // From the back end: the player chose the item.
    void chosen() { Click(); }
    NativeHandle handle() const { return handle_; }

private:
    void makeNative(NativeHandle menu);
    void nativeChecked();

    std::string name_;
    std::string caption_;
    bool checked_;
    NativeHandle handle_ = nullptr;
    struct Native;
    struct NativeDeleter {
        void operator()(Native* native) const;
    };
    std::unique_ptr<Native, NativeDeleter> native_;
};

class Menu {
public:
    // The owner is a window's menu bar or another menu.
    Menu(NativeHandle owner, std::string name, std::string caption);
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    const std::string& name() const { return name_; }
    const std::string& Caption() const { return caption_; }

    MenuItem& addItem(const std::string& name, const std::string& caption, bool checked = false);
    Menu& addSubmenu(const std::string& name, const std::string& caption);

    // Items and submenus in their order, for walking the menu.
    NativeHandle handle() const { return handle_; }

private:
    void makeNative(NativeHandle owner);

    std::string name_;
    std::string caption_;
    std::vector<std::unique_ptr<MenuItem>> items_;
    std::vector<std::unique_ptr<Menu>> submenus_;
    NativeHandle handle_ = nullptr;
    struct Native;
    struct NativeDeleter {
        void operator()(Native* native) const;
    };
    std::unique_ptr<Native, NativeDeleter> native_;
};

}  // namespace forms
