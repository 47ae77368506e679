/*
 * Creates the Qt application and platform, then runs the aboutbox start-up block.
 */
#include "Application.h"
#include "Platform.h"
#include "aboutbox.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    InitPlatform(app);
    return RunStartupBlock(&AboutboxStartup);
}
