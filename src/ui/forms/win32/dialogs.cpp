// The message box on Win32: the system's MessageBoxW, over whichever of the program's
// windows is active, with every other window of the program disabled meanwhile, so that it
// is modal over them all. Its OK button speaks the system's language.

#include "forms/dialogs.h"

#include "forms/application.h"
#include "forms/form.h"
#include "native.h"

namespace forms {

void msgBox(const std::string& prompt, int style, const std::string& title) {
    if (Application::instance().ending()) {
        return;
    }
    HWND owner = GetActiveWindow();
    if (!win32::formOf(owner)) {
        Form* main = Application::instance().mainWindow();
        owner = main ? win32::hwnd(main->handle()) : nullptr;
    }
    const std::vector<HWND> disabled = win32::disableOthers(owner);
    const UINT icon = style == vbExclamation ? MB_ICONWARNING : 0;
    MessageBoxW(owner, win32::wide(fitForBox(prompt)).c_str(), win32::wide(title).c_str(),
                MB_OK | icon);
    win32::enableAgain(disabled);
}

}  // namespace forms
