// The message box in the page: an in-page dialog over everything, the rest inert, with its
// caption bar and close box, the warning icon when asked for, the text as plain text and one
// «ОК» button; Enter, Escape, Space, the button and the close box close it. The input box
// is the contract's own window (forms/dialogs.cpp).

#include "forms/dialogs.h"

#include "forms/application.h"
#include "page.h"

namespace forms {

void msgBox(const std::string& prompt, int style, const std::string& title) {
    if (Application::instance().ending()) {
        return;
    }
    Application::instance().paintShown();
    if (Application::instance().ending()) {
        return;
    }
    using namespace web;
    const ElementId box = makeElement(0, "div");
    setClass(box, "form", true);
    setClass(box, "modal", true);
    setClass(box, "msgbox", true);
    setAttribute(box, "data-form", "MsgBox");
    setAttribute(box, "role", "alertdialog");
    setAttribute(box, "aria-modal", "true");
    setAttribute(box, "tabindex", "-1");
    setFlag(box, "hidden", true);

    const ElementId caption = makeElement(box, "div");
    setClass(caption, "caption", true);
    const ElementId titleText = makeElement(caption, "span");
    setClass(titleText, "title", true);
    setText(titleText, title);
    const std::string titleId = "caption-" + std::to_string(titleText);
    setAttribute(titleText, "id", titleId);
    setAttribute(box, "aria-labelledby", titleId);
    const ElementId close = makeElement(caption, "button");
    setClass(close, "close", true);
    setAttribute(close, "type", "button");
    setAttribute(close, "aria-label", "Закрыть");
    setAttribute(close, "tabindex", "-1");

    const ElementId client = makeElement(box, "div");
    setClass(client, "client", true);
    const ElementId body = makeElement(client, "div");
    setClass(body, "body", true);
    if (style == vbExclamation) {
        const ElementId icon = makeElement(body, "div", "icon");
        setClass(icon, "icon", true);
        setClass(icon, "warning", true);
        setAttribute(icon, "role", "img");
        setAttribute(icon, "aria-label", "Предупреждение");
    }
    const ElementId text = makeElement(body, "div", "prompt");
    setClass(text, "prompt", true);
    setText(text, fitForBox(prompt));
    const std::string textId = "prompt-" + std::to_string(text);
    setAttribute(text, "id", textId);
    setAttribute(box, "aria-describedby", textId);
    const ElementId buttons = makeElement(client, "div");
    setClass(buttons, "buttons", true);
    const ElementId ok = makeElement(buttons, "button", "OK");
    setAttribute(ok, "type", "button");
    setClass(ok, "button", true);
    setClass(ok, "default", true);
    setText(ok, "ОК");

    bool closed = false;
    listen(close, "mousedown", kPreventDefault);
    listen(close, "click");
    listen(ok, "click");
    const Handler closing = [&closed](const Event& event) {
        if (event.type == "click") {
            closed = true;
        }
    };
    setHandler(close, closing);
    setHandler(ok, closing);
    // Every key is the box's while it is open: Enter, Escape and Space close it.
    setHandler(box, [&closed](const Event& event) {
        if (event.type == "keydown" && event.modifiers == 0 &&
            (event.key == "Enter" || event.key == "Escape" || event.key == " ")) {
            closed = true;
        }
    });

    showLayer(box, true);
    centre(box);
    focus(ok);
    runUntil([&closed] { return closed || Application::instance().ending(); });
    hideLayer(box);
    removeHandler(ok);
    removeHandler(close);
    removeElement(box);
}

}  // namespace forms
