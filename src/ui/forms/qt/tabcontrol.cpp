// A tab control in Qt: a tab bar over a raised panel, with one page widget per tab that
// holds that tab's controls.

#include "forms/tabcontrol.h"

#include <QFrame>
#include <QResizeEvent>
#include <QTabBar>

#include "native.h"

namespace forms {
namespace qt {
namespace {

// The raised panel under the tab strip, the pages over it, each spanning the whole control,
// and the strip on top.
class TabWidget : public QWidget {
public:
    explicit TabWidget(QWidget* parent) : QWidget(parent) {
        panel = new QFrame(this);
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        bar = new QTabBar(this);
        bar->setObjectName("tabs");
        bar->setExpanding(false);
        bar->setDrawBase(true);
        for (QWidget* part : {static_cast<QWidget*>(panel), static_cast<QWidget*>(bar)}) {
            part->setPalette(classicPalette());
        }
        setFocusProxy(bar);
    }

    QWidget* addPage(const QString& caption) {
        bar->addTab(caption);
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("page%1").arg(pages.size()));
        // A reader names the page's contents by the tab they belong to.
        page->setAccessibleName(caption);
        page->setVisible(pages.isEmpty());
        pages.push_back(page);
        layOut();
        return page;
    }

    void showPage(int tab) {
        for (int i = 0; i < pages.size(); ++i) {
            pages[i]->setVisible(i == tab);
        }
    }

    QFrame* panel;
    QTabBar* bar;
    QList<QWidget*> pages;

protected:
    void resizeEvent(QResizeEvent* event) override {
        layOut();
        QWidget::resizeEvent(event);
    }

private:
    void layOut() {
        const QSize strip = bar->sizeHint();
        bar->setGeometry(0, 0, strip.width(), strip.height());
        panel->setGeometry(0, strip.height() - 1, width(), height() - strip.height() + 1);
        for (QWidget* page : pages) {
            page->setGeometry(rect());
        }
        bar->raise();
    }
};

}  // namespace
}  // namespace qt

struct TabControl::Native : qt::OwnWidget<qt::TabWidget> {};

void TabControl::NativeDeleter::operator()(Native* native) const {
    delete native;
}

TabControl::~TabControl() = default;

void TabControl::makeNative() {
    auto* tabs = qt::makeWidget<qt::TabWidget>(*this, native_);
    for (const std::string& caption : captions_) {
        addPage(tabs->addPage(qt::text(caption)));
    }
    QObject::connect(tabs->bar, &QTabBar::currentChanged, tabs, [this](int tab) {
        native_->widget->showPage(tab);
        chosen(tab);
    });
    tabs->show();
}

void TabControl::nativeTab() {
    native_->widget->bar->setCurrentIndex(tab_);
    native_->widget->showPage(tab_);
}

}  // namespace forms
