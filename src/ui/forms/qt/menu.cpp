// Menus in Qt: a menu of the menu bar or a submenu is a QMenu, an item a QAction whose
// check mark the program alone sets.

#include "forms/menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>

#include "native.h"

namespace forms {

struct MenuItem::Native {
    QAction* action = nullptr;
};

void MenuItem::NativeDeleter::operator()(Native* native) const {
    delete native;
}

MenuItem::~MenuItem() = default;

void MenuItem::makeNative(NativeHandle menu) {
    native_.reset(new Native());
    auto* owner = static_cast<QMenu*>(menu);
    QAction* action = owner->addAction(qt::text(caption_));
    native_->action = action;
    handle_ = action;
    action->setObjectName(qt::text(name_));
    nativeChecked();
    QObject::connect(action, &QAction::triggered, action, [this] {
        nativeChecked();  // undo the toggle that Qt made on its own
        chosen();
    });
}

// An unchecked item is no check box at all, so that no empty box is drawn.
void MenuItem::nativeChecked() {
    const QSignalBlocker quiet(native_->action);
    native_->action->setCheckable(checked_);
    native_->action->setChecked(checked_);
}

struct Menu::Native {
    QMenu* menu = nullptr;
};

void Menu::NativeDeleter::operator()(Native* native) const {
    delete native;
}

Menu::~Menu() = default;

// The owner is a menu bar or a menu; either owns the new menu and destroys it with itself.
void Menu::makeNative(NativeHandle owner) {
    native_.reset(new Native());
    auto* parent = static_cast<QWidget*>(owner);
    QMenu* menu = nullptr;
    if (auto* bar = qobject_cast<QMenuBar*>(parent)) {
        menu = bar->addMenu(qt::text(caption_));
    } else {
        menu = static_cast<QMenu*>(parent)->addMenu(qt::text(caption_));
    }
    menu->setObjectName(qt::text(name_));
    native_->menu = menu;
    handle_ = menu;
}

}  // namespace forms
