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

extern "C" {
// The page's side (testing.js). A query that gives text keeps it there, for
// testing_text_size and testing_text_copy to fetch.
int testing_text_size();
void testing_text_copy(char* out, int size);
void testing_install();
void testing_key(int type, const char* code, const char* key, int keyCode, int modifiers,
                 int repeat);
void testing_insert(int paste, const char* text);
// A press (kind 0), a release (1), at (x, y) pixels of the element `within` (its border box),
// or of its middle when x is negative; `on`: the element the press goes to when
// nothing of it lies at that place (a control hidden under another).
void testing_mouse(int kind, int within, int on, int x, int y, int button, int modifiers);
void testing_rect(int id, int relativeTo, int* out);
void testing_screen(int* out);
// Whether a lies after b in the page: over it, when they lie in one container.
int testing_after(int a, int b);
void testing_text(int id);
void testing_font(int id);
void testing_reading(int id);
// The parts of a compound control a reader finds: its buttons (the arrows of a spin
// control) and its tabs, depth first.
void testing_parts(int id);
int testing_checked(int id);
int testing_selected_tab(int id);
// The captions of the window's menu bar, each with its "&" before the access key.
void testing_menu_captions(int form);
// The message box that is open: the topmost layer that is no window of the program.
int testing_box();
void testing_box_texts(int box);
int testing_box_text_element(int box);
void testing_box_press(int box);
// Asks the page's driver for a picture of the element's border box; testing_grab_state
// tells when it has come, or that it cannot.
void testing_grab_start(int id);
int testing_grab_state(int* size);
// 0xAARRGGBB, from the picture's RGBA bytes.
void testing_grab_copy(std::uint32_t* out);
// The player's colour scheme as the page sees it, through the page's driver.
void testing_scheme_start(int dark);
int testing_scheme_set();
// Clicks the element, as a tap or a press of the mouse on it does.
void testing_click_element(int id);
// The close box of a window's or a box's caption, as the player presses it.
void testing_close(int id);
// The close boxes of every open layer, topmost first.
void testing_close_all();
int testing_changed(int id);
void testing_painted(int id);
int testing_is_modal(int id);
int testing_queue_empty();
}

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
    {"й", "Й", "KeyQ", 'Q'},    {"ц", "Ц", "KeyW", 'W'},      {"у", "У", "KeyE", 'E'},
    {"к", "К", "KeyR", 'R'},    {"е", "Е", "KeyT", 'T'},      {"н", "Н", "KeyY", 'Y'},
    {"г", "Г", "KeyU", 'U'},    {"ш", "Ш", "KeyI", 'I'},      {"щ", "Щ", "KeyO", 'O'},
    {"з", "З", "KeyP", 'P'},    {"х", "Х", "BracketLeft", 0}, {"ъ", "Ъ", "BracketRight", 0},
    {"ф", "Ф", "KeyA", 'A'},    {"ы", "Ы", "KeyS", 'S'},      {"в", "В", "KeyD", 'D'},
    {"а", "А", "KeyF", 'F'},    {"п", "П", "KeyG", 'G'},      {"р", "Р", "KeyH", 'H'},
    {"о", "О", "KeyJ", 'J'},    {"л", "Л", "KeyK", 'K'},      {"д", "Д", "KeyL", 'L'},
    {"ж", "Ж", "Semicolon", 0}, {"э", "Э", "Quote", 0},       {"я", "Я", "KeyZ", 'Z'},
    {"ч", "Ч", "KeyX", 'X'},    {"с", "С", "KeyC", 'C'},      {"м", "М", "KeyV", 'V'},
    {"и", "И", "KeyB", 'B'},    {"т", "Т", "KeyN", 'N'},      {"ь", "Ь", "KeyM", 'M'},
    {"б", "Б", "Comma", 0},     {"ю", "Ю", "Period", 0},      {"ё", "Ё", "Backquote", 0},
};

// A shown window gets its keys through the page: on the element with the focus, as the
// player's come, and not at all while a modal window lies over it. A window that is not shown
// holds no focus for the page to send a key to: it gets the key-down itself, as its element
// would have it from the page.
void sendKey(const Form& form, int type, const DomKey& k, int keyCode, int shift, bool repeat) {
    const web::ElementId window = windowOf(form);
    if (web::showing(window)) {
        testing_key(type, k.code.c_str(), k.key.c_str(), keyCode, modifiersOf(shift),
                    repeat ? 1 : 0);
        return;
    }
    if (type == 0) {
        web::Event event;
        event.type = "keydown";
        event.layer = window;
        event.modifiers = modifiersOf(shift);
        event.detail = repeat ? 1 : 0;
        event.code = k.code;
        event.key = k.key;
        web::deliver(window, event);
    }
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
    sendKey(form, 0, domKey(keyCode, shift), keyCode, shift, autoRepeat);
    settle();
}

void keyUp(Form& form, int keyCode, int shift) {
    windowOf(form);
    sendKey(form, 1, domKey(keyCode, shift), keyCode, shift, false);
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
            sendKey(form, 0, {code, character}, keyCode, shift, false);
            settle();
            sendKey(form, 1, {code, character}, keyCode, shift, false);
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
            sendKey(form, 0, {russian->code, character}, russian->keyCode, shift, false);
            settle();
            sendKey(form, 1, {russian->code, character}, russian->keyCode, shift, false);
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
    traits.modal = testing_is_modal(windowOf(form)) != 0;
    return traits;
}

Image grab(Form& form) {
    return pictureOf(clientOf(form));
}

// A change of the page waits for the next frame to be painted.
bool paintPending(Form& form) {
    const web::ElementId window = windowOf(form);
    const bool pending = testing_changed(window) != 0;
    if (pending) {
        web::waitForPaint();
        testing_painted(window);
    }
    return pending;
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
    if (!top || !testing_is_modal(top)) {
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
