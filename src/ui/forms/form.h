#pragma once
// A window as the program expects it.
//
// - Loading: a window is made, then its Load runs once, before anyone sees it (FormRef
//   does both at the first reference). It stays hidden until it is shown.
// - Native part: a window makes its native window, and those of its controls, at its first
//   showing; until then what its Load set lives in the controls (control.h). Anything that
//   asks for a handle, a test's driver or a back end, has it made at once; so does a tab
//   control, whose parts are native from the start. Menus are native from the start too:
//   a back end whose menu bar is a part of the window (Qt) makes the window for the first
//   menu, one whose bar is a menu of its own (Win32) gives it to the window when it is made.
// - showModal shows it in the centre of the screen, frame included, and returns only
//   once it is unloaded; meanwhile every other window of the program takes no input,
//   while timers go on firing. show shows it without waiting (the main window).
// - Unload closes it; the close box unloads it with no handler of the program. A window
//   is never destroyed while its own code runs: FormRef destroys it once its Load and its
//   modal showing have returned.
// - Keys: every key-down of the window reaches keyDown first. With keyPreview the
//   window's KeyDown sees it before anything else; then Tab moves the focus in the tab
//   order, Enter presses the focused button or else the default button, Escape presses
//   the cancel button (with none, Escape does nothing), and the arrows move within a
//   group of option buttons. An option group is one stop of the tab order: its selected
//   option, or its first option in the order when none is selected.
// - Mouse: a press on the client area, or on a shape, line or picture lying on it, is the
//   window's MouseDown, with the place in twips. The second press of a double click is
//   no press: a double click is one MouseDown (and one Click of a label).

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "colour.h"
#include "control.h"
#include "event.h"
#include "twips.h"

namespace forms {

class CommandButton;
class Menu;
class OptionButton;

enum class BorderStyle {
    Sizable,      // a frame that can be dragged; the layout keeps its places
    FixedSingle,  // a fixed frame
    FixedDialog,  // a fixed dialog frame
};

struct FormStyle {
    BorderStyle border = BorderStyle::FixedSingle;
    bool minButton = false;
    bool maxButton = false;
    // Whether the window has a task-bar entry of its own; one without is owned by the
    // main window.
    bool taskbarEntry = true;
    Colour backColor = systemColour(kButtonFace);
};

class Form : public Container {
public:
    Form(std::string name, std::string caption, TwipSize clientSize, FormStyle style = {});
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return name_; }
    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& caption);
    TwipSize clientSize() const { return clientSize_; }

    // What a screen reader says of the window besides its caption, as the window opens.
    // Each change is told at once as a change of the description of what has the focus in
    // the window, the window itself or a control of it, which readers speak: that is how a
    // window tells the player what happened without changing anything on the screen (the
    // main window each guess, the champions window the places read by the arrows).
    void setAccessibleDescription(const std::string& description);
    const std::string& accessibleDescription() const { return accessibleDescription_; }
    const FormStyle& style() const { return style_; }

    // Runs once, when the window has been made, before anyone sees it.
    virtual void Load() {}

    void Unload();
    bool unloaded() const { return unloaded_; }
    // Raised once, as the window begins to unload: by Unload, by its close box, or because
    // the program ends. The window is still there; nothing can stop the unloading.
    Event<> Unloading;

    void showModal();
    void show();
    // Asks the toolkit whether the window is on the screen now.
    bool showingNow() const;

    void setDefaultButton(CommandButton& button) { defaultButton_ = &button; }
    void setCancelButton(CommandButton& button) { cancelButton_ = &button; }
    CommandButton* defaultButton() const { return defaultButton_; }
    CommandButton* cancelButton() const { return cancelButton_; }

    // The order in which Tab visits the controls; by default the order of their making.
    // Controls left out follow in that order.
    void setTabOrder(std::initializer_list<Control*> order);
    const std::vector<Control*>& tabOrder() const { return tabOrder_; }
    // Where Tab (forward) or Shift+Tab goes from `from` (none: from outside the window).
    Control* nextInTabOrder(const Control* from, bool forward) const;
    Control* focusedControl() const;

    // A menu of the menu bar; the first one gives the window its menu bar.
    Menu& addMenu(const std::string& name, const std::string& caption);

    bool keyPreview = false;
    Event<int, int> KeyDown;              // key code, Shift state
    Event<int, int, int, int> MouseDown;  // button, Shift state, x and y in twips

    Form& form() override { return *this; }
    NativeHandle containerHandle() const override { return client_; }
    // The native window, made now if it was not made yet: making it changes nothing that the
    // program can see, so a const window may do it.
    NativeHandle handle() const;
    bool hasNative() const { return window_ != nullptr; }
    // Makes the native window and the native parts of the controls made so far, if it has
    // not been done.
    void makeNativeParts();

    // From the back end: a key-down in this window. True when the window used it up, so
    // that the control with the focus must not see it.
    bool keyDown(int keyCode, int shift);
    // From the back end: a press on the window's own surface.
    void mouseDown(int button, int shift, TwipPoint at);
    // From the back end: the close box.
    void closeBox();

private:
    friend class Container;
    void keep(std::unique_ptr<Control> control);
    bool moveInOptionGroup(OptionButton& from, bool forward);
    bool isGroupStop(const OptionButton& option) const;
    void focusFirst();

    // Implemented by the back end.
    void makeNative();
    void destroyNative();
    void nativeCaption();
    void nativeAccessible();
    void nativeShow(bool modal);
    void nativeHide();
    void nativeRunModal();
    bool nativeVisible() const;
    NativeHandle nativeMenuBar();

    std::string name_;
    std::string caption_;
    std::string accessibleDescription_;
    TwipSize clientSize_;
    FormStyle style_;
    bool unloaded_ = false;
    bool shownOnce_ = false;
    bool makingNative_ = false;
    CommandButton* defaultButton_ = nullptr;
    CommandButton* cancelButton_ = nullptr;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<std::unique_ptr<Menu>> menus_;
    std::vector<Control*> tabOrder_;
    NativeHandle window_ = nullptr;
    NativeHandle client_ = nullptr;
    struct Native;
    struct NativeDeleter {
        void operator()(Native* native) const;
    };
    std::unique_ptr<Native, NativeDeleter> native_;
};

}  // namespace forms
