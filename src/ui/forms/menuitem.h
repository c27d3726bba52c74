#pragma once
// A menu item as the windows expect it: Click runs the item's handler, and the
// check mark changes only when the program sets Checked, never by the click itself.

#include <QObject>

class QAction;
class QMenu;

namespace forms {

class MenuItem : public QObject {
    Q_OBJECT
public:
    // The caption's "&" marks the access key.
    MenuItem(QMenu* menu, const QString& name, const QString& caption, bool checked = false);

    bool Checked() const { return checked_; }
    void setChecked(bool checked);
    QAction* action() const { return action_; }

signals:
    void Click();

private:
    void showCheckMark();

    QAction* action_;
    bool checked_;
};

}  // namespace forms
