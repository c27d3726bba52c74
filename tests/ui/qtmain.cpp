// Runs the widget tests inside one QApplication, as the program runs its windows.

#include <gtest/gtest.h>

#include <QApplication>

#include "forms/application.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    forms::prepareApplication(app);
    return RUN_ALL_TESTS();
}
