// What every control does in Qt: its widget is the handle.

#include "forms/control.h"

#include <QLineEdit>

#include "native.h"

namespace forms {

void Control::nativePlace() {
    qt::widget(handle())->setGeometry(qt::pixels(place_));
}

void Control::nativeVisible() {
    qt::widget(handle())->setVisible(visible_);
}

void Control::nativeEnabled() {
    qt::widget(handle())->setEnabled(enabled_);
}

void Control::nativeAccessible() {
    QWidget* w = qt::widget(handle());
    w->setAccessibleName(qt::text(accessibleName_));
    w->setAccessibleDescription(qt::readerDescription(w, accessibleDescription_));
}

// Asks about the path up to the window, not the screen: a control in a hidden frame gives false,
// while one in a window not yet shown can give true.
bool Control::nativeShowing() const {
    QWidget* w = qt::widget(handle());
    return w->isVisibleTo(w->window());
}

void Control::nativeFocus() {
    // The Tab reason makes a QLineEdit select its whole text, as tabbing into it does.
    qt::widget(handle())->setFocus(Qt::TabFocusReason);
}

bool Control::nativeHasFocus() const {
    QWidget* w = qt::widget(handle());
    // The window remembers its focus widget even while inactive, so the answer holds then too.
    QWidget* focus = w->window()->focusWidget();
    return focus && (focus == w || w->isAncestorOf(focus));
}

}  // namespace forms
