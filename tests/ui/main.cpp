// Runs the window tests inside one running program of the forms runtime, as the game runs
// its windows.

#include <gtest/gtest.h>

#include <cstdlib>

#include "forms/application.h"
#include "identity.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests, as the build does, needs no windows and so no display.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    int status = 0;
    {
        forms::Application app(
            argc, argv,
            {.title = identity::kTitle, .name = identity::kName, .desktopId = identity::kAppId});
        status = RUN_ALL_TESTS();
    }
#ifdef __EMSCRIPTEN__
    // In a page, a main that has waited for the page's events returns to nobody: the
    // program ends, and tells its status, only by exit.
    std::exit(status);
#endif
    return status;
}
