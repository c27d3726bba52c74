#pragma once
// A tab control whose pages span the whole control, tab strip included, so that
// the controls on a page are placed relative to the tab control itself.

#include <QWidget>

class QFrame;
class QStackedWidget;
class QTabBar;

namespace forms {

class TabControl : public QWidget {
    Q_OBJECT
public:
    TabControl(QWidget* parent, const QString& name, const QStringList& captions);

    // The page of tab t, to put its controls on.
    QWidget* page(int tab) const;
    int Tab() const;
    void setTab(int tab);
    int Tabs() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QFrame* panel_;
    QTabBar* bar_;
    QStackedWidget* pages_;
};

}  // namespace forms
