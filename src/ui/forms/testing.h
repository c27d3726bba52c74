#pragma once
// What the tests of the windows use to act on them as a player would and to look at what
// the player sees. Each back end implements it with its toolkit's own input and painting,
// so one test source checks every back end: a press goes through the toolkit's routing to
// whatever lies under it, a key goes to the control with the focus and through the
// window's key handling, a grab shows the pixels as painted. Linked into tests only.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "control.h"
#include "font.h"
#include "image.h"
#include "twips.h"

namespace forms {
class Form;
class MenuItem;
class Menu;
}  // namespace forms

namespace forms::testing {

// Runs the toolkit's event loop for a while, timers included.
void pump(int milliseconds = 0);
// Runs the event loop until condition() holds or timeoutMs pass; gives condition().
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// The mouse. Places are twips of the window's client area; the press goes to whatever the
// toolkit finds there (a control, or through a shape to the window).
void mouseDown(Form& form, int button, TwipPoint at, int shift = 0);
void mouseUp(Form& form, int button, TwipPoint at, int shift = 0);
void click(Form& form, TwipPoint at, int button = 1);
void doubleClick(Form& form, TwipPoint at, int button = 1);
// The longest time, in milliseconds, from one press to the next that the toolkit still
// takes for a double click: presses further apart are two presses.
int doubleClickInterval();
// A click in the middle of a control, wherever it lies.
void click(Control& control);

// The keyboard, to the control that has the focus (or the window itself). Key codes are the
// virtual-key codes of forms/keys.h, plus 32 for Space.
void keyDown(Form& form, int keyCode, int shift = 0, bool autoRepeat = false);
void keyUp(Form& form, int keyCode, int shift = 0);
void key(Form& form, int keyCode, int shift = 0);
// Types the characters of a UTF-8 text one by one.
void type(Form& form, const std::string& text);
// Pastes a UTF-8 text into the text box that has the focus, over its selection, as one
// change of its text, the way the player pastes from the clipboard.
void paste(Form& form, const std::string& text);

// A menu item chosen from its menu; returns when its Click has run.
void choose(MenuItem& item);
// The window's frame dragged to a new size, in pixels, menu bar included.
void resize(Form& form, int width, int height);
// The close box, as the window manager asks for it.
void closeBox(Form& form);
// What a desktop session does when it ends: asks every window of the program to close, in
// one go, boxes included.
void closeEveryWindow();
// Switches the desktop to a dark colour theme (light text on dark grounds) as a player's
// theme would, for windows made afterwards and for those already open; false restores the
// desktop as it was.
void useDarkDesktopTheme(bool dark);

// The native windows as they stand.
struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};
int pixelsPerInch();
// A control's place relative to the client area of its container, as the toolkit has it.
PixelRect placeOf(const Control& control);
PixelRect clientOnScreen(const Form& form);
PixelRect frameOnScreen(const Form& form);
PixelRect screenArea();
// Whether control a lies over control b (siblings of one container).
bool liesOver(const Control& a, const Control& b);
bool shown(const Form& form);

struct WindowTraits {
    bool minButton = false, maxButton = false, closeButton = false;
    bool resizable = false, ownTaskbarEntry = false, modal = false;
};
WindowTraits traitsOf(const Form& form);

// The window's client area as it is painted now.
Image grab(Form& form);
// Whether the window, or a control of it, has changed since it was last painted; what is
// left to paint is painted now.
bool paintPending(Form& form);

// What the toolkit shows of a control.
std::string shownText(const Control& control);
Font shownFont(const Control& control);
// The face that the control's text would be drawn in at `dpi` pixels to the inch, as the
// system chooses it, and whether it is drawn from outlines, sharp at every density, rather
// than from a bitmap face's few fixed sizes.
struct FaceAt {
    std::string face;
    bool outlines = false;
};
FaceAt faceAt(const Control& control, int dpi);
bool shownChecked(const MenuItem& item);
bool shownChecked(const Control& optionButton);
int shownTab(const Control& tabControl);
std::vector<std::string> menuBarCaptions(const Form& form);

// What a screen reader is told.
enum class Role { Text, Picture, Button, Option, Edit, Group, Tab, Other };
struct Reading {
    std::string name;
    std::string description;
    Role role = Role::Other;
};
Reading readerSees(const Control& control);
// What a reader is told of the window itself: its caption and its description.
Reading readerSees(const Form& form);
// The items a reader finds inside a compound control, depth first: the arrows of a spin
// control, the tabs of a tab control.
std::vector<Reading> readerSeesParts(const Control& control);

// The message box that is open now, if any.
struct MessageBox {
    std::string title;
    std::string text;
    bool warningIcon = false;
    std::vector<std::string> buttons;
    PixelRect frame;      // the whole box on the screen, frame included
    PixelRect textPlace;  // where its text is painted, in the picture of grabMessageBox
    Reading reading;      // what a screen reader is told of the box: its title and its text
};
std::optional<MessageBox> openMessageBox();
// The open message box as it is painted now; empty when none is open.
Image grabMessageBox();
// Presses the open message box's only button.
void dismissMessageBox();

// The program's window that is shown modally now and holds the input, if any.
Form* activeModalForm();

}  // namespace forms::testing
