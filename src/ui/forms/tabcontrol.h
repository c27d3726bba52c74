#pragma once
// A tab control: a row of tabs and one page for each. A page spans the whole control, tab
// strip included, so the controls on it are placed relative to the tab control itself;
// only the current tab's page shows. The tab control takes the focus, and the arrows then
// move between the tabs.

#include <memory>
#include <string>
#include <vector>

#include "control.h"
#include "event.h"

namespace forms {

class TabControl : public Control {
public:
    TabControl(Container& container, std::string name, TwipRect place,
               std::vector<std::string> captions);
    ~TabControl() override;

    int Tabs() const { return int(pages_.size()); }
    int Tab() const { return tab_; }
    void setTab(int tab);
    Container& page(int tab) { return *pages_.at(std::size_t(tab)); }
    const std::string& TabCaption(int tab) const { return captions_.at(std::size_t(tab)); }
    bool takesFocus() const override { return true; }

    // Raised when the player makes another tab the current one (setTab raises nothing).
    Event<> Click;

    // From the back end: the player chose a tab.
    void chosen(int tab);

private:
    class Page : public Container {
    public:
        Page(TabControl& owner, NativeHandle handle) : owner_(owner), handle_(handle) {}
        Form& form() override { return owner_.form(); }
        NativeHandle containerHandle() const override { return handle_; }

    private:
        TabControl& owner_;
        NativeHandle handle_;
    };

    void makeNativePart() override;
    void makeNative();
    void nativeTab();
    // From the back end, while making the native part: the native page of each tab.
    void addPage(NativeHandle handle) { pages_.push_back(std::make_unique<Page>(*this, handle)); }

    std::vector<std::string> captions_;
    std::vector<std::unique_ptr<Page>> pages_;
    int tab_ = 0;
    struct Native;
    struct NativeDeleter {
        void operator()(Native* native) const;
    };
    std::unique_ptr<Native, NativeDeleter> native_;
};

}  // namespace forms
