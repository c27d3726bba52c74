#pragma once
// The common ground of the controls and of what holds them.
//
// A Container is a window's client area, a frame or a page of a tab control. Controls are
// made with Container::add, which places them in that container and gives them to its
// window: the window owns every control of its own, in frames and on pages too, and
// destroys them in the reverse order of their making, before its own native window. Each
// control's destructor destroys its native part; nothing else does.
//
// Creation order is stacking order: each control lies over those made before it in the
// same container. Creation order is also the default tab order (Form::setTabOrder).
//
// Native parts are made late: a control made in a window that has not made its own native
// part yet (a window loaded hidden) keeps every property in here, and makes its native part,
// with all of them, when the window makes its own (Form: at its first showing, or when
// anything asks for its handle). handle() makes them at once, so that a test or a back end
// that asks for one finds it made.
//
// All of it runs on the one user-interface thread.
//
// Names, across the whole contract:
// - A property that the windows set and read keeps the name it has in the forms runtime
//   they are written for, capital included: Caption(), Text(), Value(), Checked(),
//   Enabled(), Interval(), Tab(), Tabs(), TabCaption(), BackColor(), FillColor(),
//   BorderColor(). Its writer is set and the name: setCaption(), setText(), setEnabled().
// - An event is a member named as the event: Click, Change, KeyDown, Timer.
// - Everything else is lower camel case: the runtime's own parts and settings (name(),
//   place(), style(), handle(), keyPreview), and the hooks from a back end (clicked()).
// - One word, one meaning: a stored value and a question put to the toolkit never share a
//   name. A question whose answer is the toolkit's at this moment ends in Now
//   (canFocusNow(), Form::showingNow()).
//
// The native part. Each control, window and menu keeps what its back end makes in a
// `std::unique_ptr<Native, NativeDeleter>`: Native is declared here and defined only by the
// back end, one file per control, so the contract never sees a toolkit type. The deleter's
// one operator() is defined in that same file, where Native is complete; a plain
// unique_ptr would need the complete type wherever the control is destroyed.

#include <memory>
#include <string>
#include <utility>

#include "twips.h"

namespace forms {

class Form;
class Control;

// What a back end holds for a control or a container: a widget pointer, a window handle.
// Only the back end looks inside.
using NativeHandle = void*;

// The native part of a window, a control or the application is declared in the contract's
// header as `struct Native;` and defined by the back end alone, so that no header of the
// contract includes a toolkit. It is held as `std::unique_ptr<Native, NativeDeleter>`: the
// default deleter would have to see the whole Native wherever the owner's destructor is
// compiled, while NativeDeleter's one operator is defined in the back end's file, beside
// Native itself. Every class with a native part declares the same pair; this is the one
// explanation of it.

class Container {
public:
    virtual ~Container() = default;

    virtual Form& form() = 0;
    // Where the native parts of the controls in here go.
    virtual NativeHandle containerHandle() const = 0;

    // Makes a control in this container; the window keeps it until it is destroyed.
    template <class C, class... Args>
    C& add(Args&&... args) {
        auto control = std::make_unique<C>(*this, std::forward<Args>(args)...);
        C& made = *control;
        adopt(std::move(control));
        return made;
    }

private:
    void adopt(std::unique_ptr<Control> control);
};

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }
    Container& container() const { return container_; }
    Form& form() const { return container_.form(); }

    TwipRect place() const { return place_; }
    void setPlace(TwipRect place);

    void setVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // What a screen reader says of the control: by default its caption; a control that shows
    // a value (a counter, a cell) is better named by what the value is, and its text then
    // becomes the description.
    void setAccessibleName(const std::string& name);
    void setAccessibleDescription(const std::string& description);
    const std::string& accessibleName() const { return accessibleName_; }
    const std::string& accessibleDescription() const { return accessibleDescription_; }

    // Whether the control can hold the keyboard focus at all: text boxes, buttons, option
    // buttons and tab controls can; labels, shapes, lines, pictures and frames never do.
    virtual bool takesFocus() const { return false; }
    // Whether it can take the focus now: it takes focus, is enabled and is shown (its
    // frame or page included).
    bool canFocusNow() const;
    void setFocus();
    bool hasFocus() const;

    // The native part, made now if the window had not made it yet.
    NativeHandle handle() const;
    bool hasNative() const { return handle_ != nullptr; }
    // From the back end, when it has made the native part.
    void setHandle(NativeHandle handle) { handle_ = handle; }

protected:
    Control(Container& container, std::string name, TwipRect place);

    // Each kind of control calls this at the end of its constructor: the native part is made
    // now if the window has made its own, else with the window's.
    void makeNativeWithForm();

private:
    friend class Form;
    // Makes the native part of this kind of control and gives it what the control holds
    // beyond what every control holds (a caption, a text, a selection).
    virtual void makeNativePart() = 0;
    // makeNativePart, then what every control holds.
    void makeNativeNow();

    // Implemented by the back end, for every kind of control at once.
    void nativePlace();
    void nativeVisible();
    void nativeEnabled();
    void nativeAccessible();
    bool nativeShowing() const;
    void nativeFocus();
    bool nativeHasFocus() const;

    Container& container_;
    std::string name_;
    TwipRect place_;
    bool visible_ = true;
    bool enabled_ = true;
    std::string accessibleName_;
    std::string accessibleDescription_;
    NativeHandle handle_ = nullptr;
};

}  // namespace forms
