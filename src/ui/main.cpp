// Цветогад: foretell whether the square turns red or black.

#include <QApplication>

#include "forms/application.h"
#include "program.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("tsvetogad");
    QApplication::setApplicationDisplayName("Цветогад");
    forms::prepareApplication(app);

    Program program;
    program.start();
    return QApplication::exec();
}
