/*
 * Carries the part of a window that does not depend on the toolkit: its life from making to
 * unloading, its tab order and its keys; the native functions it calls belong to the back end.
 * Controls arrive through keep and stay without native parts until a showing or a request for the
 * handle runs makeNativeParts. Key-downs enter at keyDown, which moves the focus, presses a button
 * or hands arrows to moveInOptionGroup. Unload only marks and hides the window; the destructor
 * takes it apart.
 */
#include "form.h"

#include <algorithm>

#include "application.h"
#include "commandbutton.h"
#include "keys.h"
#include "menu.h"
#include "optionbutton.h"

namespace forms {

Form::Form(std::string name, std::string caption, TwipSize clientSize, FormStyle style)
    : name_(std::move(name)), caption_(std::move(caption)), clientSize_(clientSize), style_(style) {
    // Runs before the constructor body of a derived window, so what is handed over here is as yet
    // only a Form.
    Application::instance().formMade(*this);
}

NativeHandle Form::handle() const {
    if (!window_) {
        const_cast<Form*>(this)->makeNativeParts();
    }
    return window_;
}

// The controls in creation order: a frame before what lies in it, and each over those made
// before it.
void Form::makeNativeParts() {
    // The flag covers the time before makeNative has set window_: a request for the handle in that
    // time comes back here, returns at once and gets null instead of starting a second making.
    if (window_ || makingNative_) {
        return;
    }
    makingNative_ = true;
    makeNative();
    // A description set before the window existed was only stored, so it is passed on now.
    if (!accessibleDescription_.empty()) {
        nativeAccessible();
    }
    for (const auto& control : controls_) {
        if (!control->hasNative()) {
            control->makeNativeNow();
        }
    }
    makingNative_ = false;
}

Form::~Form() {
    Application::instance().formDestroyed(*this);
    // The controls go first, the last made first: a frame outlives what lies in it.
    tabOrder_.clear();
    // Popped one by one because clearing a vector promises no order of destruction.
    while (!controls_.empty()) {
        controls_.pop_back();
    }
    menus_.clear();
    if (window_) {
        destroyNative();
    }
}

void Form::keep(std::unique_ptr<Control> control) {
    // The tab order borrows the pointer that controls_ owns, so it must be taken before the move
    // empties the unique_ptr.
    tabOrder_.push_back(control.get());
    controls_.push_back(std::move(control));
}

void Form::setCaption(const std::string& caption) {
    caption_ = caption;
    if (window_) {
        nativeCaption();
    }
}

void Form::setAccessibleDescription(const std::string& description) {
    if (accessibleDescription_ != description) {
        accessibleDescription_ = description;
        if (window_) {
            nativeAccessible();
        }
    }
}

void Form::Unload() {
    if (unloaded_) {
        return;
    }
    // Set before the event is raised, so a handler that calls Unload again returns at once and
    // Unloading is not raised twice.
    unloaded_ = true;
    Unloading();
    if (window_) {
        nativeHide();
    }
    Application::instance().formUnloaded(*this);
}

void Form::showModal() {
    if (unloaded_ || Application::instance().ending()) {
        // Marked directly while the program ends, so that the caller finds the window finished
        // although it was never shown.
        unloaded_ = true;
        return;
    }
    // The windows behind show what the code changed in them before this one opens over them.
    Application::instance().paintShown();
    makeNativeParts();
    nativeShow(true);
    if (!shownOnce_) {
        shownOnce_ = true;
        // Must come before nativeRunModal, which holds this call until the window is unloaded.
        // Later showings leave the focus alone.
        focusFirst();
    }
    nativeRunModal();
}

void Form::show() {
    if (unloaded_) {
        return;
    }
    makeNativeParts();
    nativeShow(false);
    if (!shownOnce_) {
        shownOnce_ = true;
        focusFirst();
    }
}

bool Form::showingNow() const {
    return window_ && nativeVisible();
}

// Controls not named keep their present relative order behind the named ones: with A, B, C, D,
// naming C and A gives C, A, B, D.
void Form::setTabOrder(std::initializer_list<Control*> order) {
    std::vector<Control*> ordered(order);
    for (Control* control : tabOrder_) {
        if (std::find(ordered.begin(), ordered.end(), control) == ordered.end()) {
            ordered.push_back(control);
        }
    }
    tabOrder_ = std::move(ordered);
}

// A frame holds the focus of an option inside it too; the focused control is the one
// that takes the focus itself.
Control* Form::focusedControl() const {
    for (Control* control : tabOrder_) {
        if (control->takesFocus() && control->hasFocus()) {
            return control;
        }
    }
    return nullptr;
}

// An option group is one stop of the tab order: its selected option where that stands in
// the order, or, when none is selected, its first option in the order.
Control* Form::nextInTabOrder(const Control* from, bool forward) const {
    const int count = int(tabOrder_.size());
    if (count == 0) {
        return nullptr;
    }
    const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), from);
    const int start = at == tabOrder_.end() ? -1 : int(at - tabOrder_.begin());
    const auto* fromOption = dynamic_cast<const OptionButton*>(from);
    for (int step = 1; step <= count; ++step) {
        // With four controls and a start at index 1, forward tries 2, 3, 0, 1 and backward 0, 3,
        // 2, 1; adding count keeps the remainder from going negative. Without a start, forward
        // runs 0 to 3 and backward 3 to 0. The last step returns to the start itself, which is
        // skipped, so null means there is no other stop.
        const int i = start < 0 ? (forward ? step - 1 : count - step)
                                : (start + (forward ? step : -step) + count) % count;
        Control* candidate = tabOrder_[std::size_t(i)];
        if (candidate == from || !candidate->canFocusNow()) {
            continue;
        }
        if (auto* option = dynamic_cast<OptionButton*>(candidate)) {
            // Tab leaves a group at once; it never stops at a second option of it.
            if (fromOption && fromOption->sameGroup(*option)) {
                continue;
            }
            if (!isGroupStop(*option)) {
                continue;
            }
        }
        return candidate;
    }
    return nullptr;
}

bool Form::isGroupStop(const OptionButton& option) const {
    if (option.Value()) {
        return true;
    }
    for (Control* control : tabOrder_) {
        if (control == &option || option.sameGroup(*control)) {
            const auto* member = static_cast<const OptionButton*>(control);
            if (member->Value()) {
                return false;
            }
        }
    }
    // The option passed in comes from tabOrder_, so this search always finds an element to
    // dereference.
    const auto first = std::find_if(tabOrder_.begin(), tabOrder_.end(), [&](Control* control) {
        return control == &option || option.sameGroup(*control);
    });
    return *first == &option;
}

void Form::focusFirst() {
    if (Control* first = nextInTabOrder(nullptr, true)) {
        first->setFocus();
    }
}

// The arrows move to the next or the previous option of the group, in the tab order, and
// select it.
bool Form::moveInOptionGroup(OptionButton& from, bool forward) {
    std::vector<OptionButton*> group;
    for (Control* control : tabOrder_) {
        if (control == &from || from.sameGroup(*control)) {
            if (control->canFocusNow()) {
                group.push_back(static_cast<OptionButton*>(control));
            }
        }
    }
    const auto at = std::find(group.begin(), group.end(), &from);
    // With nowhere to go the arrow still counts as used, so the focused control does not see it.
    if (group.size() < 2 || at == group.end()) {
        return true;
    }
    const std::ptrdiff_t n = std::ptrdiff_t(group.size());
    // Wraps at both ends: of three options, forward from the last gives (2 + 1 + 3) % 3 = 0,
    // backward from the first (0 - 1 + 3) % 3 = 2.
    const std::ptrdiff_t i = ((at - group.begin()) + (forward ? 1 : -1) + n) % n;
    OptionButton& next = *group[std::size_t(i)];
    next.setFocus();
    next.chosen();
    return true;
}

bool Form::keyDown(int keyCode, int shift) {
    if (keyPreview) {
        KeyDown(keyCode, shift);
        // The handler may have unloaded the window; the key then counts as used and moves or
        // presses nothing more.
        if (unloaded_) {
            return true;
        }
    }
    const bool plain = (shift & (vbCtrlMask | vbAltMask)) == 0;
    // Read after KeyDown, so a focus change made by the handler already counts.
    Control* focused = focusedControl();
    switch (keyCode) {
        case vbKeyTab:
            if (!plain) {
                return false;
            }
            if (Control* next = nextInTabOrder(focused, (shift & vbShiftMask) == 0)) {
                next->setFocus();
            }
            return true;
        case vbKeyReturn:
            if (!plain) {
                return false;
            }
            if (auto* button = dynamic_cast<CommandButton*>(focused)) {
                button->press();
                return true;
            }
            if (defaultButton_) {
                defaultButton_->press();
                return true;
            }
            return false;
        case vbKeyEscape:
            if (shift == 0 && cancelButton_) {
                cancelButton_->press();
                return true;
            }
            // Escape alone is used up even without a cancel button; with Shift, Ctrl or Alt held
            // it goes on to the control.
            return shift == 0;
        case vbKeyLeft:
        case vbKeyUp:
        case vbKeyRight:
        case vbKeyDown:
            if (auto* option = dynamic_cast<OptionButton*>(focused); option && plain) {
                return moveInOptionGroup(*option, keyCode == vbKeyRight || keyCode == vbKeyDown);
            }
            return false;
        default:
            return false;
    }
}

void Form::mouseDown(int button, int shift, TwipPoint at) {
    MouseDown(button, shift, at.x, at.y);
}

void Form::closeBox() {
    Unload();
}

Menu& Form::addMenu(const std::string& name, const std::string& caption) {
    // Each Menu is held by pointer, so the returned reference stays valid when later menus make
    // the vector grow.
    menus_.push_back(std::make_unique<Menu>(nativeMenuBar(), name, caption));
    return *menus_.back();
}

}  // namespace forms
