// Runs the widget tests inside one QApplication, as the program runs its windows.

#include <gtest/gtest.h>

#include <QApplication>

#include "forms/application.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Also when ctest lists the tests at build time: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    forms::prepareApplication(app);
    return RUN_ALL_TESTS();
}
