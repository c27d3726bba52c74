#pragma once
// The running program as the windows see it: the toolkit made ready (the classic look,
// the Russian texts of its own dialogs, the fonts), the windows that exist, the main
// window whose unloading ends the program, and the user's regional settings.
//
// Unloading the main window ends the program: every other window is unloaded with it,
// hidden ones included, every open box closes, and from then on no window or box opens
// any more (showModal, msgBox and inputBox return at once). The run loop returns once no
// code of a window is running.

#include <memory>
#include <string>
#include <vector>

namespace forms {

class Form;

// Who the program is: what the toolkit, the desktop and the player know it by.
struct ProgramIdentity {
    const char* title;      // its name as players see it
    const char* name;       // its name among the system's programs, in Latin letters
    const char* desktopId;  // the desktop's name for it: that of its desktop entry and icons
};

class Application {
public:
    // Makes the toolkit ready for the program. Without a display to show windows on it says
    // so in one line, in Russian and in English, under the program's title, and ends the
    // process with exit code 2.
    Application(int& argc, char** argv, const ProgramIdentity& program);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& instance();

    // The window whose unloading ends the program.
    void setMainWindow(Form& form) { mainWindow_ = &form; }
    Form* mainWindow() const { return mainWindow_; }

    // Runs the program until the main window is unloaded and no code of a window runs any
    // more. Gives the process's exit code.
    int exec();

    // True once the main window has been unloaded, until it is destroyed.
    bool ending() const { return ending_; }

    // Puts on the screen what the shown windows have changed and not yet painted. A modal
    // window or a box calls it before it opens, so that the windows behind it show the state
    // they were left in: whatever the code changed in a window just before it opened a modal
    // window or a box over it is on the screen before that comes over it.
    void paintShown();

    // The decimal separator of the user's regional settings, as UTF-8 ("." when they name
    // none).
    std::string decimalSeparator() const;

    // From Form: the windows that exist, and the main window's unloading.
    void formMade(Form& form);
    void formDestroyed(Form& form);
    void formUnloaded(Form& form);
    const std::vector<Form*>& forms() const { return forms_; }

private:
    void end();
    // Implemented by the back end: closes every open box and lets the run loop return.
    void nativeEnd();

    static Application* current_;

    struct Native;
    struct NativeDeleter {
        void operator()(Native* native) const;
    };
    std::unique_ptr<Native, NativeDeleter> native_;
    std::vector<Form*> forms_;
    Form* mainWindow_ = nullptr;
    bool ending_ = false;
};

}  // namespace forms
