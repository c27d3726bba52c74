#pragma once
// What the browser back end's files share: the page's elements, known by integer ids, and
// the one loop that pulls the page's events and wakes the timers (page.js is the page's side).
//
// - Elements: each control, window and menu makes its elements here; an element's id is its
//   NativeHandle (handleOf/elementOf). Every control's element carries data-name and lies
//   absolutely placed, in CSS pixels at 15 twips to a pixel, in its container's element.
// - Events: listen() turns an element's DOM events of one type into records; the handler
//   that the control set for its element (setHandler) gets them from the loop. Key-downs go
//   to the handler of the layer (window or box) that holds the focus, with the focused
//   element named in the record, never to the focused element's handler directly: the
//   window sees every key first (Form::keyDown) and passes on what it did not use
//   (deliver).
// - The loop: runUntil and pumpEvents wait in forms_wait_for_event, the program's one
//   suspension, for the next record or the nearest wake-up (wakeAt), whichever comes first.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/alignment.h"
#include "forms/colour.h"
#include "forms/control.h"
#include "forms/font.h"
#include "forms/twips.h"

namespace forms::web {

inline constexpr int kPixelsPerInch = 96;

using ElementId = int;

inline NativeHandle handleOf(ElementId id) {
    return reinterpret_cast<NativeHandle>(static_cast<std::intptr_t>(id));
}
inline ElementId elementOf(NativeHandle handle) {
    return ElementId(reinterpret_cast<std::intptr_t>(handle));
}

inline int px(int twips) {
    return toPixels(twips, kPixelsPerInch);
}
inline TwipPoint twipsAt(int x, int y) {
    return {toTwips(x, kPixelsPerInch), toTwips(y, kPixelsPerInch)};
}

// --- Elements -------------------------------------------------------------------------------

// A new element `tag` at the end of `parent` (0: the page's body), with data-name = name
// unless the name is empty.
ElementId makeElement(ElementId parent, const std::string& tag, const std::string& name = {});
// Removes the element, what lies in it, and its handler.
void removeElement(ElementId id);
// Places it in its container, in CSS pixels; a negative size leaves that size as it was.
void place(ElementId id, int left, int top, int width, int height);
// Places it at a control's place in twips.
void placeAt(ElementId id, TwipRect place);
// Its text, as plain text.
void setText(ElementId id, const std::string& text);
// A caption whose "&" marks the access key, shown underlined ("&&": a plain "&").
void setCaption(ElementId id, const std::string& caption);
// A CSS property; the empty value removes it.
void setStyle(ElementId id, const std::string& property, const std::string& value);
// An attribute; the empty value removes it (use setFlag for a present-but-empty one).
void setAttribute(ElementId id, const std::string& name, const std::string& value);
// A boolean attribute (hidden, disabled, inert, data-through): present or not.
void setFlag(ElementId id, const std::string& name, bool on);
void setClass(ElementId id, const std::string& name, bool on);
// A DOM property as text (value, title).
void setProperty(ElementId id, const std::string& name, const std::string& value);
std::string property(ElementId id, const std::string& name);
// Puts text in place of a text field's selection, the caret after it, as typing does; the
// field's value then holds it.
void insertText(ElementId field, const std::string& text);
// The page's title (document.title).
void setPageTitle(const std::string& title);
// Shows the page's note that the program has ended (the element #ended of the shell), tells
// a reader so and gives the focus to its link.
void showPageEnded();
// Tells a reader the text, through the page's one live region, which lies outside every
// window; the same text told again is said again. `from` names the window that tells it.
void announce(const std::string& text, ElementId from = 0);
// The element's rendered size in CSS pixels, rounded up.
TwipSize renderedPixels(ElementId id);
// Keeps the element centred in the page (position absolute) or in the window (fixed),
// now and as the page is resized.
void centre(ElementId id);

void focus(ElementId id);
// Whether the focus lies on the element or inside it.
bool hasFocus(ElementId id);
// The element with the focus, or the nearest element of the program that holds it; 0 when
// none of the program's elements does.
ElementId focused();
// Whether neither the element nor anything around it is hidden.
bool showing(ElementId id);

// Presses on the element reach the window's surface beneath (shapes, lines, pictures).
void passPressesThrough(ElementId id);

// CSS values of the contract's colours and fonts.
std::string cssColour(Colour colour);
std::string cssFont(const Font& font);
// Sets font-family, font-size and font-weight.
void setFont(ElementId id, const Font& font);

// --- Controls -------------------------------------------------------------------------------

// The native part of a control that is one element of its own; the element goes with it.
struct OwnElement {
    OwnElement() = default;
    OwnElement(const OwnElement&) = delete;
    OwnElement& operator=(const OwnElement&) = delete;
    ~OwnElement() {
        if (element) {
            removeElement(element);
        }
    }
    ElementId element = 0;
};

// What every control's makeNative begins with: its native part made afresh (Native derives
// from OwnElement), holding a new element `tag` in the container's element, with the class
// "control" and data-name, placed as the control and the control's handle.
template <class Native, class Deleter>
ElementId makeControlElement(Control& control, std::unique_ptr<Native, Deleter>& native,
                             const std::string& tag) {
    native.reset(new Native());
    const ElementId made =
        makeElement(elementOf(control.container().containerHandle()), tag, control.name());
    native->element = made;
    setClass(made, "control", true);
    placeAt(made, control.place());
    control.setHandle(handleOf(made));
    return made;
}

// --- Layers: windows and boxes --------------------------------------------------------------

// Shows a layer over the others; a modal one makes every layer below it inert until it goes.
void showLayer(ElementId id, bool modal);
// Hides it; the focus goes back to where it was when the layer was shown.
void hideLayer(ElementId id);
// The topmost layer that takes input; 0 when there is none.
ElementId topLayer();

// --- Events ---------------------------------------------------------------------------------

struct Event {
    std::string type;       // the DOM event's type: keydown, mousedown, click, input, insert, ...
    ElementId element = 0;  // the listening element; for keys the focused one (0: none)
    ElementId layer = 0;    // the window or box it lies in; for keys the one they go to
    int x = 0;              // of a mouse event: in CSS pixels from the element's padding box
    int y = 0;
    int button = 0;     // MouseEvent.button: 0 left, 1 middle, 2 right
    int modifiers = 0;  // kShift | kCtrl | kAlt | kMeta
    int detail = 0;     // UIEvent.detail: the count of a click; of a key-down, 1 when repeated
    std::string code;   // KeyboardEvent.code
    std::string key;    // KeyboardEvent.key
    std::string text;   // an input's value, or an insertion's text

    bool shift() const { return modifiers & 1; }
    bool ctrl() const { return modifiers & 2; }
    bool alt() const { return modifiers & 4; }
    // The contract's Shift argument (forms/keys.h).
    int shiftState() const;
    // The contract's key code (web/keys.h), 0 for a key it has none for.
    int keyCode() const;
};

inline constexpr int kShift = 1;
inline constexpr int kCtrl = 2;
inline constexpr int kAlt = 4;
inline constexpr int kMeta = 8;

using Handler = std::function<void(const Event&)>;

// Flags of listen.
inline constexpr unsigned kPreventDefault = 1;
inline constexpr unsigned kStopPropagation = 2;
// Only events on the element's own surface or on a part that lets presses through.
inline constexpr unsigned kOwnSurface = 4;

void listen(ElementId id, const std::string& type, unsigned flags = 0);
void setHandler(ElementId id, Handler handler);
void removeHandler(ElementId id);
// Gives the event to the handler of `id` (a window passing a key on to its control). False
// when the element has no handler.
bool deliver(ElementId id, const Event& event);

// --- The loop -------------------------------------------------------------------------------

using Clock = std::chrono::steady_clock;

// Calls `wake` from the loop once `when` has come; gives a number to cancel it by.
int wakeAt(Clock::time_point when, std::function<void()> wake);
void cancelWake(int wake);

// Waits until an event is queued, a wake-up is due or timeoutMs have passed (negative: no
// limit but those), then handles what is queued and due.
void pumpEvents(int timeoutMs);
// Handles events and wake-ups until `done` holds, checking it after each of them.
void runUntil(const std::function<bool()>& done);
// Waits until the page has painted what the program changed (events stay queued meanwhile).
void waitForPaint();

// --- Canvases -------------------------------------------------------------------------------
// Drawn in CSS pixels; the canvas has the device's pixels behind each of them.

void canvasPrepare(ElementId canvas, int width, int height);
void canvasFillRect(ElementId canvas, double x, double y, double width, double height,
                    Colour colour);
// points: x, y, x, y, ...
void canvasPolygon(ElementId canvas, const std::vector<double>& points, Colour colour);
// dash: the length of each dash and gap, 0 for a solid line.
void canvasPolyline(ElementId canvas, const std::vector<double>& points, Colour colour,
                    double width, double dash = 0);
// One line of text whose top lies at y; x is its left end, right end or middle.
void canvasText(ElementId canvas, double x, double y, const std::string& text, const Font& font,
                Colour colour, Alignment alignment);

}  // namespace forms::web
