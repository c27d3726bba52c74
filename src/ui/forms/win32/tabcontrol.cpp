// A tab control on Win32: the system's tab control, with one page window per tab as its
// children, each spanning the whole control, strip included, so that the controls on a page
// are placed relative to the tab control; only the current tab's page is shown.
//
// Quirks:
// - A page lies over the strip: it lets presses through (HTTRANSPARENT) to the tab control
//   beneath, and it paints the tab control's own look (WM_PRINTCLIENT) under its controls.
// - The tab control, clipping its children, cannot show its own repaints (a tab hovered or
//   chosen) under the page; the subclass hands each of them on to the shown page.
// - The tab control sends TCN_SELCHANGE only for the player's choices, not for TCM_SETCURSEL.

#include "forms/tabcontrol.h"

#include <memory>
#include <vector>

#include "native.h"

namespace forms {
namespace win32 {
namespace {

constexpr UINT_PTR kTabSubclass = 0x5461;

class PageWindow : public WindowProcedure {
public:
    LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
        LRESULT routed = 0;
        if (routeToControl(window, message, wParam, lParam, routed)) {
            return routed;
        }
        if (paintMessage(window, message, wParam, paintTabs)) {
            return 0;
        }
        switch (message) {
            case WM_NCHITTEST:
                return HTTRANSPARENT;
            case WM_ERASEBKGND:
                return 1;
            default:
                return DefWindowProcW(window, message, wParam, lParam);
        }
    }

    // The page and the tab control share their origin.
    static void paintTabs(HWND page, HDC dc) {
        RECT client;
        GetClientRect(page, &client);
        fillRect(dc, client, systemColour(kButtonFace));
        SendMessageW(GetParent(page), WM_PRINTCLIENT, WPARAM(dc), PRF_CLIENT | PRF_ERASEBKGND);
    }
};

LRESULT CALLBACK tabSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR) {
    switch (message) {
        case WM_PAINT: {
            RECT changed;
            if (GetUpdateRect(window, &changed, FALSE)) {
                for (HWND page = GetWindow(window, GW_CHILD); page;
                     page = GetWindow(page, GW_HWNDNEXT)) {
                    if (IsWindowVisible(page)) {
                        InvalidateRect(page, &changed, FALSE);
                    }
                }
            }
            break;
        }
        case WM_NCDESTROY:
            win32::removeSubclass(window, tabSubclass, kTabSubclass);
            break;
        default:
            break;
    }
    return win32::callNext(window, message, wParam, lParam);
}

}  // namespace
}  // namespace win32

struct TabControl::Native : win32::NativeControl {
    explicit Native(TabControl& owner) : tabs(owner) {}
    ~Native() override {
        for (HWND page : pages) {
            win32::setContainerBackground(page, nullptr);
            DestroyWindow(page);
        }
    }

    TabControl& tabs;
    std::vector<HWND> pages;
    std::vector<std::unique_ptr<win32::PageWindow>> procedures;

    void showPage(int tab) {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            ShowWindow(pages[i], int(i) == tab ? SW_SHOWNA : SW_HIDE);
        }
    }

    bool notify(const NMHDR& header, LRESULT& result) override {
        if (header.code != TCN_SELCHANGE) {
            return false;
        }
        const int tab = int(SendMessageW(window, TCM_GETCURSEL, 0, 0));
        showPage(tab);
        tabs.chosen(tab);
        result = 0;
        return true;
    }

    void place() override {
        win32::NativeControl::place();
        RECT client;
        GetClientRect(window, &client);
        for (HWND page : pages) {
            SetWindowPos(page, nullptr, 0, 0, client.right, client.bottom,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    std::string readerText() const override {
        const int tab = int(SendMessageW(window, TCM_GETCURSEL, 0, 0));
        return tab >= 0 && tab < tabs.Tabs() ? tabs.TabCaption(tab) : std::string();
    }

    // The tabs of the strip, by their captions.
    std::vector<win32::ReaderPart> readerParts() const override {
        std::vector<win32::ReaderPart> parts;
        for (int tab = 0; tab < tabs.Tabs(); ++tab) {
            parts.push_back({tabs.TabCaption(tab), win32::ReaderRole::PageTab});
        }
        return parts;
    }
};

void TabControl::NativeDeleter::operator()(Native* native) const {
    delete native;
}

TabControl::~TabControl() = default;

void TabControl::makeNative() {
    static const wchar_t* pageClass =
        win32::WindowProcedure::registerClass(L"TsvetogadTabPage", 0, nullptr);
    native_.reset(new Native(*this));
    HWND window = win32::createChild(WC_TABCONTROLW, L"", WS_TABSTOP | WS_CLIPCHILDREN, 0, *this);
    win32::setSubclass(window, win32::tabSubclass, win32::kTabSubclass);
    native_->attach(*this, window, win32::ReaderRole::Tab);
    setHandle(window);
    RECT client;
    GetClientRect(window, &client);
    for (std::size_t i = 0; i < captions_.size(); ++i) {
        std::wstring caption = win32::wide(captions_[i]);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        SendMessageW(window, TCM_INSERTITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
        native_->procedures.push_back(std::make_unique<win32::PageWindow>());
        HWND page = CreateWindowExW(
            0, pageClass, caption.c_str(),
            WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (i == 0 ? WS_VISIBLE : 0), 0, 0,
            client.right, client.bottom, window, nullptr, GetModuleHandleW(nullptr),
            native_->procedures.back().get());
        win32::setContainerBackground(page,
                                      [page](HDC dc) { win32::PageWindow::paintTabs(page, dc); });
        native_->pages.push_back(page);
        addPage(page);
    }
}

void TabControl::nativeTab() {
    SendMessageW(native_->window, TCM_SETCURSEL, WPARAM(tab_), 0);
    native_->showPage(tab_);
}

}  // namespace forms
