// The page's elements and the one loop of the browser back end (page.js is the page's side).

#include "page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include "keys.h"

extern "C" {
int forms_make_element(int parent, const char* tag, const char* name);
void forms_remove_element(int id);
void forms_place(int id, int left, int top, int width, int height);
void forms_set_text(int id, const char* text);
void forms_set_caption(int id, const char* text);
void forms_set_style(int id, const char* property, const char* value);
void forms_set_attribute(int id, const char* name, const char* value);
void forms_set_class(int id, const char* name, int on);
void forms_set_property(int id, const char* name, const char* value);
char* forms_get_property(int id, const char* name);
void forms_set_title(const char* text);
void forms_insert_text(int id, const char* text);
void forms_page_ended();
void forms_announce(const char* text, int from);
void forms_focus(int id);
int forms_has_focus(int id);
int forms_focused();
int forms_showing(int id);
void forms_centre(int id);
void forms_size(int id, int* out);
void forms_listen(int id, const char* type, unsigned flags);
void forms_show_layer(int id, int modal);
void forms_hide_layer(int id);
int forms_top_layer();
int forms_key_layer();
int forms_pull_event(int* numbers, char* texts, int capacity);
int forms_has_event();
void forms_wait_for_event(int timeoutMs);
void forms_measure_text(const char* font, const char* text, double* out);
void forms_canvas_prepare(int id, int width, int height);
void forms_canvas_fill_rect(int id, double x, double y, double width, double height, unsigned rgb);
void forms_canvas_polygon(int id, const double* points, int count, unsigned rgb);
void forms_canvas_polyline(int id, const double* points, int count, unsigned rgb, double width,
                           double dash);
void forms_canvas_text(int id, double x, double y, const char* text, const char* font, unsigned rgb,
                       int align);
}

namespace forms::web {
namespace {

std::map<ElementId, Handler>& handlers() {
    static std::map<ElementId, Handler> map;
    return map;
}

struct Wake {
    int number;
    Clock::time_point when;
    std::function<void()> wake;
};

std::vector<Wake>& wakes() {
    static std::vector<Wake> list;
    return list;
}

int lastWake = 0;

bool pull(Event& event) {
    static std::vector<char> texts(1024);
    int numbers[7] = {};
    int needed = forms_pull_event(numbers, texts.data(), int(texts.size()));
    if (needed == 0) {
        return false;
    }
    if (needed > int(texts.size())) {
        texts.resize(std::size_t(needed) * 2);
        needed = forms_pull_event(numbers, texts.data(), int(texts.size()));
    }
    event.element = numbers[0];
    event.layer = numbers[1];
    event.x = numbers[2];
    event.y = numbers[3];
    event.button = numbers[4];
    event.modifiers = numbers[5];
    event.detail = numbers[6];
    const char* at = texts.data();
    std::string* parts[] = {&event.type, &event.code, &event.key, &event.text};
    for (std::string* part : parts) {
        *part = at;
        at += part->size() + 1;
    }
    return true;
}

// Key-downs go to the layer that holds the focus when their turn comes, which passes on
// what its window did not use to the focused control: keys typed ahead of a box that a key
// before them opens go to that box, as on the desktop. Every other record goes to the
// element that listened.
void dispatch(const Event& event) {
    if (event.type == "keydown") {
        Event routed = event;
        routed.layer = forms_key_layer();
        routed.element = forms_focused();
        if (routed.layer) {
            deliver(routed.layer, routed);
        }
        return;
    }
    deliver(event.element, event);
}

// The wake-ups that are due, one at a time in the order of their moments, each taken from
// the list only as its turn comes, so that one that an earlier one cancels (its timer
// destroyed) is not called. One set during this round waits for the next, so that a timer
// cannot starve the events.
void wakeDue() {
    const int newest = lastWake;
    auto& list = wakes();
    for (;;) {
        const Clock::time_point now = Clock::now();
        auto next = list.end();
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->number <= newest && it->when <= now &&
                (next == list.end() || it->when < next->when)) {
                next = it;
            }
        }
        if (next == list.end()) {
            return;
        }
        const std::function<void()> wake = std::move(next->wake);
        list.erase(next);
        wake();
    }
}

// How long the loop may wait for the nearest wake-up, in milliseconds; -1 when there is
// none. A timeout of the page ends a millisecond or so late: the wait ends a little before
// the moment and the rest is waited out in yields to the page (a wait of 0), each of which
// lets the page handle its events and paint.
int msToWait() {
    const auto& list = wakes();
    if (list.empty()) {
        return -1;
    }
    Clock::time_point nearest = list.front().when;
    for (const Wake& wake : list) {
        nearest = std::min(nearest, wake.when);
    }
    const auto rest = std::chrono::duration_cast<std::chrono::microseconds>(nearest - Clock::now());
    if (rest.count() <= 2000) {
        return 0;
    }
    return int(rest.count() / 1000) - 1;
}

bool wakeIsDue() {
    const Clock::time_point now = Clock::now();
    return std::any_of(wakes().begin(), wakes().end(),
                       [&](const Wake& wake) { return wake.when <= now; });
}

}  // namespace

ElementId makeElement(ElementId parent, const std::string& tag, const std::string& name) {
    return forms_make_element(parent, tag.c_str(), name.c_str());
}

void removeElement(ElementId id) {
    removeHandler(id);
    forms_remove_element(id);
}

void place(ElementId id, int left, int top, int width, int height) {
    forms_place(id, left, top, width, height);
}

void placeAt(ElementId id, TwipRect where) {
    place(id, px(where.left), px(where.top), px(where.width), px(where.height));
}

void setText(ElementId id, const std::string& text) {
    forms_set_text(id, text.c_str());
}

void setCaption(ElementId id, const std::string& caption) {
    forms_set_caption(id, caption.c_str());
}

void setStyle(ElementId id, const std::string& property, const std::string& value) {
    forms_set_style(id, property.c_str(), value.c_str());
}

void setAttribute(ElementId id, const std::string& name, const std::string& value) {
    forms_set_attribute(id, name.c_str(), value.empty() ? nullptr : value.c_str());
}

void setFlag(ElementId id, const std::string& name, bool on) {
    forms_set_attribute(id, name.c_str(), on ? name.c_str() : nullptr);
}

void setClass(ElementId id, const std::string& name, bool on) {
    forms_set_class(id, name.c_str(), on ? 1 : 0);
}

void setProperty(ElementId id, const std::string& name, const std::string& value) {
    forms_set_property(id, name.c_str(), value.c_str());
}

std::string property(ElementId id, const std::string& name) {
    char* value = forms_get_property(id, name.c_str());
    std::string result = value ? value : "";
    std::free(value);
    return result;
}

void setPageTitle(const std::string& title) {
    forms_set_title(title.c_str());
}

void insertText(ElementId field, const std::string& text) {
    forms_insert_text(field, text.c_str());
}

void announce(const std::string& text, ElementId from) {
    forms_announce(text.c_str(), from);
}

void showPageEnded() {
    forms_page_ended();
}

TwipSize renderedPixels(ElementId id) {
    int size[2] = {};
    forms_size(id, size);
    return {size[0], size[1]};
}

void centre(ElementId id) {
    forms_centre(id);
}

void focus(ElementId id) {
    forms_focus(id);
}

bool hasFocus(ElementId id) {
    return forms_has_focus(id) != 0;
}

ElementId focused() {
    return forms_focused();
}

bool showing(ElementId id) {
    return forms_showing(id) != 0;
}

void passPressesThrough(ElementId id) {
    setFlag(id, "data-through", true);
}

std::string cssColour(Colour colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", unsigned(rgbOf(colour) & 0xFFFFFF));
    return text;
}

namespace {

std::string cssSize(const Font& font) {
    char size[32];
    std::snprintf(size, sizeof size, "%gpt", font.points);
    return size;
}

std::string cssFamily(const Font& font) {
    return "\"" + font.face + "\", " + (font.face == "Times New Roman" ? "serif" : "sans-serif");
}

}  // namespace

// The layouts' faces by the names they give; the page's font rules (forms.css, fonts.css)
// map both to their metric-compatible stand-ins.
std::string cssFont(const Font& font) {
    return std::string(font.bold ? "bold " : "") + cssSize(font) + " " + cssFamily(font);
}

void setFont(ElementId id, const Font& font) {
    setStyle(id, "font-family", cssFamily(font));
    setStyle(id, "font-size", cssSize(font));
    setStyle(id, "font-weight", font.bold ? "bold" : "normal");
}

void showLayer(ElementId id, bool modal) {
    forms_show_layer(id, modal ? 1 : 0);
}

void hideLayer(ElementId id) {
    forms_hide_layer(id);
}

ElementId topLayer() {
    return forms_top_layer();
}

int Event::shiftState() const {
    return keyShift(shift(), ctrl(), alt());
}

int Event::keyCode() const {
    return virtualKeyCode(code, key);
}

void listen(ElementId id, const std::string& type, unsigned flags) {
    forms_listen(id, type.c_str(), flags);
}

void setHandler(ElementId id, Handler handler) {
    handlers()[id] = std::move(handler);
}

void removeHandler(ElementId id) {
    handlers().erase(id);
}

bool deliver(ElementId id, const Event& event) {
    const auto found = handlers().find(id);
    if (found == handlers().end() || !found->second) {
        return false;
    }
    // A copy: the handler may remove its own element.
    const Handler handler = found->second;
    handler(event);
    return true;
}

int wakeAt(Clock::time_point when, std::function<void()> wake) {
    const int number = ++lastWake;
    wakes().push_back({number, when, std::move(wake)});
    return number;
}

void cancelWake(int wake) {
    auto& list = wakes();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Wake& each) { return each.number == wake; }),
               list.end());
}

void pumpEvents(int timeoutMs) {
    if (!forms_has_event() && !wakeIsDue()) {
        int wait = msToWait();
        if (timeoutMs >= 0) {
            wait = wait < 0 ? timeoutMs : std::min(wait, timeoutMs);
        }
        forms_wait_for_event(wait);
    }
    wakeDue();
    Event event;
    while (pull(event)) {
        dispatch(event);
    }
}

void runUntil(const std::function<bool()>& done) {
    while (!done()) {
        if (!forms_has_event() && !wakeIsDue()) {
            forms_wait_for_event(msToWait());
        }
        wakeDue();
        Event event;
        while (!done() && pull(event)) {
            dispatch(event);
            if (wakeIsDue()) {
                break;
            }
        }
    }
}

void waitForPaint() {
    forms_wait_for_event(-2);
}

void canvasPrepare(ElementId canvas, int width, int height) {
    forms_canvas_prepare(canvas, width, height);
}

void canvasFillRect(ElementId canvas, double x, double y, double width, double height,
                    Colour colour) {
    forms_canvas_fill_rect(canvas, x, y, width, height, rgbOf(colour));
}

void canvasPolygon(ElementId canvas, const std::vector<double>& points, Colour colour) {
    forms_canvas_polygon(canvas, points.data(), int(points.size() / 2), rgbOf(colour));
}

void canvasPolyline(ElementId canvas, const std::vector<double>& points, Colour colour,
                    double width, double dash) {
    forms_canvas_polyline(canvas, points.data(), int(points.size() / 2), rgbOf(colour), width,
                          dash);
}

void canvasText(ElementId canvas, double x, double y, const std::string& text, const Font& font,
                Colour colour, Alignment alignment) {
    const int align = alignment == Alignment::Right ? 1 : alignment == Alignment::Center ? 2 : 0;
    forms_canvas_text(canvas, x, y, text.c_str(), cssFont(font).c_str(), rgbOf(colour), align);
}

}  // namespace forms::web

namespace forms {

// The size a text takes on one line, measured by the page with the faces it draws with.
TwipSize measureText(const Font& font, const std::string& text) {
    if (text.empty()) {
        double size[2] = {};
        forms_measure_text(web::cssFont(font).c_str(), "x", size);
        return {0, toTwips(int(std::ceil(size[1])), web::kPixelsPerInch)};
    }
    double size[2] = {};
    forms_measure_text(web::cssFont(font).c_str(), text.c_str(), size);
    return {toTwips(int(std::ceil(size[0])), web::kPixelsPerInch),
            toTwips(int(std::ceil(size[1])), web::kPixelsPerInch)};
}

}  // namespace forms
