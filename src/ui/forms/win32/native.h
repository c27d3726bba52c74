#pragma once
// What the Win32 back end's files share: texts and fonts in Win32's terms (text.cpp), colours,
// measures and the painting of what lies beneath a control (painting.cpp), the records kept
// of every control's and every form's window, with the one place where the notifications of
// the standard controls are routed (registries.cpp), and the message loop with the windows'
// key routing (application.cpp).
//
// Win32 quirks this back end copes with, once, here and in the files named:
// - Measures: twips become pixels with MulDiv at the DPI of the window itself (per-monitor
//   aware); a window that moves to a screen of another density re-places every control and
//   makes its fonts anew (form.cpp).
// - Colours: the standard controls ask their parent for their colours (WM_CTLCOLOR*); the
//   answers, like every colour the program paints, are the classic values of forms::rgbOf,
//   never the desktop's GetSysColor.
// - Notifications: WM_COMMAND and WM_NOTIFY go to a control's parent, which may be a window,
//   a frame or a tab page; each of them hands them to routeToControl, which finds the sender
//   in the one map of control windows.
// - Stacking: siblings are clipped by those above them (WS_CLIPSIBLINGS) and containers do
//   not paint under their children (WS_CLIPCHILDREN), so a control that lets what lies
//   beneath show through paints that itself first (paintBeneath).
// - Screen readers: wine's oleacc names every window a plain client and has no dynamic
//   annotation; every control therefore answers WM_GETOBJECT with an accessible object of
//   its own that gives its role, name and description and leaves the rest to the system's
//   (accessible.cpp).

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <commctrl.h>
// The test driver has a MessageBox of its own; the program calls MessageBoxW by its name.
#undef MessageBox

#include <functional>
#include <string>
#include <vector>

#include "forms/colour.h"
#include "forms/control.h"
#include "forms/font.h"
#include "forms/twips.h"

namespace forms {
class Form;
}

namespace forms::win32 {

// Texts: the program speaks UTF-8, Win32's W functions UTF-16.
std::wstring wide(const std::string& utf8);
std::string utf8(const std::wstring& text);
std::string windowText(HWND window);

// The classic value of a layout colour, and a solid brush of it kept for the program's life.
COLORREF colorRef(Colour colour);
HBRUSH brushOf(Colour colour);
void fillRect(HDC dc, const RECT& rect, Colour colour);

// Densities. The system's before any window exists; a window's own afterwards.
int systemDpi();
int dpiOf(HWND window);
inline int px(int twips, int dpi) {
    return MulDiv(twips, dpi, kTwipsPerInch);
}
RECT pixels(TwipRect place, int dpi);

// A font of the layouts at a density, in the Cyrillic character set; kept for the program's
// life, one per face, size, weight and density.
HFONT fontOf(const Font& font, int dpi);
// Where text is measured: a memory DC that measures as the screen does, kept for the
// program's life. A window's DC, or the screen's, costs the system a visible region each
// time it is taken.
HDC measuringDc();

// Text drawn exactly as it is measured. Wine draws a TrueType font's glyphs at advances of
// its own, for many Cyrillic capitals a pixel wider than GetTextExtentPoint32W and
// DrawTextW take them, so text laid out by the measures runs past them and is cut; here
// every character is drawn at its measured advance (ExtTextOutW's dx), as Windows draws it
// anyway.
int textWidth(HDC dc, const std::wstring& text);
// One line, its left end at x and its top at y, clipped to `clip` when one is given.
void drawTextLine(HDC dc, int x, int y, const std::wstring& text, const RECT* clip = nullptr);
// The lines of `text` as they break to fit `width` in the font selected into dc: at blanks
// and at break opportunities (U+200B, which is not drawn), a word wider than the line
// wherever it must; "\n" ends a line.
std::vector<std::wstring> wrapText(HDC dc, const std::wstring& text, int width);

inline HWND hwnd(NativeHandle handle) {
    return static_cast<HWND>(handle);
}

// What a screen reader is told a control is (accessible.cpp maps it onto MSAA roles): Tab is
// a whole tab control, PageTab one tab of its strip.
enum class ReaderRole { Text, Picture, Button, Option, Edit, Group, Tab, PageTab, Other };

// A simple part of a compound control, read through the control's own reader object.
struct ReaderPart {
    std::string name;
    ReaderRole role = ReaderRole::Button;
};

// The back end's record of one control's window: what the routing, the painting, the
// readers and a change of density need of it. Each control's Native derives from it.
class NativeControl {
public:
    virtual ~NativeControl();

    Control* control = nullptr;
    HWND window = nullptr;
    ReaderRole role = ReaderRole::Other;

    // Registers the window: from now on its notifications, colours and readers reach here.
    void attach(Control& owner, HWND made, ReaderRole readerRole);

    // WM_COMMAND and WM_NOTIFY that the control sent to its parent.
    virtual void command(WORD /*code*/) {}
    virtual bool notify(const NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
    // WM_CTLCOLOR*: the brush for the control's background, with the text colours set on dc.
    virtual HBRUSH colours(HDC dc);
    // Places the window at the control's place, at the window's density.
    virtual void place();
    // The density changed: fonts anew, then place().
    virtual void dpiChanged();
    // Paints what the control itself shows, over what lies beneath it, in its own
    // coordinates. Only the program's own drawn controls paint here (paintsItself).
    virtual bool paintsItself() const { return false; }
    virtual void paintOwn(HDC /*dc*/) {}
    // Whether the control covers its whole rectangle when it paints.
    virtual bool opaque() const { return true; }
    // The text a reader takes for the name when the program gave none.
    virtual std::string readerText() const { return windowText(window); }
    // The simple parts a reader meets inside the control, if it has any.
    virtual std::vector<ReaderPart> readerParts() const { return {}; }
};

NativeControl* nativeOf(HWND window);
// The one place where notifications, colours and owner drawing of the standard controls
// are handed to the control that sent them. True when the message was for a control.
bool routeToControl(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// The common controls, loaded and initialised for `classes` (ICC_*) when a control first
// needs them (commoncontrols.cpp); createChild asks for its class's.
void needCommonControls(DWORD classes);

// A procedure laid over a window's own, as comctl32's SetWindowSubclass lays one, in user32's
// terms: the last laid is called first, and each hands a message on with callNext. A window
// being destroyed forgets its layers by itself after WM_NCDESTROY.
using SubclassProcedure = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
void setSubclass(HWND window, SubclassProcedure procedure, UINT_PTR id);
void removeSubclass(HWND window, SubclassProcedure procedure, UINT_PTR id);
LRESULT callNext(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Makes a child window for a control in its container, at the top of its siblings (creation
// order is stacking order), subclassed for the readers. It lies at the control's place, or
// at the place's corner with the size that `size` gives at the container's density (a label
// that sizes itself to its caption).
// A window class of the program's own takes its WindowProcedure.
class WindowProcedure;
HWND createChild(const wchar_t* windowClass, const std::wstring& text, DWORD style, DWORD exStyle,
                 const Control& control, WindowProcedure* procedure = nullptr,
                 const std::function<SIZE(int dpi)>& size = {});

// Registers a window class of the program's own whose window procedure is a member:
// `this` is passed as the creation parameter and stored at WM_NCCREATE.
class WindowProcedure {
public:
    virtual ~WindowProcedure() = default;
    virtual LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

    // Only a top-level window's class carries the program's icon: a child's is never shown,
    // and loading it again for every class costs start-up.
    static const wchar_t* registerClass(const wchar_t* name, UINT style, HCURSOR cursor,
                                        bool windowIcon = false);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

// Where a container's client area starts in the coordinates that its controls are placed
// in: a tab page lies below the strip, its controls are placed relative to the tab control.
// None given, the two are one.
void setContainerOffset(HWND container, POINT offset);
POINT containerOffset(HWND container);
// A control's place in pixels of its container's client area.
RECT pixelsIn(HWND container, TwipRect place, int dpi);

// How a container paints its own background (a window its colour, a tab page the tab
// control); none given, a container is the button face. An empty function forgets it.
void setContainerBackground(HWND container, std::function<void(HDC)> paint);
// Paints into dc (in the coordinates of `self`) what lies beneath `self`: its container's
// background and the controls below it, bottom first.
void paintBeneath(HWND self, HDC dc);
// Paints one of the system's controls as it stands, its frame at dc's logical origin and its
// client area inside it, each through a bitmap of its own: wine's buttons clip their
// painting to their client rectangle taken in device units, so they paint nothing into a dc
// whose origin has moved, and wine's WM_PRINT paints no frames (PRF_NONCLIENT), which
// Windows' does.
void printStandard(HWND window, HDC dc);
// Asks for a new painting of a control's rectangle, and of whatever lies over it.
void repaintArea(HWND window);
// The ordinary painting of a drawn control, double-buffered: beneath (unless opaque), then
// its own drawing.
void paintDrawn(NativeControl& drawn, HWND window);
void paintInto(NativeControl& drawn, HDC target);
// What the program's drawn controls share (shape, line, picture, picture box): a window of a
// class of the program's own that paints itself, over what lies beneath it unless it is
// opaque, and takes no mouse input, so that presses on it reach what lies beneath
// (HTTRANSPARENT sends them on to the window).
class DrawnControl : public NativeControl, public WindowProcedure {
public:
    bool paintsItself() const override { return true; }
    LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Makes the control's window, of a class registered with registerClass, and records it.
    HWND make(const wchar_t* windowClass, Control& owner, ReaderRole readerRole);
};

// The painting messages of a window that paints itself with `paint`, its whole client area
// into a dc: WM_PAINT on the screen, WM_PRINTCLIENT into a picture. True when the message
// was one of them, which is then answered.
bool paintMessage(HWND window, UINT message, WPARAM wParam, void (*paint)(HWND, HDC));

// The form whose window holds `window`, if it is one of the program's.
Form* formOf(HWND window);
void registerForm(HWND window, Form& form);
void unregisterForm(HWND window);

// The message loop of every loop of the program: runs until done() holds; pumpWaiting runs
// once through what is waiting. Every key-down goes to its window's Form::keyDown
// before it is translated and dispatched.
void runLoop(const std::function<bool()>& done);
bool pumpWaiting();
// Wakes a loop that waits, so that it looks at its condition again.
void wakeLoop();

// The hidden window that takes the program's own posted messages, which reach it from
// every loop, the system's dialogs' and menus' included.
HWND messageSink();
inline constexpr UINT kTimerWoke = WM_APP + 1;         // wParam: the timer's number
inline constexpr UINT kNeverPosted = WM_APP + 0x3FFF;  // a message no one sends
// From the sink: the timer with that number asked to be woken (timer.cpp).
void timerWoke(WPARAM number);

// Whether the program is moving the focus itself just now (control.cpp), and the program's
// own moving of it.
bool programFocusing();
void focusQuietly(HWND window);

// A menu item was chosen: its number as WM_COMMAND gives it (menu.cpp).
void menuChosen(UINT number);

// Each control window of a form, its descendants included.
void forEachControl(HWND form, const std::function<void(NativeControl&)>& visit);

// Set on a window while it is shown modally.
inline constexpr const wchar_t* kModalProperty = L"FormsModal";

// The Shift, Ctrl and Alt keys held now, as the windows' handlers take them.
int shiftState();

// The program's top-level windows that are enabled now, except `except`; disables them,
// for a modal window or box, and gives them back for enableAgain.
std::vector<HWND> disableOthers(HWND except);
void enableAgain(const std::vector<HWND>& windows);

}  // namespace forms::win32
