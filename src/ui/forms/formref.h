#pragma once
// A window that exists at most once and is reached by its name: the first reference makes
// it and runs its Load; Unload closes it, and the next reference makes it anew.
//
// A window is never destroyed while its own code runs. While its Load or its modal
// showing is under way, an unload only closes it; it is destroyed when they have
// returned. So a window that the end of the program closes in the middle of its own Load
// (a box it opened, waiting for the player) finishes that Load on a living object.

#include <functional>
#include <memory>

#include "application.h"

namespace forms {

template <class F>
class FormRef {
public:
    using Factory = std::function<std::unique_ptr<F>()>;
    explicit FormRef(Factory make) : make_(std::move(make)) {}
    FormRef(const FormRef&) = delete;
    FormRef& operator=(const FormRef&) = delete;

    // The window, made and loaded if it does not exist. An unloaded window whose code is
    // still running is still the window; one whose code has returned is made anew, unless
    // the program is ending.
    F& operator()() {
        if (form_ && form_->unloaded() && busy_ == 0 && !Application::instance().ending()) {
            form_.reset();
        }
        if (!form_) {
            form_ = make_();
            const Busy busy(*this);
            form_->Load();
        }
        return *form_;
    }

    bool loaded() const { return form_ && !form_->unloaded(); }
    // Whether a window object exists at all, unloaded but still running included.
    bool exists() const { return form_ != nullptr; }

    // Shows the window modally (making it first) and destroys it when it is unloaded.
    void showModal() {
        F& form = (*this)();
        {
            const Busy busy(*this);
            if (!form.unloaded()) {
                form.showModal();
            }
        }
        destroyIfDone();
    }

    // Unloads the window; destroys it at once unless its own code is running.
    void unload() {
        if (!form_) {
            return;
        }
        if (!form_->unloaded()) {
            form_->Unload();
        }
        destroyIfDone();
    }

private:
    class Busy {
    public:
        explicit Busy(FormRef& ref) : ref_(ref) { ++ref_.busy_; }
        ~Busy() { --ref_.busy_; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        FormRef& ref_;
    };

    void destroyIfDone() {
        if (busy_ == 0 && form_ && form_->unloaded()) {
            form_.reset();
        }
    }

    Factory make_;
    std::unique_ptr<F> form_;
    int busy_ = 0;
};

}  // namespace forms
