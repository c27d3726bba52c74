#include "application.h"

#include <algorithm>

#include "form.h"

namespace forms {

Application* Application::current_ = nullptr;

Application& Application::instance() {
    return *current_;
}

void Application::formMade(Form& form) {
    forms_.push_back(&form);
}

void Application::formDestroyed(Form& form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), &form), forms_.end());
    // The next main window starts a program of its own (as each test does).
    if (&form == mainWindow_) {
        mainWindow_ = nullptr;
        ending_ = false;
    }
}

void Application::formUnloaded(Form& form) {
    if (&form == mainWindow_) {
        end();
    }
}

void Application::end() {
    if (ending_) {
        return;
    }
    ending_ = true;
    // Unloading only closes a window; none is destroyed here, so the list stays whole.
    const std::vector<Form*> open = forms_;
    for (Form* form : open) {
        if (form != mainWindow_) {
            form->Unload();
        }
    }
    nativeEnd();
}

}  // namespace forms
