#include "tabcontrol.h"

namespace forms {

TabControl::TabControl(Container& container, std::string name, TwipRect place,
                       std::vector<std::string> captions)
    : Control(container, std::move(name), place), captions_(std::move(captions)) {
    makeNative();
}

void TabControl::setTab(int tab) {
    if (tab < 0 || tab >= Tabs() || tab == tab_) {
        return;
    }
    tab_ = tab;
    nativeTab();
}

void TabControl::chosen(int tab) {
    if (tab >= 0 && tab < Tabs()) {
        tab_ = tab;
    }
}

}  // namespace forms
