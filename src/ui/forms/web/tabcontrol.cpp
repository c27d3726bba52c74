// A tab control in the page: for now an element with one page element per tab, the current
// one shown.

#include "forms/tabcontrol.h"

#include <vector>

#include "page.h"

namespace forms {

struct TabControl::Native : web::OwnElement {
    std::vector<web::ElementId> pages;
};

void TabControl::NativeDeleter::operator()(Native* native) const {
    delete native;
}

TabControl::~TabControl() = default;

void TabControl::makeNative() {
    const web::ElementId tabs = web::makeControlElement(*this, native_, "div");
    for (std::size_t i = 0; i < captions_.size(); ++i) {
        const web::ElementId page = web::makeElement(tabs, "div");
        web::setClass(page, "page", true);
        native_->pages.push_back(page);
        addPage(web::handleOf(page));
    }
}

void TabControl::nativeTab() {
    for (std::size_t i = 0; i < native_->pages.size(); ++i) {
        web::setFlag(native_->pages[i], "hidden", int(i) != tab_);
    }
}

}  // namespace forms
