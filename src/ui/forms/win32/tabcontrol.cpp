// A tab control on Win32: the system's tab control, with one page window per tab beside
// it, as a property sheet has them: each page is a sibling lying over the tab control below
// its strip (the display area and its frame), and only the current tab's page is shown. A
// page's controls are placed relative to the tab control, strip included (its container
// offset).
//
// Quirks:
// - A screen reader walks from a window into its child windows, but the tab control's
//   object, like the system's own, lists only its tabs: controls in child windows of the
//   tab control would never be reached. As siblings, the pages and their controls are.
// - A page lets presses through (HTTRANSPARENT) to the tab control beneath, and it paints
//   the tab control's own look (WM_PRINTCLIENT) under its controls.
// - The tab control, lying beneath the page, cannot show its own repaints there (the
//   selected tab reaches a little into the display area); the subclass hands each of them on
//   to the shown page.
// - The tab control sends TCN_SELCHANGE only for the player's choices, not for TCM_SETCURSEL.

#include "forms/tabcontrol.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "native.h"

namespace forms {
namespace win32 {
namespace {

constexpr UINT_PTR kTabSubclass = 0x5461;

// Where `page` lies in the tab control's client area.
POINT pageOffset(HWND page, HWND tabs) {
    POINT offset{0, 0};
    MapWindowPoints(page, tabs, &offset, 1);
    return offset;
}

class PageWindow : public WindowProcedure {
public:
    explicit PageWindow(HWND tabs) : tabs_(tabs) {}

    LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
        LRESULT routed = 0;
        if (routeToControl(window, message, wParam, lParam, routed)) {
            return routed;
        }
        switch (message) {
            case WM_PAINT: {
                PAINTSTRUCT painting;
                HDC dc = BeginPaint(window, &painting);
                paintTabs(window, dc);
                EndPaint(window, &painting);
                return 0;
            }
            case WM_PRINTCLIENT:
                paintTabs(window, reinterpret_cast<HDC>(wParam));
                return 0;
            case WM_NCHITTEST:
                return HTTRANSPARENT;
            case WM_ERASEBKGND:
                return 1;
            default:
                return DefWindowProcW(window, message, wParam, lParam);
        }
    }

    // The tab control's look where the page lies over it.
    void paintTabs(HWND page, HDC dc) const {
        RECT client;
        GetClientRect(page, &client);
        fillRect(dc, client, systemColour(kButtonFace));
        const POINT offset = pageOffset(page, tabs_);
        POINT origin;
        OffsetViewportOrgEx(dc, -offset.x, -offset.y, &origin);
        SendMessageW(tabs_, WM_PRINTCLIENT, WPARAM(dc), PRF_CLIENT | PRF_ERASEBKGND);
        SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    }

private:
    HWND tabs_;
};

}  // namespace
}  // namespace win32

struct TabControl::Native : win32::NativeControl {
    explicit Native(TabControl& owner) : tabs(owner) {}
    ~Native() override {
        for (HWND page : pages) {
            win32::setContainerBackground(page, nullptr);
            win32::setContainerOffset(page, POINT{0, 0});
            DestroyWindow(page);
        }
    }

    TabControl& tabs;
    std::vector<HWND> pages;
    std::vector<std::unique_ptr<win32::PageWindow>> procedures;

    void showPage(int tab) {
        const bool shown = (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            ShowWindow(pages[i], shown && int(i) == tab ? SW_SHOWNA : SW_HIDE);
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

    // The area of the tab control below its strip, in the tab control's client area.
    RECT pageArea() const {
        RECT client;
        GetClientRect(window, &client);
        RECT strip{};
        SendMessageW(window, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&strip));
        client.top = std::min(strip.bottom, client.bottom);
        return client;
    }

    void place() override {
        win32::NativeControl::place();
        const RECT area = pageArea();
        RECT inParent = area;
        MapWindowPoints(window, GetParent(window), reinterpret_cast<POINT*>(&inParent), 2);
        for (HWND page : pages) {
            win32::setContainerOffset(page, POINT{area.left, area.top});
            SetWindowPos(page, nullptr, inParent.left, inParent.top, inParent.right - inParent.left,
                         inParent.bottom - inParent.top, SWP_NOZORDER | SWP_NOACTIVATE);
            // The strip's height follows the density and the font: the controls keep their
            // places relative to the tab control.
            for (HWND child = GetWindow(page, GW_CHILD); child;
                 child = GetWindow(child, GW_HWNDNEXT)) {
                if (win32::NativeControl* control = win32::nativeOf(child)) {
                    control->place();
                }
            }
        }
    }

    // The tab control's repaints, handed on to the shown page where it lies over them; the
    // pages shown and hidden with the tab control itself.
    static LRESULT CALLBACK subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR) {
        auto* self = static_cast<Native*>(win32::nativeOf(window));
        switch (message) {
            case WM_PAINT: {
                RECT changed;
                if (self && GetUpdateRect(window, &changed, FALSE)) {
                    for (HWND page : self->pages) {
                        if (IsWindowVisible(page)) {
                            const POINT offset = win32::pageOffset(page, window);
                            RECT onPage = changed;
                            OffsetRect(&onPage, -offset.x, -offset.y);
                            InvalidateRect(page, &onPage, FALSE);
                        }
                    }
                }
                break;
            }
            case WM_SHOWWINDOW:
                if (self && lParam == 0) {
                    const int tab = int(SendMessageW(window, TCM_GETCURSEL, 0, 0));
                    for (std::size_t i = 0; i < self->pages.size(); ++i) {
                        ShowWindow(self->pages[i], wParam && int(i) == tab ? SW_SHOWNA : SW_HIDE);
                    }
                }
                break;
            case WM_NCDESTROY:
                win32::removeSubclass(window, subclass, win32::kTabSubclass);
                break;
            default:
                break;
        }
        return win32::callNext(window, message, wParam, lParam);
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
        win32::WindowProcedure::registerClass(L"FormsTabPage", 0, nullptr);
    native_.reset(new Native(*this));
    HWND window = win32::createChild(WC_TABCONTROLW, L"", WS_TABSTOP, 0, *this);
    native_->attach(*this, window, win32::ReaderRole::Tab);
    win32::setSubclass(window, &Native::subclass, win32::kTabSubclass);
    setHandle(window);
    for (std::size_t i = 0; i < captions_.size(); ++i) {
        std::wstring caption = win32::wide(captions_[i]);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        SendMessageW(window, TCM_INSERTITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
    }
    // Each page over the tab control, beneath whatever the window makes after it.
    for (std::size_t i = 0; i < captions_.size(); ++i) {
        native_->procedures.push_back(std::make_unique<win32::PageWindow>(window));
        win32::PageWindow* procedure = native_->procedures.back().get();
        HWND page = CreateWindowExW(
            0, pageClass, win32::wide(captions_[i]).c_str(),
            WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (i == 0 ? WS_VISIBLE : 0), 0, 0, 0, 0,
            GetParent(window), nullptr, GetModuleHandleW(nullptr), procedure);
        SetWindowPos(page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        win32::setContainerBackground(
            page, [page, procedure](HDC dc) { procedure->paintTabs(page, dc); });
        native_->pages.push_back(page);
        addPage(page);
    }
    native_->place();
}

void TabControl::nativeTab() {
    SendMessageW(native_->window, TCM_SETCURSEL, WPARAM(tab_), 0);
    native_->showPage(tab_);
}

}  // namespace forms
