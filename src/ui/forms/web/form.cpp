// A window in the page: an absolutely placed element with its caption bar (the caption and
// a close box), its menu bar and its client area of exactly the layout's size, 15 twips to a
// CSS pixel. The main window lies centred in the page and its caption is the page's title; a
// modal window lies centred over everything and makes the rest inert until it goes.
//
// Keys: every key-down of the window comes here first (page.h): to an open menu, then to
// Form::keyDown, then to the menus' access keys, and what is left to the focused control.

#include "forms/form.h"

#include "forms/application.h"
#include "forms/keys.h"
#include "menubar.h"
#include "page.h"

namespace forms {

struct Form::Native {
    web::ElementId window = 0;
    web::ElementId caption = 0;
    web::ElementId title = 0;
    web::ElementId close = 0;
    web::ElementId menuBar = 0;
    web::ElementId client = 0;
    web::MenuBar* menus = nullptr;
    bool shown = false;
};

void Form::NativeDeleter::operator()(Native* native) const {
    delete native;
}

namespace {

int buttonOf(int domButton) {
    switch (domButton) {
        case 0:
            return vbLeftButton;
        case 1:
            return vbMiddleButton;
        case 2:
            return vbRightButton;
        default:
            return 0;
    }
}

bool isMainWindow(const Form& form) {
    return Application::instance().mainWindow() == &form;
}

}  // namespace

void Form::makeNative() {
    native_.reset(new Native());
    Native& n = *native_;
    n.window = web::makeElement(0, "div");
    web::setClass(n.window, "form", true);
    web::setAttribute(n.window, "data-form", name_);
    web::setAttribute(n.window, "tabindex", "-1");
    web::setFlag(n.window, "hidden", true);

    n.caption = web::makeElement(n.window, "div");
    web::setClass(n.caption, "caption", true);
    n.title = web::makeElement(n.caption, "span");
    web::setClass(n.title, "title", true);
    web::setAttribute(n.title, "id", "caption-" + std::to_string(n.title));
    web::setAttribute(n.window, "aria-labelledby", "caption-" + std::to_string(n.title));
    n.close = web::makeElement(n.caption, "button");
    web::setClass(n.close, "close", true);
    web::setAttribute(n.close, "type", "button");
    web::setAttribute(n.close, "aria-label", "Закрыть");
    web::setAttribute(n.close, "tabindex", "-1");

    n.menuBar = web::makeElement(n.window, "div");
    web::setFlag(n.menuBar, "hidden", true);
    n.menus = web::makeMenuBar(*this, n.menuBar);

    n.client = web::makeElement(n.window, "div");
    web::setClass(n.client, "client", true);
    web::setStyle(n.client, "width", std::to_string(web::px(clientSize_.width)) + "px");
    web::setStyle(n.client, "height", std::to_string(web::px(clientSize_.height)) + "px");
    web::setStyle(n.client, "background", web::cssColour(style_.backColor));

    window_ = web::handleOf(n.window);
    client_ = web::handleOf(n.client);
    nativeCaption();

    // The close box takes no focus from a press; its click unloads the window.
    web::listen(n.close, "mousedown", web::kPreventDefault);
    web::listen(n.close, "click");
    web::setHandler(n.close, [this](const web::Event& event) {
        if (event.type == "click") {
            closeBox();
        }
    });
    // A press on the client area itself, or on a shape, line or picture lying on it; the
    // second press of a double click is none. The press leaves the focus where it is.
    web::listen(n.client, "mousedown", web::kOwnSurface | web::kPreventDefault);
    web::setHandler(n.client, [this](const web::Event& event) {
        if (event.type != "mousedown" || (event.detail > 1 && event.detail % 2 == 0)) {
            return;
        }
        if (const int button = buttonOf(event.button)) {
            mouseDown(button, event.shiftState(), web::twipsAt(event.x, event.y));
        }
    });
    web::setHandler(n.window, [this](const web::Event& event) {
        if (event.type != "keydown") {
            return;
        }
        Native& native = *native_;
        if (web::openMenuKey(native.menus, event)) {
            return;
        }
        const int code = event.keyCode();
        if (code != 0 && keyDown(code, event.shiftState())) {
            return;
        }
        if (unloaded_ || !native_) {
            return;
        }
        if (event.alt() && web::accessKey(native.menus, event)) {
            return;
        }
        if (event.element && event.element != native.window) {
            web::deliver(event.element, event);
        }
    });
}

void Form::destroyNative() {
    Native& n = *native_;
    web::destroyMenuBar(n.menus);
    n.menus = nullptr;
    for (const web::ElementId part : {n.close, n.client, n.window}) {
        web::removeHandler(part);
    }
    web::removeElement(n.window);
    window_ = nullptr;
    client_ = nullptr;
}

void Form::nativeCaption() {
    web::setText(native_->title, caption_);
    if (isMainWindow(*this)) {
        web::setPageTitle(caption_);
    }
}

// What the window tells a reader goes through one channel, the page's live region (page.h),
// which no window makes inert as it comes: a reader would say the same words twice, and they
// are no lasting description of the window either, but news of the moment.
// What the window says as it opens is its description, read with its caption as the focus
// comes to it; what it tells while it is shown goes through the page's live region alone, so
// that a reader says it once whatever the reader follows.
void Form::nativeAccessible() {
    Native& n = *native_;
    if (!n.shown) {
        web::setAttribute(n.window, "aria-description", accessibleDescription_);
    } else if (!accessibleDescription_.empty()) {
        web::announce(accessibleDescription_, n.window);
    }
}

void Form::nativeShow(bool modal) {
    Native& n = *native_;
    const bool main = isMainWindow(*this);
    web::setAttribute(n.window, "role", main ? "application" : "dialog");
    web::setAttribute(n.window, "aria-modal", modal ? "true" : "");
    web::setClass(n.window, "modal", modal);
    web::setClass(n.window, "main", main);
    if (main) {
        web::setPageTitle(caption_);
    }
    web::setAttribute(n.window, "aria-description", accessibleDescription_);
    web::showLayer(n.window, modal);
    n.shown = true;
    if (!shownOnce_) {
        web::centre(n.window);
    }
    if (!web::hasFocus(n.window)) {
        web::focus(n.window);
    }
}

void Form::nativeHide() {
    Native& n = *native_;
    web::closeMenus(n.menus);
    n.shown = false;
    web::hideLayer(n.window);
}

void Form::nativeRunModal() {
    web::runUntil([this] { return unloaded_ || !native_->shown; });
}

bool Form::nativeVisible() const {
    return native_->shown;
}

// The menu bar is a part of the window, between its caption and its client area.
NativeHandle Form::nativeMenuBar() {
    makeNativeParts();
    return web::menuBarHandle(native_->menus);
}

}  // namespace forms
