// Цветогад: foretell whether the square turns red or black.

#include <QApplication>
#include <QIcon>

#include "forms/application.h"
#include "program.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("tsvetogad");
    // No application display name: Qt would append it to the title of every other window,
    // and the dialogs must show their own captions alone.
    // The desktop entry and the installed theme icon share this id. The window carries
    // the same picture from the program itself, in the sizes a window's icon is shown
    // in: a theme lookup, or the larger sizes, would cost more of the start-up than the
    // whole of the window's own building.
    QApplication::setDesktopFileName("org.example.tsvetogad");
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size));
    }
    QApplication::setWindowIcon(icon);
    forms::prepareApplication(app);

    Program program;
    program.start();
    return QApplication::exec();
}
