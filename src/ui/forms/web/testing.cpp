// The tests' hands and eyes in the browser. Input is DOM events dispatched where the browser
// dispatches a player's: a key on the element with the focus, a press on the element that
// lies under the point, a paste as the text field's beforeinput. They go through the page's
// own listeners and the program's one loop, as the player's do, and the driver does what the
// browser itself does with an event that nobody prevented (a press moves the focus, a typed
// character lands in a text field), so that a key the program forgets to keep shows as it
// would. What the page shows is read from the DOM, its computed style and its ARIA
// attributes, as a screen reader reads them.
//
// Pictures: a page cannot read its own rendering of text and controls, so a grab is a
// screenshot that Chromium takes of the client area, asked for through the function that the
// page's driver exposes (tests/web/runinchromium.mjs) and awaited in the program's one wait,
// with the loop going on meanwhile as it does under the player's eyes.
//
// What a page has not: a frame to drag (resize), a session that ends (closeEveryWindow
// presses every open close box at once, as Windows' WM_CLOSE to each window does), a desktop
// theme (useDarkDesktopTheme has Chromium report a dark colour scheme to the page, which
// is the player's theme as a page sees it).

#include "forms/testing.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/form.h"
#include "forms/keys.h"
#include "forms/menu.h"
#include "page.h"

// --- The page's side ------------------------------------------------------------------------
// The answer of a query that gives text is kept in Module.testingText and fetched from there.

// clang-format off
EM_JS(int, testing_text_size, (), { return lengthBytesUTF8(Module.testingText || ""); });
EM_JS(void, testing_text_copy, (char* out, int size), {
    stringToUTF8(Module.testingText || "", out, size);
});

// The element of an id, as page.js keeps them.
EM_JS(void, testing_install, (), {
    if (Module.testing) {
        return;
    }
    var t = {};
    Module.testing = t;
    t.element = function (id) {
        return Forms.elements[id] || null;
    };
    t.lastDown = null;  // the last press: its target, time, place and count
    t.downTarget = null;
    t.doubleClickMs = 500;
    t.buttonOf = function (button) {
        return button === 2 ? 2 : button === 4 ? 1 : 0;
    };
    t.buttonsOf = function (button) {
        return button === 2 ? 2 : button === 4 ? 4 : 1;
    };
    t.mouseInit = function (x, y, button, modifiers, detail, buttons) {
        return {
            bubbles: true, cancelable: true, composed: true, view: window,
            clientX: x, clientY: y, screenX: x, screenY: y,
            button: t.buttonOf(button), buttons: buttons, detail: detail,
            shiftKey: !!(modifiers & 1), ctrlKey: !!(modifiers & 2), altKey: !!(modifiers & 4),
        };
    };
    // What the browser focuses when a press lands on `node` that nobody prevented.
    t.focusFor = function (node) {
        for (; node && node.nodeType === 1; node = node.parentNode) {
            if (node.closest("[inert]")) {
                return null;
            }
            if (node.disabled) {
                continue;
            }
            if (node.tabIndex >= 0 || node.hasAttribute("tabindex") ||
                /^(BUTTON|INPUT|SELECT|TEXTAREA)$/.test(node.tagName)) {
                return node;
            }
        }
        return null;
    };
    t.commonAncestor = function (a, b) {
        for (var node = a; node; node = node.parentNode) {
            if (node.contains(b)) {
                return node;
            }
        }
        return null;
    };
    t.press = function (target, x, y, button, modifiers) {
        var now = performance.now();
        var last = t.lastDown;
        var count = 1;
        if (last && last.target === target && last.button === button &&
            now - last.time <= t.doubleClickMs && Math.abs(last.x - x) <= 4 &&
            Math.abs(last.y - y) <= 4) {
            count = last.count + 1;
        }
        t.lastDown = {target: target, time: now, x: x, y: y, button: button, count: count};
        t.downTarget = target;
        var init = t.mouseInit(x, y, button, modifiers, count, t.buttonsOf(button));
        var pointer = Object.assign({pointerId: 1, pointerType: "mouse", isPrimary: true}, init);
        target.dispatchEvent(new PointerEvent("pointerdown", pointer));
        var down = new MouseEvent("mousedown", init);
        if (target.dispatchEvent(down)) {
            var focus = t.focusFor(target);
            if (focus) {
                focus.focus();
            } else if (document.activeElement && document.activeElement !== document.body) {
                document.activeElement.blur();
            }
        }
        if (button === 2) {
            target.dispatchEvent(new MouseEvent("contextmenu", init));
        }
    };
    t.release = function (target, x, y, button, modifiers) {
        var count = t.lastDown ? t.lastDown.count : 1;
        var init = t.mouseInit(x, y, button, modifiers, count, 0);
        var pointer = Object.assign({pointerId: 1, pointerType: "mouse", isPrimary: true}, init);
        target.dispatchEvent(new PointerEvent("pointerup", pointer));
        target.dispatchEvent(new MouseEvent("mouseup", init));
        var on = t.downTarget ? t.commonAncestor(t.downTarget, target) : null;
        t.downTarget = null;
        if (!on) {
            return;
        }
        if (button === 1) {
            on.dispatchEvent(new PointerEvent("click", Object.assign(
                {pointerId: 1, pointerType: "mouse", isPrimary: true}, init)));
            if (count === 2) {
                on.dispatchEvent(new MouseEvent("dblclick", init));
            }
        } else {
            on.dispatchEvent(new PointerEvent("auxclick", Object.assign(
                {pointerId: 1, pointerType: "mouse", isPrimary: true}, init)));
        }
    };
    t.keyTarget = function () {
        return document.activeElement || document.body;
    };
    t.isTextField = function (node) {
        return node && ((node.tagName === "INPUT" && node.type !== "button") ||
                        node.tagName === "TEXTAREA");
    };
    // The text field's own insertion, once nobody prevented its beforeinput.
    t.insert = function (field, inputType, text) {
        var init = {bubbles: true, cancelable: true, composed: true, inputType: inputType,
                    data: inputType === "insertFromPaste" ? null : text};
        if (inputType === "insertFromPaste") {
            var transfer = new DataTransfer();
            transfer.setData("text/plain", text);
            init.dataTransfer = transfer;
        }
        if (!field.dispatchEvent(new InputEvent("beforeinput", init))) {
            return;
        }
        if (t.isTextField(field) && !field.readOnly && !field.disabled) {
            field.setRangeText(text, field.selectionStart, field.selectionEnd, "end");
            field.dispatchEvent(new InputEvent("input", {bubbles: true, composed: true,
                                                         inputType: inputType, data: text}));
        }
    };
    t.key = function (type, code, key, keyCode, modifiers, repeat) {
        var target = t.keyTarget();
        var event = new KeyboardEvent(type, {
            bubbles: true, cancelable: true, composed: true, view: window,
            code: code, key: key, repeat: !!repeat,
            shiftKey: !!(modifiers & 1), ctrlKey: !!(modifiers & 2), altKey: !!(modifiers & 4),
        });
        // The legacy numbers, which KeyboardEvent's constructor leaves at 0.
        Object.defineProperty(event, "keyCode", {get: function () { return keyCode; }});
        Object.defineProperty(event, "which", {get: function () { return keyCode; }});
        if (!target.dispatchEvent(event) || type !== "keydown") {
            return;
        }
        // A character typed into a text field, with no Ctrl or Alt, is inserted by the
        // browser unless the keydown was prevented.
        if (key.length >= 1 && [...key].length === 1 && !(modifiers & 6) &&
            t.isTextField(target)) {
            t.insert(target, "insertText", key);
        }
    };
    // The element's own text: a field's value, a frame's caption, else what it shows.
    t.textOf = function (node) {
        if (!node) {
            return "";
        }
        if (node.value !== undefined && typeof node.value === "string" &&
            /^(INPUT|TEXTAREA)$/.test(node.tagName)) {
            return node.value;
        }
        var caption = node.querySelector(":scope > legend, :scope > .caption");
        if (caption) {
            return caption.textContent;
        }
        var own = node.querySelector(":scope > .text");
        return own ? own.textContent : node.textContent;
    };
    t.nameOf = function (node) {
        if (!node) {
            return "";
        }
        var label = node.getAttribute("aria-label");
        if (label !== null) {
            return label;
        }
        var by = node.getAttribute("aria-labelledby");
        if (by) {
            return by.split(/\s+/).map(function (id) {
                var named = document.getElementById(id);
                return named ? named.textContent : "";
            }).join(" ");
        }
        if (node.tagName === "FIELDSET") {
            var legend = node.querySelector(":scope > legend");
            return legend ? legend.textContent : "";
        }
        if (node.tagName === "IMG" || node.tagName === "CANVAS") {
            return node.getAttribute("alt") || "";
        }
        var role = t.roleOf(node);
        if (role === "button" || role === "radio" || role === "tab" || role === "menuitem" ||
            role === "menuitemcheckbox" || role === "text" || role === "generic" ||
            role === "") {
            return node.textContent.trim();
        }
        return "";
    };
    t.roleOf = function (node) {
        var role = node.getAttribute("role");
        if (role) {
            return role.split(/\s+/)[0];
        }
        switch (node.tagName) {
            case "BUTTON":
                return "button";
            case "INPUT":
                return node.type === "radio" ? "radio" : node.type === "button" ? "button"
                                                                              : "textbox";
            case "TEXTAREA":
                return "textbox";
            case "FIELDSET":
                return "group";
            case "IMG":
                return node.getAttribute("alt") === "" ? "presentation" : "img";
            default:
                return "";
        }
    };
    t.reading = function (node) {
        if (!node) {
            return "\x1f\x1f";
        }
        var description = node.getAttribute("aria-description");
        if (description === null) {
            var by = node.getAttribute("aria-describedby");
            description = by ? by.split(/\s+/).map(function (id) {
                var described = document.getElementById(id);
                return described ? described.textContent : "";
            }).join(" ") : "";
        }
        return t.nameOf(node) + "\x1f" + description + "\x1f" + t.roleOf(node);
    };
    t.grabbed = null;
});
// clang-format on

EM_JS(void, testing_key, (int type, const char* code, const char* key, int keyCode,
                          int modifiers, int repeat), {
    Module.testing.key(type ? "keyup" : "keydown", UTF8ToString(code), UTF8ToString(key), keyCode,
                       modifiers, repeat);
});

EM_JS(void, testing_insert, (int paste, const char* text), {
    var target = Module.testing.keyTarget();
    Module.testing.insert(target, paste ? "insertFromPaste" : "insertText", UTF8ToString(text));
});

// A press (kind 0), a release (1), at (x, y) pixels of the element `in` (its border box), or
// of the middle of `in` when x is negative; `on`: the element the press goes to when
// nothing of it lies at that place (a control hidden under another).
EM_JS(void, testing_mouse, (int kind, int in, int on, int x, int y, int button, int modifiers), {
    var t = Module.testing;
    var area = t.element(in);
    if (!area) {
        return;
    }
    var rect = area.getBoundingClientRect();
    var px = x < 0 ? rect.left + rect.width / 2 : rect.left + x;
    var py = y < 0 ? rect.top + rect.height / 2 : rect.top + y;
    var target = document.elementFromPoint(px, py);
    var fallback = on ? t.element(on) : null;
    if (fallback && (!target || !fallback.contains(target))) {
        target = fallback;
    }
    if (!target) {
        return;
    }
    if (kind === 0) {
        t.press(target, px, py, button, modifiers);
    } else {
        t.release(target, px, py, button, modifiers);
    }
});

EM_JS(void, testing_rect, (int id, int relativeTo, int* out), {
    var t = Module.testing;
    var element = t.element(id);
    var r = element ? element.getBoundingClientRect() : {left: 0, top: 0, width: 0, height: 0};
    var left = r.left;
    var top = r.top;
    var base = relativeTo ? t.element(relativeTo) : null;
    if (base) {
        var b = base.getBoundingClientRect();
        left -= b.left + base.clientLeft;
        top -= b.top + base.clientTop;
    }
    HEAP32[out >> 2] = Math.round(left);
    HEAP32[(out >> 2) + 1] = Math.round(top);
    HEAP32[(out >> 2) + 2] = Math.round(r.width);
    HEAP32[(out >> 2) + 3] = Math.round(r.height);
});

EM_JS(void, testing_screen, (int* out), {
    HEAP32[out >> 2] = 0;
    HEAP32[(out >> 2) + 1] = 0;
    HEAP32[(out >> 2) + 2] = document.documentElement.clientWidth;
    HEAP32[(out >> 2) + 3] = document.documentElement.clientHeight;
});

// Whether a lies after b in the page: over it, when they lie in one container.
EM_JS(int, testing_after, (int a, int b), {
    var t = Module.testing;
    var x = t.element(a);
    var y = t.element(b);
    return x && y && (x.compareDocumentPosition(y) & Node.DOCUMENT_POSITION_PRECEDING) ? 1 : 0;
});

EM_JS(void, testing_text, (int id), {
    Module.testingText = Module.testing.textOf(Module.testing.element(id));
});

EM_JS(void, testing_font, (int id), {
    var element = Module.testing.element(id);
    if (!element) {
        Module.testingText = "\x1f0\x1f0";
        return;
    }
    var style = getComputedStyle(element);
    var family = style.fontFamily.split(",")[0].trim().replace(/^["']|["']$/g, "");
    // The face is the page's own only once it has come (forms.css's @font-face); a face that
    // has not is some other the browser chose, named as none.
    var loaded = false;
    document.fonts.forEach(function (face) {
        if (face.family.replace(/^["']|["']$/g, "") === family && face.status === "loaded") {
            loaded = true;
        }
    });
    var weight = parseInt(style.fontWeight, 10);
    Module.testingText = (loaded ? family : "") + "\x1f" + parseFloat(style.fontSize) + "\x1f" +
                         (weight >= 600 ? 1 : 0);
});

EM_JS(void, testing_reading, (int id), {
    Module.testingText = Module.testing.reading(Module.testing.element(id));
});

// The parts of a compound control a reader finds: its buttons (the arrows of a spin
// control) and its tabs, depth first.
EM_JS(void, testing_parts, (int id), {
    var t = Module.testing;
    var element = t.element(id);
    var parts = [];
    if (element) {
        element.querySelectorAll("button, [role=button], [role=tab]").forEach(function (node) {
            if (node.closest("[aria-hidden=true]") || node.getAttribute("role") === "presentation") {
                return;
            }
            parts.push(t.reading(node));
        });
    }
    Module.testingText = parts.join("\x1e");
});

EM_JS(int, testing_checked, (int id), {
    var element = Module.testing.element(id);
    if (!element) {
        return 0;
    }
    var node = element.matches("[aria-checked], input") ? element
                                                         : element.querySelector("[aria-checked], input");
    if (!node) {
        return 0;
    }
    if (node.hasAttribute("aria-checked")) {
        return node.getAttribute("aria-checked") === "true" ? 1 : 0;
    }
    return node.checked ? 1 : 0;
});

EM_JS(int, testing_selected_tab, (int id), {
    var element = Module.testing.element(id);
    if (!element) {
        return -1;
    }
    var tabs = element.querySelectorAll("[role=tab]");
    for (var i = 0; i < tabs.length; ++i) {
        if (tabs[i].getAttribute("aria-selected") === "true") {
            return i;
        }
    }
    return -1;
});

// The captions of the window's menu bar, each with its "&" before the access key.
EM_JS(void, testing_menu_captions, (int form), {
    var element = Module.testing.element(form);
    var captions = [];
    var bar = element ? element.querySelector("[role=menubar]") : null;
    if (bar) {
        bar.querySelectorAll(":scope > * [role=menuitem][aria-haspopup], :scope > [role=menuitem]")
            .forEach(function (title) {
                var text = "";
                title.childNodes.forEach(function (node) {
                    text += node.nodeName === "U" ? "&" + node.textContent : node.textContent;
                });
                captions.push(text.replace(/&/g, function (m, at, all) { return m; }));
            });
    }
    Module.testingText = captions.join("\x1e");
});

// The message box that is open: the topmost layer that is no window of the program.
EM_JS(int, testing_box, (), {
    for (var i = Forms.layers.length - 1; i >= 0; --i) {
        var layer = Forms.elements[Forms.layers[i]];
        if (layer && !layer.hidden && layer.matches("[role=alertdialog], .msgbox")) {
            return layer.formsId;
        }
    }
    return 0;
});

EM_JS(void, testing_box_texts, (int box), {
    var element = Module.testing.element(box);
    var part = function (selector) {
        var node = element.querySelector(selector);
        return node ? node.textContent : "";
    };
    var buttons = [];
    element.querySelectorAll(".buttons button, [data-role=buttons] button").forEach(function (b) {
        buttons.push(b.textContent);
    });
    var warning = element.querySelector(".icon.warning, [data-icon=warning]") ? "1" : "0";
    Module.testingText = [part(".caption .title, .caption"), part(".text, .message"), warning,
                          buttons.join("\x1d"), Module.testing.reading(element)].join("\x1e");
});

EM_JS(int, testing_box_text_element, (int box), {
    var element = Module.testing.element(box);
    var text = element ? element.querySelector(".text, .message") : null;
    if (!text) {
        return 0;
    }
    if (text.formsId === undefined) {
        text.formsId = Forms.elements.length;
        Forms.elements.push(text);
    }
    return text.formsId;
});

EM_JS(void, testing_box_press, (int box), {
    var element = Module.testing.element(box);
    var button = element ? element.querySelector("button:not(.close)") : null;
    if (button) {
        button.click();
    }
});

// Asks the page's driver for a picture of the element's border box; Module.testing.grabbed
// holds it once it has come, or an error.
EM_JS(void, testing_grab_start, (int id), {
    var t = Module.testing;
    t.grabbed = null;
    var element = t.element(id);
    var done = function (result) {
        t.grabbed = result;
        Forms.push(Forms.record("testing-grab", 0, null));
    };
    if (!element || typeof window.tsvetogadScreenshot !== "function") {
        done({error: "no driver to take the page's picture (tests/web/runinchromium.mjs)"});
        return;
    }
    var r = element.getBoundingClientRect();
    var width = Math.round(r.width);
    var height = Math.round(r.height);
    if (width <= 0 || height <= 0) {
        done({width: 0, height: 0, data: new Uint8ClampedArray(0)});
        return;
    }
    window.tsvetogadScreenshot(r.left, r.top, width, height)
        .then(function (png) { return fetch("data:image/png;base64," + png); })
        .then(function (response) { return response.blob(); })
        .then(function (blob) {
            return createImageBitmap(blob, {colorSpaceConversion: "none",
                                            premultiplyAlpha: "none"});
        })
        .then(function (bitmap) {
            var canvas = new OffscreenCanvas(width, height);
            var context = canvas.getContext("2d");
            context.drawImage(bitmap, 0, 0);
            done({width: width, height: height, data: context.getImageData(0, 0, width, height).data});
        })
        .catch(function (error) { done({error: String(error)}); });
});

EM_JS(int, testing_grab_state, (int* size), {
    var grabbed = Module.testing.grabbed;
    if (!grabbed) {
        return 0;
    }
    if (grabbed.error) {
        Module.testingText = grabbed.error;
        return -1;
    }
    HEAP32[size >> 2] = grabbed.width;
    HEAP32[(size >> 2) + 1] = grabbed.height;
    return 1;
});

// 0xAARRGGBB, from the picture's RGBA bytes.
EM_JS(void, testing_grab_copy, (std::uint32_t* out), {
    var grabbed = Module.testing.grabbed;
    var data = grabbed.data;
    var at = out >> 2;
    for (var i = 0, n = grabbed.width * grabbed.height; i < n; ++i) {
        HEAPU32[at + i] = ((data[4 * i + 3] << 24) | (data[4 * i] << 16) | (data[4 * i + 1] << 8) |
                           data[4 * i + 2]) >>> 0;
    }
    Module.testing.grabbed = null;
});

// The player's colour scheme as the page sees it, through the page's driver.
EM_JS(void, testing_scheme_start, (int dark), {
    var t = Module.testing;
    t.schemeSet = false;
    var done = function () {
        t.schemeSet = true;
        Forms.push(Forms.record("testing-scheme", 0, null));
    };
    if (typeof window.tsvetogadColourScheme !== "function") {
        done();
        return;
    }
    window.tsvetogadColourScheme(dark ? "dark" : "light").then(done, done);
});
EM_JS(int, testing_scheme_set, (), { return Module.testing.schemeSet ? 1 : 0; });

// Clicks the element, as a tap or a press of the mouse on it does.
EM_JS(void, testing_click_element, (int id), {
    var element = Module.testing.element(id);
    if (element) {
        element.click();
    }
});

// The close box of a window's or a box's caption, as the player presses it.
EM_JS(void, testing_close, (int id), {
    var element = Module.testing.element(id);
    var close = element ? element.querySelector(".caption .close, button.close") : null;
    if (close) {
        close.click();
    }
});

// The close boxes of every open layer, topmost first.
EM_JS(void, testing_close_all, (), {
    var boxes = [];
    for (var i = Forms.layers.length - 1; i >= 0; --i) {
        var layer = Forms.elements[Forms.layers[i]];
        var close = layer ? layer.querySelector(".caption .close, button.close") : null;
        if (close) {
            boxes.push(close);
        }
    }
    boxes.forEach(function (close) { close.click(); });
});

EM_JS(int, testing_queue_empty, (), { return Forms.queue.length ? 0 : 1; });

namespace forms::testing {
namespace {

using Clock = std::chrono::steady_clock;

std::string takeText() {
    const int size = testing_text_size();
    std::string text(std::size_t(size) + 1, '\0');
    testing_text_copy(text.data(), size + 1);
    text.resize(std::size_t(size));
    return text;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at - from));
        if (at == std::string::npos) {
            return parts;
        }
        from = at + 1;
    }
}

void install() {
    testing_install();
}

web::ElementId idOf(const Control& control) {
    install();
    return web::elementOf(control.handle());
}
web::ElementId windowOf(const Form& form) {
    install();
    return web::elementOf(form.handle());
}
web::ElementId clientOf(const Form& form) {
    windowOf(form);
    return web::elementOf(const_cast<Form&>(form).containerHandle());
}

PixelRect rectOf(web::ElementId id, web::ElementId relativeTo = 0) {
    int numbers[4] = {};
    testing_rect(id, relativeTo, numbers);
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

// The key a player's keyboard sends for a code of the contract: `code` names the physical
// key, `key` what the layout (US) makes of it.
struct DomKey {
    std::string code;
    std::string key;
};
DomKey domKey(int keyCode, int shift) {
    const bool shifted = shift & vbShiftMask;
    if (keyCode >= vbKey0 && keyCode <= vbKey0 + 9) {
        static const char symbols[] = ")!@#$%^&*(";
        const int digit = keyCode - vbKey0;
        return {"Digit" + std::to_string(digit),
                std::string(1, shifted ? symbols[digit] : char('0' + digit))};
    }
    if (keyCode >= vbKeyNumpad0 && keyCode <= vbKeyNumpad0 + 9) {
        const int digit = keyCode - vbKeyNumpad0;
        return {"Numpad" + std::to_string(digit), std::to_string(digit)};
    }
    if (keyCode >= vbKeyA && keyCode <= vbKeyA + 25) {
        const char letter = char(keyCode - vbKeyA + (shifted ? 'A' : 'a'));
        return {std::string("Key") + char(keyCode), std::string(1, letter)};
    }
    switch (keyCode) {
        case vbKeyTab:
            return {"Tab", "Tab"};
        case vbKeyReturn:
            return {"Enter", "Enter"};
        case vbKeyEscape:
            return {"Escape", "Escape"};
        case 32:
            return {"Space", " "};
        case vbKeyLeft:
            return {"ArrowLeft", "ArrowLeft"};
        case vbKeyUp:
            return {"ArrowUp", "ArrowUp"};
        case vbKeyRight:
            return {"ArrowRight", "ArrowRight"};
        case vbKeyDown:
            return {"ArrowDown", "ArrowDown"};
        case vbKeyBack:
            return {"Backspace", "Backspace"};
        case vbKeyHome:
            return {"Home", "Home"};
        case vbKeyEnd:
            return {"End", "End"};
        case vbKeyDelete:
            return {"Delete", "Delete"};
        default:
            return {"", "Unidentified"};
    }
}

int modifiersOf(int shift) {
    return ((shift & vbShiftMask) ? web::kShift : 0) | ((shift & vbCtrlMask) ? web::kCtrl : 0) |
           ((shift & vbAltMask) ? web::kAlt : 0);
}

// The Russian layout's letters (ЙЦУКЕН) by the Latin letter of their key, and the keys with
// none: typed Cyrillic comes from these keys, as under a Russian layout.
struct RussianKey {
    const char* letter;  // lower case, UTF-8
    const char* upper;
    const char* code;
    int keyCode;  // 0: a key with no code of the contract
};
constexpr RussianKey kRussianKeys[] = {
    {"й", "Й", "KeyQ", 'Q'},      {"ц", "Ц", "KeyW", 'W'},      {"у", "У", "KeyE", 'E'},
    {"к", "К", "KeyR", 'R'},      {"е", "Е", "KeyT", 'T'},      {"н", "Н", "KeyY", 'Y'},
    {"г", "Г", "KeyU", 'U'},      {"ш", "Ш", "KeyI", 'I'},      {"щ", "Щ", "KeyO", 'O'},
    {"з", "З", "KeyP", 'P'},      {"х", "Х", "BracketLeft", 0}, {"ъ", "Ъ", "BracketRight", 0},
    {"ф", "Ф", "KeyA", 'A'},      {"ы", "Ы", "KeyS", 'S'},      {"в", "В", "KeyD", 'D'},
    {"а", "А", "KeyF", 'F'},      {"п", "П", "KeyG", 'G'},      {"р", "Р", "KeyH", 'H'},
    {"о", "О", "KeyJ", 'J'},      {"л", "Л", "KeyK", 'K'},      {"д", "Д", "KeyL", 'L'},
    {"ж", "Ж", "Semicolon", 0},   {"э", "Э", "Quote", 0},       {"я", "Я", "KeyZ", 'Z'},
    {"ч", "Ч", "KeyX", 'X'},      {"с", "С", "KeyC", 'C'},      {"м", "М", "KeyV", 'V'},
    {"и", "И", "KeyB", 'B'},      {"т", "Т", "KeyN", 'N'},      {"ь", "Ь", "KeyM", 'M'},
    {"б", "Б", "Comma", 0},       {"ю", "Ю", "Period", 0},      {"ё", "Ё", "Backquote", 0},
};

void sendKey(int type, const DomKey& k, int keyCode, int shift, bool repeat) {
    testing_key(type, k.code.c_str(), k.key.c_str(), keyCode, modifiersOf(shift), repeat ? 1 : 0);
}

// Handles what the page has queued, up to the end of `until`.
void handleUntil(Clock::time_point until) {
    web::pumpEvents(0);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) {
            return;
        }
        web::pumpEvents(int(left));
    }
}

// Handles events until the page has none queued: what the input just dispatched has been
// acted on, a modal window it opened included (which returns only once closed).
void settle() {
    web::pumpEvents(0);
    while (!testing_queue_empty()) {
        web::pumpEvents(0);
    }
}

Reading readingFrom(const std::string& text) {
    const std::vector<std::string> parts = split(text, '\x1f');
    Reading reading;
    reading.name = parts.size() > 0 ? parts[0] : "";
    reading.description = parts.size() > 1 ? parts[1] : "";
    const std::string role = parts.size() > 2 ? parts[2] : "";
    if (role == "text" || role == "status" || role == "generic" || role == "log") {
        reading.role = Role::Text;
    } else if (role == "img") {
        reading.role = Role::Picture;
    } else if (role == "button") {
        reading.role = Role::Button;
    } else if (role == "radio") {
        reading.role = Role::Option;
    } else if (role == "textbox" || role == "spinbutton") {
        reading.role = Role::Edit;
    } else if (role == "group" || role == "radiogroup") {
        reading.role = Role::Group;
    } else if (role == "tab" || role == "tablist") {
        reading.role = Role::Tab;
    }
    return reading;
}

// The element's border box as the page shows it, once what changed has been painted.
Image pictureOf(web::ElementId id) {
    web::waitForPaint();
    testing_grab_start(id);
    int size[2] = {};
    int state = 0;
    while ((state = testing_grab_state(size)) == 0) {
        web::pumpEvents(50);
    }
    if (state < 0) {
        std::fprintf(stderr, "no picture of the page: %s\n", takeText().c_str());
        return Image();
    }
    Image image(size[0], size[1]);
    testing_grab_copy(image.pixels.data());
    return image;
}

void mouse(int kind, Form& form, int button, TwipPoint at, int shift) {
    testing_mouse(kind, clientOf(form), 0, web::px(at.x), web::px(at.y), button,
                  modifiersOf(shift));
}

}  // namespace

void pump(int milliseconds) {
    install();
    handleUntil(Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0)));
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    install();
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) {
            return condition();
        }
        web::pumpEvents(int(std::min<long long>(left, 50)));
    }
    return true;
}

void mouseDown(Form& form, int button, TwipPoint at, int shift) {
    mouse(0, form, button, at, shift);
    settle();
}

void mouseUp(Form& form, int button, TwipPoint at, int shift) {
    mouse(1, form, button, at, shift);
    settle();
}

void click(Form& form, TwipPoint at, int button) {
    mouse(0, form, button, at, 0);
    mouse(1, form, button, at, 0);
    settle();
}

void doubleClick(Form& form, TwipPoint at, int button) {
    for (int press = 0; press < 2; ++press) {
        mouse(0, form, button, at, 0);
        mouse(1, form, button, at, 0);
    }
    settle();
}

// The browser tells no double-click time; the driver counts presses within this as one
// double click (UIEvent.detail), as the desktop's default does.
int doubleClickInterval() {
    return 500;
}

void click(Control& control) {
    const web::ElementId id = idOf(control);
    testing_mouse(0, id, id, -1, -1, vbLeftButton, 0);
    testing_mouse(1, id, id, -1, -1, vbLeftButton, 0);
    settle();
}

void keyDown(Form& form, int keyCode, int shift, bool autoRepeat) {
    windowOf(form);
    sendKey(0, domKey(keyCode, shift), keyCode, shift, autoRepeat);
    settle();
}

void keyUp(Form& form, int keyCode, int shift) {
    windowOf(form);
    sendKey(1, domKey(keyCode, shift), keyCode, shift, false);
    settle();
}

void key(Form& form, int keyCode, int shift) {
    keyDown(form, keyCode, shift);
    keyUp(form, keyCode, shift);
}

// Each character as the key that types it: ASCII from the US layout, Russian letters from
// the Russian one; any other character as an input method gives it, by beforeinput alone.
void type(Form& form, const std::string& text) {
    windowOf(form);
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                                           : 4;
        const std::string character = text.substr(at, length);
        at += length;
        if (length == 1 && lead >= 32 && lead < 127) {
            const char c = char(lead);
            int keyCode = 0;
            std::string code;
            if (c >= 'a' && c <= 'z') {
                keyCode = c - 'a' + vbKeyA;
                code = std::string("Key") + char(keyCode);
            } else if (c >= 'A' && c <= 'Z') {
                keyCode = c;
                code = std::string("Key") + c;
            } else if (c >= '0' && c <= '9') {
                keyCode = c;
                code = std::string("Digit") + c;
            } else if (c == ' ') {
                keyCode = 32;
                code = "Space";
            } else if (c == '.') {
                code = "Period";
            } else if (c == ',') {
                code = "Comma";
            } else if (c == '-') {
                code = "Minus";
            }
            const int shift = (c >= 'A' && c <= 'Z') ? vbShiftMask : 0;
            sendKey(0, {code, character}, keyCode, shift, false);
            settle();
            sendKey(1, {code, character}, keyCode, shift, false);
            settle();
            continue;
        }
        const RussianKey* russian = nullptr;
        bool upper = false;
        for (const RussianKey& k : kRussianKeys) {
            if (character == k.letter || character == k.upper) {
                russian = &k;
                upper = character == k.upper;
            }
        }
        if (russian) {
            const int shift = upper ? vbShiftMask : 0;
            sendKey(0, {russian->code, character}, russian->keyCode, shift, false);
            settle();
            sendKey(1, {russian->code, character}, russian->keyCode, shift, false);
        } else {
            testing_insert(0, character.c_str());
        }
        settle();
    }
}

void paste(Form& form, const std::string& text) {
    windowOf(form);
    testing_insert(1, text.c_str());
    settle();
}

void choose(MenuItem& item) {
    install();
    testing_click_element(web::elementOf(item.handle()));
    settle();
}

// A window in a page has no frame to drag: the tests that drag one are not run here
// (tests/web/notinbrowser.cmake).
void resize(Form& /*form*/, int /*width*/, int /*height*/) {}

void closeBox(Form& form) {
    testing_close(windowOf(form));
    settle();
}

void closeEveryWindow() {
    install();
    testing_close_all();
    settle();
}

void useDarkDesktopTheme(bool dark) {
    install();
    testing_scheme_start(dark ? 1 : 0);
    while (!testing_scheme_set()) {
        web::pumpEvents(50);
    }
    web::waitForPaint();
}

int pixelsPerInch() {
    return web::kPixelsPerInch;
}

PixelRect placeOf(const Control& control) {
    const web::ElementId id = idOf(control);
    return rectOf(id, web::elementOf(control.container().containerHandle()));
}

PixelRect clientOnScreen(const Form& form) {
    return rectOf(clientOf(form));
}

PixelRect frameOnScreen(const Form& form) {
    return rectOf(windowOf(form));
}

PixelRect screenArea() {
    install();
    int numbers[4] = {};
    testing_screen(numbers);
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

bool liesOver(const Control& a, const Control& b) {
    return testing_after(idOf(a), idOf(b)) != 0;
}

bool shown(const Form& form) {
    return web::showing(windowOf(form));
}

WindowTraits traitsOf(const Form& form) {
    WindowTraits traits;
    traits.closeButton = true;
    traits.resizable = form.style().border == BorderStyle::Sizable;
    traits.minButton = form.style().minButton;
    traits.maxButton = form.style().maxButton;
    traits.ownTaskbarEntry = form.style().taskbarEntry;
    windowOf(form);
    return traits;
}

Image grab(Form& form) {
    return pictureOf(clientOf(form));
}

bool paintPending(Form& /*form*/) {
    return false;
}

std::string shownText(const Control& control) {
    testing_text(idOf(control));
    return takeText();
}

Font shownFont(const Control& control) {
    testing_font(idOf(control));
    const std::vector<std::string> parts = split(takeText(), '\x1f');
    Font font;
    font.face = parts[0];
    font.points = std::stod(parts[1]) * 72.0 / web::kPixelsPerInch;
    font.bold = parts[2] == "1";
    return font;
}

// The page's faces are outlines, drawn sharp at every density.
FaceAt faceAt(const Control& control, int /*dpi*/) {
    return FaceAt{shownFont(control).face, true};
}

bool shownChecked(const MenuItem& item) {
    install();
    return testing_checked(web::elementOf(item.handle())) != 0;
}

bool shownChecked(const Control& optionButton) {
    return testing_checked(idOf(optionButton)) != 0;
}

int shownTab(const Control& tabControl) {
    return testing_selected_tab(idOf(tabControl));
}

std::vector<std::string> menuBarCaptions(const Form& form) {
    testing_menu_captions(windowOf(form));
    const std::string text = takeText();
    return text.empty() ? std::vector<std::string>{} : split(text, '\x1e');
}

Reading readerSees(const Control& control) {
    testing_reading(idOf(control));
    return readingFrom(takeText());
}

Reading readerSees(const Form& form) {
    testing_reading(windowOf(form));
    return readingFrom(takeText());
}

std::vector<Reading> readerSeesParts(const Control& control) {
    testing_parts(idOf(control));
    const std::string text = takeText();
    std::vector<Reading> parts;
    if (!text.empty()) {
        for (const std::string& part : split(text, '\x1e')) {
            parts.push_back(readingFrom(part));
        }
    }
    return parts;
}

std::optional<MessageBox> openMessageBox() {
    install();
    const web::ElementId box = testing_box();
    if (!box) {
        return std::nullopt;
    }
    testing_box_texts(box);
    const std::vector<std::string> parts = split(takeText(), '\x1e');
    MessageBox seen;
    seen.title = parts[0];
    seen.text = parts[1];
    seen.warningIcon = parts[2] == "1";
    if (!parts[3].empty()) {
        seen.buttons = split(parts[3], '\x1d');
    }
    seen.reading = readingFrom(parts[4]);
    seen.frame = rectOf(box);
    if (const web::ElementId text = testing_box_text_element(box)) {
        seen.textPlace = rectOf(text, box);
    }
    return seen;
}

Image grabMessageBox() {
    install();
    const web::ElementId box = testing_box();
    return box ? pictureOf(box) : Image();
}

void dismissMessageBox() {
    install();
    if (const web::ElementId box = testing_box()) {
        testing_box_press(box);
        settle();
    }
}

Form* activeModalForm() {
    install();
    const web::ElementId top = web::topLayer();
    if (!top) {
        return nullptr;
    }
    for (Form* form : Application::instance().forms()) {
        if (form->hasNative() && web::elementOf(form->handle()) == top && form->showingNow()) {
            return form;
        }
    }
    return nullptr;
}

}  // namespace forms::testing
