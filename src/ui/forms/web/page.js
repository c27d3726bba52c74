// The page side of the browser back end of the forms runtime: the elements the C++ made,
// known by integer ids; the queue of the page's events; and the one wait of the program.
//
// Event listeners never call into the C++. They push plain records onto the queue and call
// preventDefault() by fixed rules; the C++ pulls the records (page.cpp) from its one wait,
// forms_wait_for_event, the only function here that suspends the program (ASYNCIFY).
//
// Quirks:
// - Chromium clamps a timeout set from inside a timeout's own task to 4 ms once five have
//   nested, and a program that waits in a loop always sets its next one from there: the
//   wait therefore resumes the program from a message of its own channel, whose task is no
//   timeout's, so that each timeout is set afresh.
// - A page in a background tab gets its timeouts late (once a second) and no animation
//   frames at all: the wait for a painted frame also ends after a short timeout.

mergeInto(LibraryManager.library, {
  $Forms__postset: "Forms.init();",
  $Forms__deps: ["malloc"],
  $Forms: {
    elements: [null],
    queue: [],
    wake: null,
    keptWake: null,
    timer: 0,
    layers: [],
    channel: null,
    resumes: [],

    init: function () {
      if (typeof document === "undefined") {
        return;
      }
      Forms.channel = new MessageChannel();
      Forms.channel.port1.onmessage = function () {
        var resume = Forms.resumes.shift();
        if (resume) {
          resume();
        }
      };
      // The page's one live region, outside every window, so that what the program tells a
      // reader is said also when a window that comes at once makes the one it came from inert.
      Forms.news = document.createElement("div");
      Forms.news.className = "reader-only";
      Forms.news.setAttribute("role", "status");
      Forms.news.setAttribute("aria-atomic", "false");
      Forms.news.setAttribute("data-news", "");
      document.body.appendChild(Forms.news);
      document.addEventListener("keydown", Forms.onKeyDown, true);
      document.addEventListener("keyup", Forms.onKeyUp, true);
      document.addEventListener("beforeinput", Forms.onBeforeInput, true);
      document.addEventListener("mousedown", Forms.onPageMouseDown, true);
      // The right button is the game's (a black guess); the browser's own menu is left to
      // the text fields, where it copies and pastes.
      document.addEventListener("contextmenu", function (e) {
        if (e.target.closest && e.target.closest(".form") && !Forms.isTextField(e.target)) {
          e.preventDefault();
        }
      }, true);
      window.addEventListener("resize", function () {
        document.querySelectorAll("[data-centred]").forEach(Forms.centre);
      });
      Forms.touchInit();
    },

    // The C++ runs again soon, from a task of its own.
    resumeSoon: function (resume) {
      Forms.resumes.push(resume);
      Forms.channel.port2.postMessage(0);
    },

    // A text for the C++ as UTF-8 in memory of its own, which the C++ frees.
    newString: function (text) {
      var size = lengthBytesUTF8(text) + 1;
      var memory = _malloc(size);
      stringToUTF8(text, memory, size);
      return memory;
    },

    push: function (record) {
      Forms.queue.push(record);
      if (Forms.wake) {
        var wake = Forms.wake;
        Forms.wake = null;
        wake(true);
      }
    },

    idOf: function (node) {
      while (node && node.formsId === undefined) {
        node = node.parentNode;
      }
      return node ? node.formsId : 0;
    },

    modifiers: function (e) {
      return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.metaKey ? 8 : 0);
    },

    record: function (type, element, e) {
      return {
        type: type,
        element: element,
        layer: 0,
        x: 0,
        y: 0,
        button: e && e.button !== undefined ? e.button : 0,
        modifiers: e ? Forms.modifiers(e) : 0,
        detail: e && e.detail !== undefined ? e.detail | 0 : 0,
        code: (e && e.code) || "",
        key: (e && e.key) || "",
        text: "",
      };
    },

    // The layer (a window or a box) that a key goes to: the one holding the focus, unless a
    // modal one lies over it; else the topmost.
    layerFor: function (node) {
      var layer = node && node.closest ? node.closest("[data-layer]") : null;
      if (layer && !layer.closest("[inert]") && !layer.hidden) {
        return layer.formsId;
      }
      for (var i = Forms.layers.length - 1; i >= 0; --i) {
        var top = Forms.elements[Forms.layers[i]];
        if (top && !top.inert && !top.hidden) {
          return top.formsId;
        }
      }
      return 0;
    },

    isTextField: function (node) {
      return (
        node &&
        ((node.tagName === "INPUT" && node.type !== "button") || node.tagName === "TEXTAREA")
      );
    },

    // The keys that move a text field's caret or delete in it, which the program does in
    // its turn among the characters typed before them (textbox.cpp).
    editingKeys: ["Backspace", "Delete", "Home", "End", "ArrowLeft", "ArrowRight"],

    // Which keys the browser keeps: shortcuts with Ctrl or the Command key (the clipboard,
    // the browser's own), and keys that an input method is composing. Every other key is the
    // program's alone: Tab, Enter, Escape, the arrows, F-keys, Alt with a letter, Space, and
    // in a text field a character typed, or a key that moves the caret or deletes, with any
    // modifiers: the program does what it does once the window has not used the key, in the
    // order of the keys, even where a character before it is still queued.
    browserKeeps: function (e) {
      var key = e.key;
      if (e.isComposing || key === "Process" || key === "Unidentified" || key === "Dead") {
        return true;
      }
      if (Forms.isTextField(e.target) && Forms.editingKeys.indexOf(key) >= 0) {
        return false;
      }
      if ((e.ctrlKey || e.metaKey) && !e.altKey) {
        return true;
      }
      if (
        key === "Shift" || key === "Control" || key === "Alt" || key === "Meta" ||
        key === "CapsLock" || key === "NumLock" || key === "AltGraph"
      ) {
        return true;
      }
      return false;
    },

    onKeyDown: function (e) {
      var target = document.activeElement || e.target;
      var layer = Forms.layerFor(target);
      // Before the first window and after the last, the keys are the page's; so are those
      // that an input method composes with, whose text comes by the field's input event.
      if (!layer || e.isComposing || e.key === "Process") {
        return;
      }
      if (!Forms.browserKeeps(e)) {
        e.preventDefault();
      }
      var record = Forms.record("keydown", Forms.idOf(target), e);
      record.detail = e.repeat ? 1 : 0;
      record.layer = layer;
      Forms.push(record);
    },

    // Space and Enter act on a button at their release too.
    onKeyUp: function (e) {
      if (e.key === " " || e.key === "Enter") {
        e.preventDefault();
      }
    },

    // What reaches a text field other than by typed keys (pasting, an input method, an
    // on-screen keyboard) is inserted by the program, as a typed character is.
    onBeforeInput: function (e) {
      var type = e.inputType || "";
      if (type.indexOf("insert") !== 0 || !Forms.isTextField(e.target)) {
        return;
      }
      var text = e.data;
      if ((text === null || text === undefined) && e.dataTransfer) {
        text = e.dataTransfer.getData("text/plain");
      }
      if (type === "insertCompositionText") {
        return;
      }
      e.preventDefault();
      // An empty text too takes the place of what is selected, as the browser's own paste.
      var selected = e.target.selectionStart !== e.target.selectionEnd;
      if (text || (text === "" && selected)) {
        var record = Forms.record("insert", Forms.idOf(e.target), null);
        record.text = text;
        record.layer = Forms.layerFor(e.target);
        Forms.push(record);
      }
    },

    // While a menu is open, a press outside every open menu closes it, and does nothing else.
    onPageMouseDown: function (e) {
      // A press on what takes no focus leaves the focus where it is, as on the desktop: on
      // a label, a caption bar or a window's bare surface.
      // A press on an inert window, which the browser gives to the page itself, leaves it
      // on the box over it.
      var focusable = e.target.closest &&
                      e.target.closest("a[href], button, input, textarea, select, [tabindex]:not([tabindex='-1'])");
      if (!focusable || focusable.closest("[inert]")) {
        e.preventDefault();
      }
      var open = document.querySelector("[role=menubar][data-open]");
      if (!open || open.contains(e.target)) {
        return;
      }
      e.preventDefault();
      e.stopPropagation();
      Forms.push(Forms.record("outside", open.formsId, e));
    },

    // Tells a reader the text through the live region: a new node each time, which a reader
    // says alone, so that the same words told twice are said twice and two told at once are
    // both said (the last guess of a series and the champions window that it opens). The
    // last few stay, for a reader that reads the page again.
    newsTold: 0,
    announce: function (text, from) {
      if (!Forms.news) {
        return;
      }
      var told = document.createElement("div");
      told.textContent = text;
      told.formsTold = ++Forms.newsTold;
      if (from) {
        told.setAttribute("data-from", String(from));
      }
      Forms.news.appendChild(told);
      while (Forms.news.childNodes.length > 4) {
        Forms.news.firstChild.remove();
      }
    },

    centre: function (element) {
      var fixed = getComputedStyle(element).position === "fixed";
      var parentWidth = fixed ? window.innerWidth : document.documentElement.clientWidth;
      var parentHeight = fixed ? window.innerHeight : document.documentElement.clientHeight;
      var zoom = Forms.zoomOf(element);
      var width = element.offsetWidth * zoom;
      var height = element.offsetHeight * zoom;
      element.style.left = Math.max(0, Math.round((parentWidth - width) / 2)) + "px";
      element.style.top = Math.max(0, Math.round((parentHeight - height) / 2)) + "px";
    },

    // Every layer under the topmost modal one takes no input.
    updateInert: function () {
      var modalSeen = false;
      for (var i = Forms.layers.length - 1; i >= 0; --i) {
        var layer = Forms.elements[Forms.layers[i]];
        if (!layer) {
          continue;
        }
        layer.inert = modalSeen;
        if (modalSeen) {
          layer.setAttribute("inert", "");
        } else {
          layer.removeAttribute("inert");
        }
        if (layer.dataset.modal !== undefined) {
          modalSeen = true;
        }
      }
    },

    canvasContext: function (id) {
      var canvas = Forms.elements[id];
      return canvas ? canvas.getContext("2d") : null;
    },

    colour: function (rgb) {
      return "#" + (rgb & 0xffffff).toString(16).padStart(6, "0");
    },

    // ---- A small screen and a touch screen (a phone) ----
    //
    // A screen narrower or lower than a window shown: every window is shown smaller, all by
    // the one factor that fits the largest in the page (Forms.zoom, at most 1), as a scale of
    // its layer about its top-left corner; the layout within keeps its pixels, so every text
    // is laid out as at full size. What the page reports in its own pixels (a press's place,
    // a rendered size) is told back in the windows' pixels. The canvases are drawn for the
    // device's pixels that they cover at that size.
    // On a touch screen a tap is one press, as the mouse press that the browser makes of it;
    // two taps in a row are two presses, not a double click. A touch held long (a long
    // press, which a phone gives as its context menu) presses nothing: its end is prevented,
    // so that the browser makes no mouse press or click of it.
    // While the on-screen keyboard covers a part of the page (the visual viewport is lower
    // than the page), the window whose text box has the focus is lifted above it.
    zoom: 1,
    longPressMs: 500,
    pointerKind: "",
    touch: null,

    zoomOf: function (node) {
      return node && node.closest && node.closest(".form") ? Forms.zoom : 1;
    },

    // The factor that fits every shown window in the page.
    fitZoom: function () {
      var width = document.documentElement.clientWidth || window.innerWidth;
      var height = document.documentElement.clientHeight || window.innerHeight;
      var zoom = 1;
      document.querySelectorAll(".form[data-layer]").forEach(function (layer) {
        if (layer.hidden || !layer.offsetWidth || !layer.offsetHeight) {
          return;
        }
        zoom = Math.min(zoom, width / layer.offsetWidth, height / layer.offsetHeight);
      });
      return zoom;
    },

    placeLayer: function (layer) {
      var lift = layer.formsLift || 0;
      var parts = [];
      if (lift) {
        parts.push("translateY(" + -lift + "px)");
      }
      if (Forms.zoom < 1) {
        parts.push("scale(" + Forms.zoom + ")");
      }
      layer.style.transformOrigin = parts.length ? "0 0" : "";
      layer.style.transform = parts.join(" ");
    },

    fit: function () {
      var zoom = Forms.fitZoom();
      var changed = zoom !== Forms.zoom;
      Forms.zoom = zoom;
      document.documentElement.classList.toggle("fitted", zoom < 1);
      document.querySelectorAll(".form[data-layer]").forEach(Forms.placeLayer);
      document.querySelectorAll("[data-centred]").forEach(Forms.centre);
      if (changed && Module.formsCanvases) {
        Module.formsCanvases.paintAll();
      }
      Forms.keepFocusedInView();
    },

    // The window of the focused text box lifted so that the box lies inside the visual
    // viewport, or put back where it belongs once it does anyway.
    keepFocusedInView: function () {
      var focused = document.activeElement;
      var layer = Forms.isTextField(focused) ? focused.closest(".form[data-layer]") : null;
      document.querySelectorAll(".form[data-layer]").forEach(function (other) {
        if (other !== layer && other.formsLift) {
          other.formsLift = 0;
          Forms.placeLayer(other);
        }
      });
      var view = window.visualViewport;
      if (!layer || !view) {
        return;
      }
      var before = layer.formsLift || 0;
      var box = focused.getBoundingClientRect();
      var visibleBottom = view.offsetTop + view.height;
      var lift = Math.max(0, Math.ceil(box.bottom + before + 4 - visibleBottom));
      // Never above the page's top edge.
      lift = Math.min(lift, Math.max(0, Math.floor(box.top + before - view.offsetTop - 4)));
      if (lift !== before) {
        layer.formsLift = lift;
        Forms.placeLayer(layer);
      }
    },

    touchInit: function () {
      var fitSoon = function () {
        Forms.fit();
      };
      window.addEventListener("resize", fitSoon);
      window.addEventListener("orientationchange", fitSoon);
      if (window.visualViewport) {
        window.visualViewport.addEventListener("resize", Forms.keepFocusedInView);
      }
      document.addEventListener("focusin", Forms.keepFocusedInView);
      document.addEventListener("focusout", function () {
        setTimeout(Forms.keepFocusedInView, 0);
      });
      // A window that changes its size (a box made to fit its text) is fitted again.
      Forms.layerSizes = new ResizeObserver(fitSoon);
      document.addEventListener("pointerdown", function (e) {
        Forms.pointerKind = e.pointerType || "";
      }, true);
      document.addEventListener("touchstart", function (e) {
        if (Forms.touch) {
          clearTimeout(Forms.touch.timer);
        }
        var onGame = e.target.closest && e.target.closest(".form") && !Forms.isTextField(e.target);
        if (!onGame || e.touches.length !== 1) {
          Forms.touch = null;
          return;
        }
        var touch = { long: false, timer: 0 };
        touch.timer = setTimeout(function () {
          touch.long = true;
          document.documentElement.setAttribute("data-long-press", "");
        }, Forms.longPressMs);
        Forms.touch = touch;
      }, { capture: true, passive: true });
      document.addEventListener("contextmenu", function () {
        if (Forms.touch) {
          Forms.touch.long = true;
          document.documentElement.setAttribute("data-long-press", "");
        }
      }, true);
      var touchEnd = function (e) {
        var touch = Forms.touch;
        Forms.touch = null;
        if (!touch) {
          return;
        }
        clearTimeout(touch.timer);
        document.documentElement.removeAttribute("data-long-press");
        if (touch.long && e.cancelable) {
          e.preventDefault();
        }
      };
      document.addEventListener("touchend", touchEnd, { capture: true, passive: false });
      document.addEventListener("touchcancel", touchEnd, { capture: true, passive: false });
    },

    // A press or click that a tap made is a single one, whatever its count.
    touchRecord: function (record, e) {
      if (Forms.pointerKind === "touch" && e && e.detail !== undefined &&
          (e.type === "mousedown" || e.type === "mouseup" || e.type === "click")) {
        record.detail = 1;
      }
    },
  },

  forms_make_element__deps: ["$Forms"],
  forms_make_element: function (parent, tag, name) {
    var element = document.createElement(UTF8ToString(tag));
    var id = Forms.elements.length;
    Forms.elements.push(element);
    element.formsId = id;
    if (name) {
      var named = UTF8ToString(name);
      if (named) {
        element.setAttribute("data-name", named);
      }
    }
    var into = parent ? Forms.elements[parent] : document.body;
    if (into) {
      into.appendChild(element);
    }
    return id;
  },

  forms_remove_element__deps: ["$Forms"],
  forms_remove_element: function (id) {
    var element = Forms.elements[id];
    if (!element) {
      return;
    }
    var at = Forms.layers.indexOf(id);
    if (at >= 0) {
      Forms.layers.splice(at, 1);
      Forms.updateInert();
    }
    element.remove();
    Forms.elements[id] = null;
    if (at >= 0) {
      Forms.fit();
    }
  },

  forms_place__deps: ["$Forms"],
  forms_place: function (id, left, top, width, height) {
    var element = Forms.elements[id];
    if (!element) {
      return;
    }
    element.style.left = left + "px";
    element.style.top = top + "px";
    if (width >= 0) {
      element.style.width = width + "px";
    }
    if (height >= 0) {
      element.style.height = height + "px";
    }
  },

  forms_set_text__deps: ["$Forms"],
  forms_set_text: function (id, text) {
    var element = Forms.elements[id];
    if (element) {
      element.textContent = UTF8ToString(text);
    }
  },

  // A caption whose "&" marks its access key, which is shown underlined; "&&" is a plain "&".
  forms_set_caption__deps: ["$Forms"],
  forms_set_caption: function (id, text) {
    var element = Forms.elements[id];
    if (!element) {
      return;
    }
    var caption = UTF8ToString(text);
    element.textContent = "";
    var plain = "";
    var keyShown = false;
    for (var i = 0; i < caption.length; ++i) {
      var c = caption[i];
      if (c === "&" && i + 1 < caption.length) {
        var next = caption[i + 1];
        ++i;
        if (next === "&" || keyShown) {
          plain += next;
          continue;
        }
        if (plain) {
          element.appendChild(document.createTextNode(plain));
          plain = "";
        }
        var u = document.createElement("u");
        u.textContent = next;
        element.appendChild(u);
        keyShown = true;
        continue;
      }
      plain += c;
    }
    if (plain) {
      element.appendChild(document.createTextNode(plain));
    }
  },

  forms_set_style__deps: ["$Forms"],
  forms_set_style: function (id, property, value) {
    var element = Forms.elements[id];
    if (!element) {
      return;
    }
    var v = value ? UTF8ToString(value) : "";
    if (v) {
      element.style.setProperty(UTF8ToString(property), v);
    } else {
      element.style.removeProperty(UTF8ToString(property));
    }
  },

  forms_set_attribute__deps: ["$Forms"],
  forms_set_attribute: function (id, name, value) {
    var element = Forms.elements[id];
    if (!element) {
      return;
    }
    if (value) {
      element.setAttribute(UTF8ToString(name), UTF8ToString(value));
    } else {
      element.removeAttribute(UTF8ToString(name));
    }
  },

  forms_set_class__deps: ["$Forms"],
  forms_set_class: function (id, name, on) {
    var element = Forms.elements[id];
    if (element) {
      element.classList.toggle(UTF8ToString(name), !!on);
    }
  },

  forms_set_property__deps: ["$Forms"],
  forms_set_property: function (id, name, value) {
    var element = Forms.elements[id];
    if (element) {
      element[UTF8ToString(name)] = UTF8ToString(value);
    }
  },

  forms_get_property__deps: ["$Forms", "malloc"],
  forms_get_property: function (id, name) {
    var element = Forms.elements[id];
    var value = element ? element[UTF8ToString(name)] : "";
    return Forms.newString(value === undefined || value === null ? "" : String(value));
  },

  // The decimal separator of the browser's language, as Intl formats a number there.
  forms_decimal_separator__deps: ["$Forms"],
  forms_decimal_separator: function () {
    var separator = ".";
    try {
      var parts = new Intl.NumberFormat().formatToParts(1.5);
      for (var i = 0; i < parts.length; ++i) {
        if (parts[i].type === "decimal") {
          separator = parts[i].value;
        }
      }
    } catch (e) {
      separator = ".";
    }
    return Forms.newString(separator);
  },

  // The program has ended: the page says so, if its shell has the words for it, to a reader
  // too, and its button to play again takes the focus, which the last window took with it.
  forms_page_ended__deps: ["$Forms"],
  forms_page_ended: function () {
    var note = document.getElementById("ended");
    if (!note) {
      return;
    }
    note.hidden = false;
    Forms.announce(note.textContent.trim());
    var again = note.querySelector("button");
    if (again) {
      again.focus({preventScroll: true});
    }
  },

  forms_announce__deps: ["$Forms"],
  forms_announce: function (text, from) {
    Forms.announce(UTF8ToString(text), from);
  },

  // Puts text in place of a text field's selection, the caret after it, as typing does.
  forms_insert_text__deps: ["$Forms"],
  forms_insert_text: function (id, text) {
    var field = Forms.elements[id];
    if (field && field.setRangeText) {
      var start = field.selectionStart === null ? field.value.length : field.selectionStart;
      var end = field.selectionEnd === null ? start : field.selectionEnd;
      field.setRangeText(UTF8ToString(text), start, end, "end");
    }
  },

  forms_set_title: function (text) {
    document.title = UTF8ToString(text);
  },

  forms_focus__deps: ["$Forms"],
  forms_focus: function (id) {
    var element = Forms.elements[id];
    if (element) {
      element.focus({preventScroll: true});
    }
  },

  // Whether the focus lies on the element or inside it.
  forms_has_focus__deps: ["$Forms"],
  forms_has_focus: function (id) {
    var element = Forms.elements[id];
    return element && document.activeElement && element.contains(document.activeElement) ? 1 : 0;
  },

  forms_focused__deps: ["$Forms"],
  forms_focused: function () {
    return Forms.idOf(document.activeElement);
  },

  // Whether the element is rendered: neither it nor anything it lies in is hidden.
  forms_showing__deps: ["$Forms"],
  forms_showing: function (id) {
    var element = Forms.elements[id];
    if (!element || !element.isConnected) {
      return 0;
    }
    for (var node = element; node && node.nodeType === 1; node = node.parentNode) {
      if (node.hidden || node.style.display === "none" || node.style.visibility === "hidden") {
        return 0;
      }
    }
    return 1;
  },

  forms_centre__deps: ["$Forms"],
  forms_centre: function (id) {
    var element = Forms.elements[id];
    if (element) {
      element.setAttribute("data-centred", "");
      Forms.centre(element);
    }
  },

  forms_size__deps: ["$Forms"],
  forms_size: function (id, out) {
    var element = Forms.elements[id];
    var rect = element ? element.getBoundingClientRect() : {width: 0, height: 0};
    // Told in the windows' own pixels, a scaled window's rounding left out.
    var zoom = Forms.zoomOf(element);
    var slack = zoom === 1 ? 0 : 0.01;
    HEAP32[out >> 2] = Math.ceil(rect.width / zoom - slack);
    HEAP32[(out >> 2) + 1] = Math.ceil(rect.height / zoom - slack);
  },

  // Listening: the element's events of that type become records. Flags: 1 prevents the
  // browser's own action, 2 keeps the event from the elements around, 4 takes only the
  // events of the element's own surface, or of a part of it that lets presses through
  // (data-through), not those of a control lying on it.
  forms_listen__deps: ["$Forms"],
  forms_listen: function (id, type, flags) {
    var element = Forms.elements[id];
    if (!element) {
      return;
    }
    var name = UTF8ToString(type);
    element.addEventListener(name, function (e) {
      if (flags & 4) {
        for (var node = e.target; node && node !== element; node = node.parentNode) {
          if (node.formsId !== undefined && node.dataset.through === undefined) {
            return;
          }
        }
      }
      if (flags & 1) {
        e.preventDefault();
      }
      if (flags & 2) {
        e.stopPropagation();
      }
      var record = Forms.record(name, id, e);
      Forms.touchRecord(record, e);
      if (e.clientX !== undefined) {
        var rect = element.getBoundingClientRect();
        var zoom = Forms.zoomOf(element);
        record.x = Math.floor((e.clientX - rect.left) / zoom - element.clientLeft);
        record.y = Math.floor((e.clientY - rect.top) / zoom - element.clientTop);
      }
      if (element.value !== undefined && typeof element.value === "string") {
        record.text = element.value;
      }
      record.layer = Forms.layerFor(element);
      Forms.push(record);
    });
  },

  // The layers: windows and boxes, the last shown on top; a modal one makes every layer
  // below it inert, and gives the focus back to where it was when it goes.
  forms_show_layer__deps: ["$Forms"],
  forms_show_layer: function (id, modal) {
    var element = Forms.elements[id];
    if (!element) {
      return;
    }
    var at = Forms.layers.indexOf(id);
    if (at < 0) {
      element.formsFocusBefore = document.activeElement;
      // What the window told before this showing is no news of it any more.
      element.formsNewsBefore = Forms.newsTold;
      Forms.layers.push(id);
    }
    element.setAttribute("data-layer", "");
    if (modal) {
      element.setAttribute("data-modal", "");
    } else {
      element.removeAttribute("data-modal");
    }
    element.hidden = false;
    Forms.updateInert();
    Forms.layerSizes.observe(element);
    Forms.fit();
  },

  forms_hide_layer__deps: ["$Forms"],
  forms_hide_layer: function (id) {
    var element = Forms.elements[id];
    if (!element) {
      return;
    }
    element.hidden = true;
    var at = Forms.layers.indexOf(id);
    if (at >= 0) {
      Forms.layers.splice(at, 1);
    }
    Forms.updateInert();
    Forms.layerSizes.unobserve(element);
    Forms.fit();
    var before = element.formsFocusBefore;
    element.formsFocusBefore = null;
    if (before && before.isConnected && !before.closest("[inert]")) {
      before.focus({preventScroll: true});
    }
  },

  // The layer that a key goes to now: the one holding the focus, else the topmost.
  forms_key_layer__deps: ["$Forms"],
  forms_key_layer: function () {
    return Forms.layerFor(document.activeElement);
  },

  forms_top_layer__deps: ["$Forms"],
  forms_top_layer: function () {
    return Forms.layerFor(null);
  },

  // The next event record: its numbers into `numbers` (element, layer, x, y, button,
  // modifiers, detail) and its texts, each ended by a zero byte, into `texts` (type, code,
  // key, text). Gives 0 when the queue is empty, else the bytes the texts need; when they
  // need more than `capacity` the record stays in the queue.
  forms_pull_event__deps: ["$Forms"],
  forms_pull_event: function (numbers, texts, capacity) {
    if (!Forms.queue.length) {
      return 0;
    }
    var r = Forms.queue[0];
    var parts = [r.type, r.code, r.key, r.text];
    var needed = 0;
    for (var i = 0; i < parts.length; ++i) {
      needed += lengthBytesUTF8(parts[i]) + 1;
    }
    if (needed > capacity) {
      return needed;
    }
    Forms.queue.shift();
    var n = numbers >> 2;
    HEAP32[n] = r.element;
    HEAP32[n + 1] = r.layer;
    HEAP32[n + 2] = r.x;
    HEAP32[n + 3] = r.y;
    HEAP32[n + 4] = r.button;
    HEAP32[n + 5] = r.modifiers;
    HEAP32[n + 6] = r.detail;
    var at = texts;
    for (var j = 0; j < parts.length; ++j) {
      var size = lengthBytesUTF8(parts[j]) + 1;
      stringToUTF8(parts[j], at, size);
      at += size;
    }
    return needed;
  },

  forms_has_event__deps: ["$Forms"],
  forms_has_event: function () {
    return Forms.queue.length ? 1 : 0;
  },

  // The one wait: returns as soon as an event is queued, or once timeoutMs have passed
  // (a negative timeout: no end but an event; 0: only lets the page run its tasks). A timeout of -2 waits instead until the page
  // has painted what changed, whatever is queued meanwhile; -3 until the page's storage says
  // a write is lasting.
  forms_wait_for_event__deps: ["$Forms"],
  forms_wait_for_event: function (timeoutMs) {
    return Asyncify.handleSleep(function (wakeUp) {
      var done = false;
      // An event resumes the program at once, in the task of the browser's event, so that a
      // key is answered before the frame it came in is painted; a timeout resumes it from a
      // message of its own (above).
      var finish = function (byEvent) {
        if (done) {
          return;
        }
        done = true;
        Forms.wake = null;
        if (Forms.timer) {
          clearTimeout(Forms.timer);
          Forms.timer = 0;
        }
        if (byEvent === true) {
          wakeUp(0);
          return;
        }
        Forms.resumeSoon(function () {
          wakeUp(0);
        });
      };
      if (timeoutMs === -2) {
        requestAnimationFrame(function () {
          setTimeout(finish, 0);
        });
        Forms.timer = setTimeout(finish, 100);
        return;
      }
      if (timeoutMs === -3) {
        // Only the page's storage ends this wait, once a write is lasting (storage.js).
        Forms.keptWake = finish;
        return;
      }
      if (Forms.queue.length || timeoutMs === 0) {
        finish();
        return;
      }
      Forms.wake = finish;
      if (timeoutMs >= 0) {
        Forms.timer = setTimeout(finish, timeoutMs);
      }
    });
  },

  // Measuring a text as the page draws it.
  forms_measure_text__deps: ["$Forms"],
  forms_measure_text: function (font, text, out) {
    if (!Forms.measure) {
      Forms.measure = document.createElement("canvas").getContext("2d");
    }
    var context = Forms.measure;
    context.font = UTF8ToString(font);
    var metrics = context.measureText(UTF8ToString(text));
    var height = metrics.fontBoundingBoxAscent !== undefined
                     ? metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent
                     : metrics.actualBoundingBoxAscent + metrics.actualBoundingBoxDescent;
    HEAPF64[out >> 3] = metrics.width;
    HEAPF64[(out >> 3) + 1] = height;
  },

  // Canvases, drawn in CSS pixels and kept crisp at the device's pixel ratio: prepare sizes
  // the canvas's own pixels for its CSS size and clears it.
  forms_canvas_prepare__deps: ["$Forms"],
  forms_canvas_prepare: function (id, width, height) {
    var canvas = Forms.elements[id];
    if (!canvas) {
      return;
    }
    var ratio = window.devicePixelRatio || 1;
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
    var w = Math.max(1, Math.round(width * ratio));
    var h = Math.max(1, Math.round(height * ratio));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    var context = canvas.getContext("2d");
    context.setTransform(w / Math.max(1, width), 0, 0, h / Math.max(1, height), 0, 0);
    context.clearRect(0, 0, width, height);
  },

  forms_canvas_fill_rect__deps: ["$Forms"],
  forms_canvas_fill_rect: function (id, x, y, width, height, rgb) {
    var context = Forms.canvasContext(id);
    if (context) {
      context.fillStyle = Forms.colour(rgb);
      context.fillRect(x, y, width, height);
    }
  },

  // points: x and y pairs, count of them.
  forms_canvas_polygon__deps: ["$Forms"],
  forms_canvas_polygon: function (id, points, count, rgb) {
    var context = Forms.canvasContext(id);
    if (!context || count < 1) {
      return;
    }
    var p = points >> 3;
    context.beginPath();
    context.moveTo(HEAPF64[p], HEAPF64[p + 1]);
    for (var i = 1; i < count; ++i) {
      context.lineTo(HEAPF64[p + 2 * i], HEAPF64[p + 2 * i + 1]);
    }
    context.closePath();
    context.fillStyle = Forms.colour(rgb);
    context.fill();
  },

  // dash: the length of a dash and of a gap, 0 for a solid line.
  forms_canvas_polyline__deps: ["$Forms"],
  forms_canvas_polyline: function (id, points, count, rgb, width, dash) {
    var context = Forms.canvasContext(id);
    if (!context || count < 2) {
      return;
    }
    var p = points >> 3;
    context.beginPath();
    context.moveTo(HEAPF64[p], HEAPF64[p + 1]);
    for (var i = 1; i < count; ++i) {
      context.lineTo(HEAPF64[p + 2 * i], HEAPF64[p + 2 * i + 1]);
    }
    context.strokeStyle = Forms.colour(rgb);
    context.lineWidth = width;
    context.lineJoin = "round";
    context.lineCap = dash > 0 ? "butt" : "round";
    context.setLineDash(dash > 0 ? [dash, dash] : []);
    context.stroke();
    context.setLineDash([]);
  },

  // align: 0 left, 1 right, 2 centre, as forms::Alignment; y is the text's top.
  forms_canvas_text__deps: ["$Forms"],
  forms_canvas_text: function (id, x, y, text, font, rgb, align) {
    var context = Forms.canvasContext(id);
    if (!context) {
      return;
    }
    context.font = UTF8ToString(font);
    context.fillStyle = Forms.colour(rgb);
    context.textBaseline = "top";
    context.textAlign = align === 1 ? "right" : align === 2 ? "center" : "left";
    context.fillText(UTF8ToString(text), x, y);
  },
});
