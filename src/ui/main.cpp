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
    // The desktop entry and the theme icon share this id; the bundled sizes serve a build
    // that runs uninstalled.
    QApplication::setDesktopFileName("org.example.tsvetogad");
    QIcon bundledIcon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        bundledIcon.addFile(QStringLiteral(":/icons/%1.png").arg(size));
    QApplication::setWindowIcon(QIcon::fromTheme("org.example.tsvetogad", bundledIcon));
    forms::prepareApplication(app);

    Program program;
    program.start();
    return QApplication::exec();
}
