// A tab control in the page: a strip of tabs (role tablist, each tab a button of role tab)
// over a raised panel, and one page per tab (role tabpanel, named by its tab) that spans the
// whole control and holds that tab's controls; only the current tab's page shows. A press
// on a tab makes it the current one, and so do the arrows left and right while a tab has
// the focus; each such choice is the control's Click (TabControl::chosen), setTab is none.
//
// Quirk: the program gives the focus to the control's own element, which cannot be a reader's
// tab; it takes the focus (tabindex -1) and hands it on at once to the current tab, which is
// what the reader then reads and what the arrows act on.

#include "forms/tabcontrol.h"

#include <emscripten.h>

#include <string>
#include <vector>

#include "forms/keys.h"
#include "looks.h"
#include "page.h"

// clang-format off
EM_JS(void, forms_tabs_pass_focus, (int id), {
  var control = Forms.elements[id];
  if (control) {
    control.addEventListener("focus", function () {
      var tab = control.querySelector(":scope > [role=tablist] > [aria-selected=true]");
      if (tab) tab.focus({preventScroll: true});
    });
  }
});
// clang-format on

namespace forms {

struct TabControl::Native : web::OwnElement {
    web::ElementId strip = 0;
    std::vector<web::ElementId> tabs;
    std::vector<web::ElementId> pages;

    // The focus, when a tab holds it, goes along to the current one.
    void show(int current) {
        const bool focused = web::hasFocus(strip);
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            const bool on = int(i) == current;
            web::setAttribute(tabs[i], "aria-selected", on ? "true" : "false");
            web::setFlag(pages[i], "hidden", !on);
        }
        if (focused && current >= 0 && current < int(tabs.size())) {
            web::focus(tabs[std::size_t(current)]);
        }
    }
};

void TabControl::NativeDeleter::operator()(Native* native) const {
    delete native;
}

TabControl::~TabControl() = default;

void TabControl::makeNative() {
    web::useControlLooks();
    const web::ElementId control = web::makeControlElement(*this, native_, "div");
    web::setClass(control, "tabcontrol", true);
    web::setAttribute(control, "tabindex", "-1");
    forms_tabs_pass_focus(control);
    Native& native = *native_;

    const web::ElementId panel = web::makeElement(control, "div");
    web::setClass(panel, "panel", true);
    // The strip first, as a reader meets it, and over the pages that span it (looks.cpp).
    const std::string prefix = "tab-" + std::to_string(control) + "-";
    const web::ElementId strip = web::makeElement(control, "div");
    native.strip = strip;
    const auto choose = [this](int tab) {
        native_->show(tab);
        chosen(tab);
    };
    web::setClass(strip, "strip", true);
    web::setAttribute(strip, "role", "tablist");
    for (std::size_t i = 0; i < captions_.size(); ++i) {
        const web::ElementId tab = web::makeElement(strip, "button");
        web::setClass(tab, "tab", true);
        web::setAttribute(tab, "type", "button");
        web::setAttribute(tab, "role", "tab");
        web::setAttribute(tab, "tabindex", "-1");
        web::setAttribute(tab, "id", prefix + std::to_string(i));
        web::setAttribute(tab, "aria-controls", prefix + "page" + std::to_string(i));
        const web::ElementId text = web::makeElement(tab, "span");
        web::setClass(text, "text", true);
        web::setText(text, captions_[i]);
        native.tabs.push_back(tab);
        web::listen(tab, "mousedown");
        web::listen(tab, "click");
        const int index = int(i);
        web::setHandler(tab, [this, index, choose](const web::Event& event) {
            if (!Enabled()) {
                return;
            }
            if (event.type == "mousedown" && event.button == 0) {
                choose(index);
            } else if (event.type == "click" && event.detail == 0) {
                // A reader's action, which clicks the tab with no press.
                choose(index);
            } else if (event.type == "keydown" && (event.modifiers & ~web::kShift) == 0) {
                const int code = event.keyCode();
                if (code == vbKeyLeft && index > 0) {
                    choose(index - 1);
                } else if (code == vbKeyRight && index + 1 < Tabs()) {
                    choose(index + 1);
                }
            }
        });
    }
    for (std::size_t i = 0; i < captions_.size(); ++i) {
        const web::ElementId page = web::makeElement(control, "div");
        web::setClass(page, "page", true);
        web::setAttribute(page, "role", "tabpanel");
        web::setAttribute(page, "id", prefix + "page" + std::to_string(i));
        web::setAttribute(page, "aria-labelledby", prefix + std::to_string(i));
        native.pages.push_back(page);
        addPage(web::handleOf(page));
    }
    native.show(tab_);
}

void TabControl::nativeTab() {
    native_->show(tab_);
}

}  // namespace forms
