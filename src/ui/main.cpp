// Цветогад: foretell whether the square turns red or black.

#include "forms/application.h"
#include "identity.h"
#include "program.h"

int main(int argc, char* argv[]) {
    forms::Application app(
        argc, argv,
        {.title = identity::kTitle, .name = identity::kName, .desktopId = identity::kAppId});
    Program program;
    program.start();
    return app.exec();
}
