// Runs the window tests inside one running program of the forms runtime, as the game runs
// its windows.

#include <gtest/gtest.h>

#include "forms/application.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    forms::Application app(argc, argv, "org.example.tsvetogad");
    return RUN_ALL_TESTS();
}
