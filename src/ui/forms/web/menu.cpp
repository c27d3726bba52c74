// Menus in the page: the menu bar of a window, its menus and their items, opened by a press
// on a menu's title or by Alt with its access key (on a Russian and on a Latin layout), and
// walked by the arrows, Enter and Escape while open. The check mark of an item is the
// program's alone.
//
// Elements: the bar has role menubar; each menu is an entry (role none) holding its title
// (role menuitem, data-name = the menu's name) and its popup (role menu); each item has role
// menuitem, or menuitemcheckbox with aria-checked when it is checked, and data-name.

#include "forms/menu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "forms/form.h"
#include "keys.h"
#include "menubar.h"
#include "page.h"

namespace forms::web {

struct Entry;
struct MenuPart;

// What holds entries: the bar, or a menu's popup.
struct MenuParent {
    virtual ~MenuParent() = default;
    MenuBar* bar = nullptr;
    MenuParent* parent = nullptr;  // none for the bar
    ElementId list = 0;            // where the entries' elements go
    std::vector<Entry*> entries;
};

// An item or a menu's title, as it stands in its parent.
struct Entry {
    ElementId element = 0;  // the entry's element, which is highlighted
    std::string accessKey;
    MenuItem* item = nullptr;
    MenuPart* menu = nullptr;
};

// A menu of the bar or a submenu: its entry in its parent and its popup, open or not.
struct MenuPart : MenuParent {
    Entry entry;
    ElementId wrapper = 0;
    ElementId title = 0;
    ElementId popup = 0;
    int highlighted = -1;
    bool open = false;
};

class MenuBar : public MenuParent {
public:
    Form* form = nullptr;
    std::vector<MenuPart*> path;  // the open menus, from the bar's down
    ElementId focusBefore = 0;    // what held the focus before the menus opened
};

namespace {

void removeEntry(MenuParent* parent, const Entry* entry) {
    if (parent) {
        auto& list = parent->entries;
        list.erase(std::remove(list.begin(), list.end(), entry), list.end());
    }
}

// The highlighted entry holds the focus, so that a reader follows it, as on the desktop;
// the keys reach the window all the same, which gives them to the menus while one is open.
void highlight(MenuPart& menu, int index) {
    for (int i = 0; i < int(menu.entries.size()); ++i) {
        setClass(menu.entries[std::size_t(i)]->element, "active", i == index);
    }
    menu.highlighted = index;
    if (index >= 0 && index < int(menu.entries.size())) {
        focus(menu.entries[std::size_t(index)]->element);
    }
}

void showOpen(MenuPart& menu, bool open) {
    menu.open = open;
    setFlag(menu.popup, "hidden", !open);
    setAttribute(menu.title, "aria-expanded", open ? "true" : "false");
    setClass(menu.title, "open", open);
    if (!open) {
        highlight(menu, -1);
    }
}

// Closing the last menu gives the focus back to what held it before, unless another menu
// opens at once.
void closeFrom(MenuBar& bar, std::size_t depth, bool reopening = false) {
    const bool wasOpen = !bar.path.empty();
    while (bar.path.size() > depth) {
        showOpen(*bar.path.back(), false);
        bar.path.pop_back();
    }
    if (reopening) {
        return;
    }
    if (!bar.path.empty()) {
        MenuPart& deepest = *bar.path.back();
        focus(deepest.highlighted >= 0 ? deepest.entries[std::size_t(deepest.highlighted)]->element
                                       : deepest.title);
        return;
    }
    setFlag(bar.list, "data-open", false);
    if (wasOpen && bar.focusBefore) {
        focus(bar.focusBefore);
    }
    bar.focusBefore = 0;
}

// The chain of menus from the bar's down to `menu`.
std::vector<MenuPart*> chainTo(MenuPart* menu) {
    std::vector<MenuPart*> chain;
    for (MenuParent* at = menu; at && at->parent; at = at->parent) {
        chain.insert(chain.begin(), static_cast<MenuPart*>(at));
    }
    return chain;
}

void openMenu(MenuBar& bar, MenuPart* menu, bool highlightFirst) {
    if (bar.path.empty()) {
        bar.focusBefore = focused();
    }
    const std::vector<MenuPart*> chain = chainTo(menu);
    std::size_t keep = 0;
    while (keep < bar.path.size() && keep < chain.size() && bar.path[keep] == chain[keep]) {
        ++keep;
    }
    closeFrom(bar, keep, true);
    for (std::size_t i = keep; i < chain.size(); ++i) {
        showOpen(*chain[i], true);
        bar.path.push_back(chain[i]);
        // The parent shows which of its entries is open.
        if (i > 0) {
            MenuPart& above = *chain[i - 1];
            const auto at = std::find(above.entries.begin(), above.entries.end(), &chain[i]->entry);
            if (at != above.entries.end()) {
                highlight(above, int(at - above.entries.begin()));
            }
        }
    }
    setFlag(bar.list, "data-open", true);
    if (highlightFirst && !menu->entries.empty()) {
        highlight(*menu, 0);
    } else if (menu->highlighted < 0) {
        focus(menu->title);
    }
}

void choose(MenuBar& bar, Entry& entry) {
    if (entry.menu) {
        openMenu(bar, entry.menu, true);
        return;
    }
    closeFrom(bar, 0);
    if (entry.item) {
        entry.item->chosen();
    }
}

int indexOf(const MenuParent& parent, const Entry* entry) {
    const auto at = std::find(parent.entries.begin(), parent.entries.end(), entry);
    return at == parent.entries.end() ? -1 : int(at - parent.entries.begin());
}

// The top menu `step` places beside the open one.
void openBeside(MenuBar& bar, int step) {
    if (bar.path.empty() || bar.entries.empty()) {
        return;
    }
    const int count = int(bar.entries.size());
    const int at = indexOf(bar, &bar.path.front()->entry);
    const int next = ((at < 0 ? 0 : at) + step + count) % count;
    openMenu(bar, bar.entries[std::size_t(next)]->menu, true);
}

// A caption as a reader says it: without the marks of its access key.
std::string plainCaption(const std::string& caption) {
    std::string plain;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
        }
        plain += caption[i];
    }
    return plain;
}

Entry* entryForKey(const MenuParent& parent, const Event& event) {
    for (Entry* entry : parent.entries) {
        if (!entry->accessKey.empty() &&
            choosesAccessKey(entry->accessKey, event.code, event.key)) {
            return entry;
        }
    }
    return nullptr;
}

}  // namespace

MenuBar* makeMenuBar(Form& form, ElementId list) {
    auto* bar = new MenuBar();
    bar->form = &form;
    bar->bar = bar;
    bar->list = list;
    setClass(list, "menubar", true);
    listen(list, "outside");
    setHandler(list, [bar](const Event& event) {
        if (event.type == "outside") {
            closeFrom(*bar, 0);
        }
    });
    return bar;
}

void destroyMenuBar(MenuBar* bar) {
    if (bar) {
        removeHandler(bar->list);
        delete bar;
    }
}

NativeHandle menuBarHandle(MenuBar* bar) {
    return static_cast<MenuParent*>(bar);
}

bool menuOpen(const MenuBar* bar) {
    return bar && !bar->path.empty();
}

void closeMenus(MenuBar* bar) {
    if (bar) {
        closeFrom(*bar, 0);
    }
}

bool openMenuKey(MenuBar* bar, const Event& event) {
    if (!menuOpen(bar)) {
        return false;
    }
    MenuPart& menu = *bar->path.back();
    const int count = int(menu.entries.size());
    const std::string& key = event.key;
    if (event.alt()) {
        if (Entry* entry = entryForKey(*bar, event)) {
            openMenu(*bar, entry->menu, true);
        }
        return true;
    }
    if (key == "ArrowDown" || key == "ArrowUp") {
        if (count > 0) {
            const int step = key == "ArrowDown" ? 1 : -1;
            const int from = menu.highlighted < 0 ? (step > 0 ? -1 : count) : menu.highlighted;
            highlight(menu, (from + step + count) % count);
        }
    } else if (key == "ArrowRight") {
        Entry* entry =
            menu.highlighted >= 0 ? menu.entries[std::size_t(menu.highlighted)] : nullptr;
        if (entry && entry->menu) {
            openMenu(*bar, entry->menu, true);
        } else {
            openBeside(*bar, 1);
        }
    } else if (key == "ArrowLeft") {
        if (bar->path.size() > 1) {
            closeFrom(*bar, bar->path.size() - 1);
        } else {
            openBeside(*bar, -1);
        }
    } else if (key == "Enter" || key == " ") {
        if (menu.highlighted >= 0) {
            choose(*bar, *menu.entries[std::size_t(menu.highlighted)]);
        }
    } else if (key == "Escape") {
        closeFrom(*bar, bar->path.size() - 1);
    } else if (Entry* entry = entryForKey(menu, event)) {
        choose(*bar, *entry);
    }
    return true;
}

bool accessKey(MenuBar* bar, const Event& event) {
    if (!bar || !event.alt() || event.ctrl()) {
        return false;
    }
    Entry* entry = entryForKey(*bar, event);
    if (!entry || !entry->menu) {
        return false;
    }
    openMenu(*bar, entry->menu, true);
    return true;
}

}  // namespace forms::web

namespace forms {

struct MenuItem::Native {
    web::Entry entry;
    web::ElementId check = 0;
    web::ElementId label = 0;
};

void MenuItem::NativeDeleter::operator()(Native* native) const {
    web::removeElement(native->entry.element);
    delete native;
}

MenuItem::~MenuItem() = default;

void MenuItem::makeNative(NativeHandle menu) {
    native_.reset(new Native());
    auto* parent = static_cast<web::MenuParent*>(menu);
    const web::ElementId item = web::makeElement(parent->list, "div", name_);
    native_->entry.element = item;
    native_->entry.item = this;
    native_->entry.accessKey = web::accessKeyOf(caption_);
    parent->entries.push_back(&native_->entry);
    handle_ = web::handleOf(item);
    web::setClass(item, "item", true);
    web::setAttribute(item, "tabindex", "-1");
    native_->check = web::makeElement(item, "span");
    web::setClass(native_->check, "check", true);
    web::setAttribute(native_->check, "aria-hidden", "true");
    native_->label = web::makeElement(item, "span");
    web::setClass(native_->label, "text", true);
    web::setCaption(native_->label, caption_);
    nativeChecked();
    // A press on an item keeps the focus where it is; the click chooses it.
    web::listen(item, "mousedown", web::kPreventDefault | web::kStopPropagation);
    web::listen(item, "click", web::kStopPropagation);
    web::listen(item, "mouseenter");
    web::MenuBar* bar = parent->bar;
    web::setHandler(item, [this, bar, parent](const web::Event& event) {
        if (event.type == "click") {
            web::choose(*bar, native_->entry);
        } else if (event.type == "mouseenter" && parent->parent) {
            auto* menu = static_cast<web::MenuPart*>(parent);
            if (menu->open) {
                web::openMenu(*bar, menu, false);
                web::highlight(*menu, web::indexOf(*menu, &native_->entry));
            }
        }
    });
}

// An unchecked item is no check box at all, as on the desktop.
void MenuItem::nativeChecked() {
    const web::ElementId item = native_->entry.element;
    web::setAttribute(item, "role", checked_ ? "menuitemcheckbox" : "menuitem");
    web::setAttribute(item, "aria-checked", checked_ ? "true" : "");
}

struct Menu::Native : web::MenuPart {};

// A menu's own part goes before its submenus and items (Menu's members), which then no
// longer have it to leave.
void Menu::NativeDeleter::operator()(Native* native) const {
    for (web::Entry* entry : native->entries) {
        if (entry->menu) {
            entry->menu->parent = nullptr;
        }
    }
    if (native->bar) {
        auto& path = native->bar->path;
        path.erase(std::remove(path.begin(), path.end(), native), path.end());
    }
    web::removeEntry(native->parent, &native->entry);
    web::removeHandler(native->title);
    web::removeElement(native->wrapper);
    delete native;
}

Menu::~Menu() = default;

// The owner is the bar or a menu; the new menu's title is an entry of it.
void Menu::makeNative(NativeHandle owner) {
    native_.reset(new Native());
    auto* parent = static_cast<web::MenuParent*>(owner);
    Native& menu = *native_;
    menu.bar = parent->bar;
    menu.parent = parent;
    const bool top = parent->parent == nullptr;
    menu.wrapper = web::makeElement(parent->list, "div");
    web::setAttribute(menu.wrapper, "role", "none");
    web::setClass(menu.wrapper, top ? "menu" : "submenu", true);
    menu.title = web::makeElement(menu.wrapper, "div", name_);
    web::setAttribute(menu.title, "role", "menuitem");
    web::setAttribute(menu.title, "aria-haspopup", "menu");
    web::setAttribute(menu.title, "aria-expanded", "false");
    web::setClass(menu.title, top ? "title" : "item", true);
    web::setAttribute(menu.title, "tabindex", "-1");
    if (top) {
        web::setCaption(menu.title, caption_);
    } else {
        const web::ElementId check = web::makeElement(menu.title, "span");
        web::setClass(check, "check", true);
        const web::ElementId text = web::makeElement(menu.title, "span");
        web::setClass(text, "text", true);
        web::setCaption(text, caption_);
        const web::ElementId arrow = web::makeElement(menu.title, "span");
        web::setClass(arrow, "arrow", true);
        web::setAttribute(arrow, "aria-hidden", "true");
    }
    menu.popup = web::makeElement(menu.wrapper, "div");
    web::setAttribute(menu.popup, "role", "menu");
    web::setAttribute(menu.popup, "aria-label", web::plainCaption(caption_));
    web::setClass(menu.popup, "popup", true);
    web::setFlag(menu.popup, "hidden", true);
    menu.list = menu.popup;
    menu.entry.element = menu.title;
    menu.entry.menu = &menu;
    menu.entry.accessKey = web::accessKeyOf(caption_);
    parent->entries.push_back(&menu.entry);
    // A window has a menu bar from its first menu on.
    web::setAttribute(parent->bar->list, "role", "menubar");
    web::setFlag(parent->bar->list, "hidden", false);
    handle_ = static_cast<web::MenuParent*>(native_.get());

    web::listen(menu.title, "mousedown", web::kPreventDefault | web::kStopPropagation);
    web::listen(menu.title, "click", web::kStopPropagation);
    web::listen(menu.title, "mouseenter");
    web::MenuBar* bar = menu.bar;
    web::MenuPart* self = &menu;
    web::setHandler(menu.title, [bar, self, top](const web::Event& event) {
        if (top && event.type == "mousedown" && event.button == 0) {
            if (self->open) {
                web::closeFrom(*bar, 0);
            } else {
                web::openMenu(*bar, self, false);
            }
        } else if (!top && event.type == "click") {
            web::openMenu(*bar, self, true);
        } else if (event.type == "mouseenter" && web::menuOpen(bar) && !self->open) {
            web::openMenu(*bar, self, false);
        }
    });
}

}  // namespace forms
