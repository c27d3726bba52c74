// The program in the page: its files in /home/web_user of the page's file system, kept in the
// browser's storage (storage.h), the run loop of the back end (page.h), and the player's
// regional settings from the browser.

#include "forms/application.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "forms/form.h"
#include "page.h"
#include "storage.h"

extern "C" char* forms_decimal_separator();

namespace forms {

namespace {
const char* const kHome = "/home/web_user";
}

struct Application::Native {
    std::string title;
};

void Application::NativeDeleter::operator()(Native* native) const {
    delete native;
}

// The page is titled as the program until its main window shows its own caption; the game's
// records lie in the player's home of the page's file system.
Application::Application(int&, char**, const ProgramIdentity& program)
    : native_(new Native{program.title}) {
    current_ = this;
    web::setPageTitle(program.title);
    mkdir("/home", 0755);
    mkdir(kHome, 0755);
    if (chdir(kHome) != 0) {
        (void)chdir("/");
    }
    web::keepFiles();
}

Application::~Application() {
    current_ = nullptr;
}

int Application::exec() {
    if (!mainWindow_ || ending_) {
        return 0;
    }
    web::tellIfFilesDoNotLast(kHome, native_->title);
    web::runUntil([this] { return ending_; });
    web::showPageEnded();
    return 0;
}

// The page paints what changed once the program waits; a box waits for that painting before
// it comes over the windows.
void Application::paintShown() {
    web::waitForPaint();
}

std::string Application::decimalSeparator() const {
    char* separator = forms_decimal_separator();
    std::string result = separator && *separator ? separator : ".";
    std::free(separator);
    return result;
}

// The windows have been unloaded; each open box sees the ending from its own wait and
// closes, and the run loop returns once the code of the windows has returned to it.
void Application::nativeEnd() {}

}  // namespace forms
