#include "tabcontrol.h"

#include <QFrame>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTabBar>

namespace forms {

TabControl::TabControl(QWidget* parent, const QString& name, const QStringList& captions)
    : QWidget(parent) {
    setObjectName(name);
    // The raised panel under the tab strip, then the pages over it, then the strip.
    panel_ = new QFrame(this);
    panel_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    pages_ = new QStackedWidget(this);
    bar_ = new QTabBar(this);
    bar_->setObjectName("tabs");
    bar_->setExpanding(false);
    bar_->setDrawBase(true);
    for (const QString& caption : captions) {
        bar_->addTab(caption);
        auto* page = new QWidget(pages_);
        page->setObjectName(QStringLiteral("page%1").arg(pages_->count()));
        // A reader names the page's contents by the tab they belong to.
        page->setAccessibleName(caption);
        pages_->addWidget(page);
    }
    connect(bar_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
}

QWidget* TabControl::page(int tab) const {
    return pages_->widget(tab);
}
int TabControl::Tab() const {
    return bar_->currentIndex();
}
void TabControl::setTab(int tab) {
    bar_->setCurrentIndex(tab);
}
int TabControl::Tabs() const {
    return bar_->count();
}

void TabControl::resizeEvent(QResizeEvent* event) {
    const QSize strip = bar_->sizeHint();
    bar_->setGeometry(0, 0, strip.width(), strip.height());
    panel_->setGeometry(0, strip.height() - 1, width(), height() - strip.height() + 1);
    pages_->setGeometry(rect());
    bar_->raise();
    QWidget::resizeEvent(event);
}

}  // namespace forms
