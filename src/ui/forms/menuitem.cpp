#include "menuitem.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>

namespace forms {

MenuItem::MenuItem(QMenu* menu, const QString& name, const QString& caption, bool checked)
    : QObject(menu), action_(menu->addAction(caption)), checked_(checked) {
    setObjectName(name);
    action_->setObjectName(name);
    showCheckMark();
    connect(action_, &QAction::triggered, this, [this] {
        showCheckMark();  // undo the toggle that Qt made on its own
        emit Click();
    });
}

void MenuItem::setChecked(bool checked) {
    checked_ = checked;
    showCheckMark();
}

void MenuItem::showCheckMark() {
    // An unchecked item is no check box at all, so that no empty box is drawn.
    const QSignalBlocker blocker(action_);
    action_->setCheckable(checked_);
    action_->setChecked(checked_);
}

}  // namespace forms
