/*
 * Keeps the current tab in step between program writes and player choices, raising Click only for
 * the latter.
 */
#include "tabcontrol.h"

#include "form.h"

namespace forms {

TabControl::TabControl(Container& container, std::string name, TwipRect place,
                       std::vector<std::string> captions)
    : Control(container, std::move(name), place), captions_(std::move(captions)) {
    // The pages, which hold controls from the start, are native parts.
    form().makeNativeParts();
    makeNativeWithForm();
}

void TabControl::setTab(int tab) {
    // Tabs() counts pages, so before any are added even 0 is refused.
    if (tab < 0 || tab >= Tabs() || tab == tab_) {
        return;
    }
    // Stored before nativeTab, so an echo through chosen finds no change and raises no Click.
    tab_ = tab;
    nativeTab();
}

void TabControl::chosen(int tab) {
    if (tab >= 0 && tab < Tabs() && tab != tab_) {
        tab_ = tab;
        Click();
    }
}

void TabControl::makeNativePart() {
    makeNative();
    if (tab_ != 0) {
        nativeTab();
    }
}

}  // namespace forms
