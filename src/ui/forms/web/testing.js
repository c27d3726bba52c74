// The window tests' hands and eyes in the page (testing.cpp is the C++ side): DOM events
// dispatched where the browser dispatches a player's, and what the page shows read from the
// DOM, its computed style and its ARIA attributes. Linked into the tests' programs only.
//
// Events dispatched from here are the page's untrusted ones, which the browser acts on only
// by its listeners: what the browser itself would do with an event that nobody prevented (a
// press moves the focus, a typed character lands in a text field) is done here.

mergeInto(LibraryManager.library, {
  $FormsTesting__deps: ["$Forms"],
  $FormsTesting: {
    installed: false,
    text: "",
    grabbed: null,
    schemeSet: false,
  },

  // The answer of a query that gives text is kept in FormsTesting.text and fetched from there.
  testing_text_size__deps: ["$FormsTesting"],
  testing_text_size: function () { return lengthBytesUTF8(FormsTesting.text || ""); },

  testing_text_copy__deps: ["$FormsTesting"],
  testing_text_copy: function (out, size) {
    stringToUTF8(FormsTesting.text || "", out, size);
  },

  // The driver's own state and helpers, made once.
  testing_install__deps: ["$FormsTesting"],
  testing_install: function () {
    var t = FormsTesting;
    if (t.installed) {
        return;
    }
    t.installed = true;
    // The windows changed since the page last painted: every change of the DOM is one, and
    // each frame paints them.
    t.changed = new Set();
    t.takeChanges = function (records) {
        records.forEach(function (record) {
            var node = record.target.nodeType === 1 ? record.target : record.target.parentNode;
            var form = node && node.closest ? node.closest(".form") : null;
            if (form && form.formsId !== undefined) {
                t.changed.add(form.formsId);
            }
        });
    };
    t.observer = new MutationObserver(t.takeChanges);
    t.observer.observe(document.body, {subtree: true, childList: true, attributes: true,
                                       characterData: true});
    // A canvas's drawing changes no DOM: each drawing call marks its window changed.
    ["fillRect", "clearRect", "fill", "stroke", "fillText", "drawImage", "putImageData"]
        .forEach(function (name) {
            var draw = CanvasRenderingContext2D.prototype[name];
            CanvasRenderingContext2D.prototype[name] = function () {
                var form = this.canvas && this.canvas.closest ? this.canvas.closest(".form")
                                                              : null;
                if (form && form.formsId !== undefined) {
                    t.changed.add(form.formsId);
                }
                return draw.apply(this, arguments);
            };
        });
    // A frame paints what changed before it, its own resize observers' drawing included,
    // which runs after its animation callbacks: the changes are taken as painted by a task
    // that the frame's animation callback posts, which runs once the frame is done.
    var afterFrame = new MessageChannel();
    afterFrame.port1.onmessage = function () {
        t.takeChanges(t.observer.takeRecords());
        t.changed.clear();
    };
    var frame = function () {
        afterFrame.port2.postMessage(0);
        requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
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
    // Runs measure() with the element laid out as the page lays it out when shown, as a
    // toolkit keeps the places of what it does not show: a hidden window or control, and
    // what lies in one, is shown unseen for that moment and hidden again before anything
    // is painted.
    t.laidOut = function (element, measure) {
        var hidden = [];
        for (var node = element; node && node.nodeType === 1; node = node.parentNode) {
            if (node.hidden) {
                hidden.push({node: node, visibility: node.style.visibility});
            }
        }
        hidden.forEach(function (h) {
            h.node.hidden = false;
            h.node.style.visibility = "hidden";
        });
        try {
            measure();
        } finally {
            hidden.forEach(function (h) {
                h.node.hidden = true;
                h.node.style.visibility = h.visibility;
            });
        }
    };
    // The box the element shows: its own, or where it has none across (a line's span, whose
    // drawing lies in a strip as thick as the line), that of what it draws.
    t.drawnBox = function (element) {
        var box = element.getBoundingClientRect();
        if (box.width > 0 && box.height > 0) {
            return box;
        }
        var left = box.left, top = box.top, right = box.right, bottom = box.bottom;
        element.querySelectorAll(":scope > .drawn").forEach(function (drawn) {
            var d = drawn.getBoundingClientRect();
            left = Math.min(left, d.left);
            top = Math.min(top, d.top);
            right = Math.max(right, d.right);
            bottom = Math.max(bottom, d.bottom);
        });
        return {left: left, top: top, width: right - left, height: bottom - top};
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
        // browser unless the keydown was prevented; so are its deletions and caret moves.
        if (!t.isTextField(target) || (modifiers & 6)) {
            return;
        }
        if (key.length >= 1 && [...key].length === 1) {
            t.insert(target, "insertText", key);
        } else if (key === "Backspace" || key === "Delete") {
            t.remove(target, key === "Backspace");
        } else if (key === "Home" || key === "End" || key === "ArrowLeft" ||
                   key === "ArrowRight") {
            t.moveCaret(target, key, !!(modifiers & 1));
        }
    };
    // A text field's own deletion by Backspace (backward) or Delete, once nobody prevented
    // its beforeinput: the selection, or the character beside the caret.
    t.remove = function (field, backward) {
        var inputType = backward ? "deleteContentBackward" : "deleteContentForward";
        if (!field.dispatchEvent(new InputEvent("beforeinput", {bubbles: true, cancelable: true,
                                                                composed: true,
                                                                inputType: inputType}))) {
            return;
        }
        var start = field.selectionStart;
        var end = field.selectionEnd;
        if (start === end) {
            if (backward && start > 0) {
                start -= 1;
            } else if (!backward && end < field.value.length) {
                end += 1;
            } else {
                return;
            }
        }
        field.setRangeText("", start, end, "end");
        field.dispatchEvent(new InputEvent("input", {bubbles: true, composed: true,
                                                     inputType: inputType}));
    };
    // The caret of a one-line field: Home and End to its ends, the arrows by a character;
    // with Shift the selection grows from where it was anchored.
    t.moveCaret = function (field, key, extend) {
        var length = field.value.length;
        var anchor = field.selectionDirection === "backward" ? field.selectionEnd
                                                             : field.selectionStart;
        var focus = field.selectionDirection === "backward" ? field.selectionStart
                                                            : field.selectionEnd;
        var to = key === "Home" ? 0 : key === "End" ? length
                 : key === "ArrowLeft" ? Math.max(0, (extend ? focus : field.selectionStart) - 1)
                 : Math.min(length, (extend ? focus : field.selectionEnd) + 1);
        if (!extend && field.selectionStart !== field.selectionEnd &&
            (key === "ArrowLeft" || key === "ArrowRight")) {
            to = key === "ArrowLeft" ? field.selectionStart : field.selectionEnd;
        }
        if (extend) {
            field.setSelectionRange(Math.min(anchor, to), Math.max(anchor, to),
                                    to < anchor ? "backward" : "forward");
        } else {
            field.setSelectionRange(to, to);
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
            case "CANVAS":
                return "";
            default:
                return "generic";
        }
    };
    t.reading = function (node) {
        if (!node) {
            return "\x1f\x1f";
        }
        var description = node.getAttribute("aria-description");
        // A window shown tells what it has to say through the page's live region.
        if (node.formsId !== undefined && node.classList.contains("form") && Forms.news) {
            var said = Forms.news.querySelectorAll('[data-from="' + node.formsId + '"]');
            var last = said.length ? said[said.length - 1] : null;
            if (last && last.formsTold > (node.formsNewsBefore || 0)) {
                description = last.textContent;
            }
        }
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
  },

  testing_key__deps: ["$FormsTesting"],
  testing_key: function (type, code, key, keyCode, modifiers, repeat) {
    FormsTesting.key(type ? "keyup" : "keydown", UTF8ToString(code), UTF8ToString(key), keyCode,
                       modifiers, repeat);
  },

  testing_insert__deps: ["$FormsTesting"],
  testing_insert: function (paste, text) {
    var target = FormsTesting.keyTarget();
    FormsTesting.insert(target, paste ? "insertFromPaste" : "insertText", UTF8ToString(text));
  },

  // A press (kind 0), a release (1), at (x, y) pixels of the element `in` (its border box), or
  // of the middle of `in` when x is negative; `on`: the element the press goes to when
  // nothing of it lies at that place (a control hidden under another).
  testing_mouse__deps: ["$FormsTesting"],
  testing_mouse: function (kind, within, on, x, y, button, modifiers) {
    var t = FormsTesting;
    var area = t.element(within);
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
  },

  testing_rect__deps: ["$FormsTesting"],
  testing_rect: function (id, relativeTo, out) {
    var t = FormsTesting;
    var element = t.element(id);
    var base = relativeTo ? t.element(relativeTo) : null;
    var r = {left: 0, top: 0, width: 0, height: 0};
    var left = 0;
    var top = 0;
    if (element) {
        t.laidOut(element, function () {
            r = t.drawnBox(element);
            left = r.left;
            top = r.top;
            if (base) {
                var b = base.getBoundingClientRect();
                left -= b.left + base.clientLeft;
                top -= b.top + base.clientTop;
            }
        });
    }
    // The whole pixels it covers: a box the page lays out at a fraction (a label as wide as
    // its text) covers the pixel it reaches into.
    var from = function (x) { return Math.floor(x + 0.01); };
    var to = function (x) { return Math.ceil(x - 0.01); };
    HEAP32[out >> 2] = from(left);
    HEAP32[(out >> 2) + 1] = from(top);
    HEAP32[(out >> 2) + 2] = to(left + r.width) - from(left);
    HEAP32[(out >> 2) + 3] = to(top + r.height) - from(top);
  },

  testing_screen__deps: ["$FormsTesting"],
  testing_screen: function (out) {
    HEAP32[out >> 2] = 0;
    HEAP32[(out >> 2) + 1] = 0;
    HEAP32[(out >> 2) + 2] = document.documentElement.clientWidth;
    HEAP32[(out >> 2) + 3] = document.documentElement.clientHeight;
  },

  // Whether a lies after b in the page: over it, when they lie in one container.
  testing_after__deps: ["$FormsTesting"],
  testing_after: function (a, b) {
    var t = FormsTesting;
    var x = t.element(a);
    var y = t.element(b);
    return x && y && (x.compareDocumentPosition(y) & Node.DOCUMENT_POSITION_PRECEDING) ? 1 : 0;
  },

  testing_text__deps: ["$FormsTesting"],
  testing_text: function (id) {
    FormsTesting.text = FormsTesting.textOf(FormsTesting.element(id));
  },

  testing_font__deps: ["$FormsTesting"],
  testing_font: function (id) {
    var element = FormsTesting.element(id);
    if (!element) {
        FormsTesting.text = "\x1f0\x1f0";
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
    FormsTesting.text = (loaded ? family : "") + "\x1f" + parseFloat(style.fontSize) + "\x1f" +
                         (weight >= 600 ? 1 : 0);
  },

  testing_reading__deps: ["$FormsTesting"],
  testing_reading: function (id) {
    FormsTesting.text = FormsTesting.reading(FormsTesting.element(id));
  },

  // The parts of a compound control a reader finds: its buttons (the arrows of a spin
  // control) and its tabs, depth first.
  testing_parts__deps: ["$FormsTesting"],
  testing_parts: function (id) {
    var t = FormsTesting;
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
    FormsTesting.text = parts.join("\x1e");
  },

  testing_checked__deps: ["$FormsTesting"],
  testing_checked: function (id) {
    var element = FormsTesting.element(id);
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
  },

  testing_selected_tab__deps: ["$FormsTesting"],
  testing_selected_tab: function (id) {
    var element = FormsTesting.element(id);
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
  },

  // The captions of the window's menu bar, each with its "&" before the access key.
  testing_menu_captions__deps: ["$FormsTesting"],
  testing_menu_captions: function (form) {
    var element = FormsTesting.element(form);
    var captions = [];
    var bar = element ? element.querySelector("[role=menubar]") : null;
    if (bar) {
        bar.querySelectorAll(":scope > * > [role=menuitem]").forEach(function (title) {
            var text = "";
            title.childNodes.forEach(function (node) {
                text += node.nodeName === "U" ? "&" + node.textContent
                                              : node.textContent.replace(/&/g, "&&");
            });
            captions.push(text);
        });
    }
    FormsTesting.text = captions.join("\x1e");
  },

  // The message box that is open: the topmost layer that is no window of the program.
  testing_box__deps: ["$FormsTesting"],
  testing_box: function () {
    for (var i = Forms.layers.length - 1; i >= 0; --i) {
        var layer = Forms.elements[Forms.layers[i]];
        if (layer && !layer.hidden && layer.matches("[role=alertdialog], .msgbox")) {
            return layer.formsId;
        }
    }
    return 0;
  },

  testing_box_texts__deps: ["$FormsTesting"],
  testing_box_texts: function (box) {
    var element = FormsTesting.element(box);
    var part = function (selector) {
        var node = element.querySelector(selector);
        return node ? node.textContent : "";
    };
    var buttons = [];
    element.querySelectorAll(".buttons button").forEach(function (b) {
        buttons.push(b.textContent);
    });
    var warning = element.querySelector(".icon.warning") ? "1" : "0";
    FormsTesting.text = [part(".caption .title"), part(".prompt"), warning,
                          buttons.join("\x1d"), FormsTesting.reading(element)].join("\x1e");
  },

  testing_box_text_element__deps: ["$FormsTesting"],
  testing_box_text_element: function (box) {
    var element = FormsTesting.element(box);
    var text = element ? element.querySelector(".prompt") : null;
    return text && text.formsId !== undefined ? text.formsId : 0;
  },

  testing_box_press__deps: ["$FormsTesting"],
  testing_box_press: function (box) {
    var element = FormsTesting.element(box);
    var button = element ? element.querySelector(".buttons button") : null;
    if (button) {
        button.click();
    }
  },

  // Asks the page's driver for a picture of the element's border box; FormsTesting.grabbed
  // holds it once it has come, or an error.
  testing_grab_start__deps: ["$FormsTesting"],
  testing_grab_start: function (id) {
    var t = FormsTesting;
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
    // A window that is not shown is shown for its picture alone, over everything, as a
    // toolkit paints a hidden window for a grab; what is left to paint is painted first.
    var unshown = element.closest(".form");
    if (unshown && !unshown.hidden) {
        unshown = null;
    }
    if (unshown) {
        unshown.hidden = false;
        unshown.style.zIndex = "2147483647";
    }
    var restore = function () {
        if (unshown) {
            unshown.hidden = true;
            unshown.style.zIndex = "";
        }
    };
    var capture = function () {
        var r = element.getBoundingClientRect();
        var width = Math.round(r.width);
        var height = Math.round(r.height);
        if (width <= 0 || height <= 0) {
            restore();
            done({width: 0, height: 0, data: new Uint8ClampedArray(0)});
            return;
        }
        window.tsvetogadScreenshot(r.left, r.top, width, height)
            .then(function (png) {
                restore();
                return fetch("data:image/png;base64," + png);
            })
            .then(function (response) { return response.blob(); })
            .then(function (blob) {
                return createImageBitmap(blob, {colorSpaceConversion: "none",
                                                premultiplyAlpha: "none"});
            })
            .then(function (bitmap) {
                var canvas = new OffscreenCanvas(width, height);
                var context = canvas.getContext("2d");
                context.drawImage(bitmap, 0, 0);
                done({width: width, height: height,
                      data: context.getImageData(0, 0, width, height).data});
            })
            .catch(function (error) {
                restore();
                done({error: String(error)});
            });
    };
    requestAnimationFrame(function () { setTimeout(capture, 0); });
  },

  testing_grab_state__deps: ["$FormsTesting"],
  testing_grab_state: function (size) {
    var grabbed = FormsTesting.grabbed;
    if (!grabbed) {
        return 0;
    }
    if (grabbed.error) {
        FormsTesting.text = grabbed.error;
        return -1;
    }
    HEAP32[size >> 2] = grabbed.width;
    HEAP32[(size >> 2) + 1] = grabbed.height;
    return 1;
  },

  // 0xAARRGGBB, from the picture's RGBA bytes.
  testing_grab_copy__deps: ["$FormsTesting"],
  testing_grab_copy: function (out) {
    var grabbed = FormsTesting.grabbed;
    var data = grabbed.data;
    var at = out >> 2;
    for (var i = 0, n = grabbed.width * grabbed.height; i < n; ++i) {
        HEAPU32[at + i] = ((data[4 * i + 3] << 24) | (data[4 * i] << 16) | (data[4 * i + 1] << 8) |
                           data[4 * i + 2]) >>> 0;
    }
    FormsTesting.grabbed = null;
  },

  // The player's colour scheme as the page sees it, through the page's driver.
  testing_scheme_start__deps: ["$FormsTesting"],
  testing_scheme_start: function (dark) {
    var t = FormsTesting;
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
  },

  testing_scheme_set__deps: ["$FormsTesting"],
  testing_scheme_set: function () { return FormsTesting.schemeSet ? 1 : 0; },

  // Clicks the element, as a tap or a press of the mouse on it does.
  testing_click_element__deps: ["$FormsTesting"],
  testing_click_element: function (id) {
    var element = FormsTesting.element(id);
    if (element) {
        element.click();
    }
  },

  // The close box of a window's or a box's caption, as the player presses it.
  testing_close__deps: ["$FormsTesting"],
  testing_close: function (id) {
    var element = FormsTesting.element(id);
    var close = element ? element.querySelector(".caption .close, button.close") : null;
    if (close) {
        close.click();
    }
  },

  // The close boxes of every open layer, topmost first.
  testing_close_all__deps: ["$FormsTesting"],
  testing_close_all: function () {
    var boxes = [];
    for (var i = Forms.layers.length - 1; i >= 0; --i) {
        var layer = Forms.elements[Forms.layers[i]];
        var close = layer ? layer.querySelector(".caption .close, button.close") : null;
        if (close) {
            boxes.push(close);
        }
    }
    boxes.forEach(function (close) { close.click(); });
  },

  // Whether the window has changed since the page last painted it.
  testing_changed__deps: ["$FormsTesting"],
  testing_changed: function (id) {
    var t = FormsTesting;
    t.takeChanges(t.observer.takeRecords());
    return t.changed.has(id) ? 1 : 0;
  },

  // The window has been painted as it stands.
  testing_painted__deps: ["$FormsTesting"],
  testing_painted: function (id) {
    var t = FormsTesting;
    t.takeChanges(t.observer.takeRecords());
    t.changed.delete(id);
  },

  testing_is_modal__deps: ["$FormsTesting"],
  testing_is_modal: function (id) {
    var element = FormsTesting.element(id);
    return element && element.hasAttribute("data-modal") ? 1 : 0;
  },

  testing_queue_empty__deps: ["$FormsTesting"],
  testing_queue_empty: function () { return Forms.queue.length ? 0 : 1; },
});
