// Runs the window tests inside one running program of the forms runtime, as the game runs
// its windows.

#include <gtest/gtest.h>

#include "forms/application.h"
#include "identity.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests, as the build does, needs no windows and so no display.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    forms::Application app(
        argc, argv,
        {.title = identity::kTitle, .name = identity::kName, .desktopId = identity::kAppId});
    return RUN_ALL_TESTS();
}
