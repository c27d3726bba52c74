// What the back end takes from the common controls on Win32, and when.
//
// comctl32 is loaded at the first control that is one of its classes (a button, a text box,
// the spin arrows, a tab control), with only that control's classes initialised: the main
// window, all of it the program's own drawn classes, starts without the library, which in
// version 6 registers every one of its classes and opens the theme as it loads. Its window
// subclassing (SetWindowSubclass) is therefore done here in user32's terms, the same way:
// procedures laid over a window's own, the last laid the first called, each handing on with
// callNext.

#include "native.h"

#include <unordered_map>
#include <vector>

namespace forms::win32 {
namespace {

using InitCommonControls = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);

DWORD initialised = 0;

struct Layer {
    SubclassProcedure procedure;
    UINT_PTR id;
    bool live;
};

struct Chain {
    WNDPROC original = nullptr;
    std::vector<Layer> layers;
    int running = 0;  // calls of the chain under way, which hold places in `layers`
};

std::unordered_map<HWND, Chain>& chains() {
    static std::unordered_map<HWND, Chain> map;
    return map;
}

// The layer each call under way is in, innermost last: callNext goes on from there.
struct Call {
    HWND window;
    std::size_t layer;
};
std::vector<Call>& calls() {
    static std::vector<Call> stack;
    return stack;
}

// Calls the first live layer at or below `from`, or the window's own procedure.
LRESULT callFrom(HWND window, std::size_t from, UINT message, WPARAM wParam, LPARAM lParam) {
    Chain& chain = chains()[window];
    for (std::size_t i = from; i-- > 0;) {
        if (chain.layers[i].live) {
            const Layer layer = chain.layers[i];
            calls().push_back({window, i});
            ++chain.running;
            const LRESULT result = layer.procedure(window, message, wParam, lParam, layer.id, 0);
            calls().pop_back();
            --chains()[window].running;
            return result;
        }
    }
    return CallWindowProcW(chain.original, window, message, wParam, lParam);
}

void forgetIfDone(HWND window, bool destroyed) {
    const auto found = chains().find(window);
    if (found == chains().end() || found->second.running > 0) {
        return;
    }
    Chain& chain = found->second;
    std::erase_if(chain.layers, [](const Layer& layer) { return !layer.live; });
    if (destroyed || chain.layers.empty()) {
        if (!destroyed) {
            SetWindowLongPtrW(window, GWLP_WNDPROC, LONG_PTR(chain.original));
        }
        chains().erase(found);
    }
}

LRESULT CALLBACK dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto found = chains().find(window);
    if (found == chains().end()) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    const std::size_t top = found->second.layers.size();
    const LRESULT result = callFrom(window, top, message, wParam, lParam);
    forgetIfDone(window, message == WM_NCDESTROY);
    return result;
}

}  // namespace

void needCommonControls(DWORD classes) {
    if ((initialised & classes) == classes) {
        return;
    }
    // Within the manifest's activation context this is version 6.
    static const auto init = reinterpret_cast<InitCommonControls>(reinterpret_cast<void*>(
        GetProcAddress(LoadLibraryW(L"comctl32.dll"), "InitCommonControlsEx")));
    if (init) {
        const INITCOMMONCONTROLSEX wanted{sizeof wanted, classes};
        init(&wanted);
    }
    initialised |= classes;
}

void setSubclass(HWND window, SubclassProcedure procedure, UINT_PTR id) {
    Chain& chain = chains()[window];
    if (!chain.original) {
        chain.original =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, LONG_PTR(&dispatch)));
    }
    chain.layers.push_back({procedure, id, true});
}

void removeSubclass(HWND window, SubclassProcedure procedure, UINT_PTR id) {
    const auto found = chains().find(window);
    if (found == chains().end()) {
        return;
    }
    for (Layer& layer : found->second.layers) {
        if (layer.procedure == procedure && layer.id == id) {
            layer.live = false;
        }
    }
    forgetIfDone(window, false);
}

LRESULT callNext(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    for (auto call = calls().rbegin(); call != calls().rend(); ++call) {
        if (call->window == window) {
            return callFrom(window, call->layer, message, wParam, lParam);
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace forms::win32
