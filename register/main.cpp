/*
 * Starts the register program: the Qt application, the platform layer and the window icon, then
 * its start-up block.
 */
#include "Application.h"
#include "Platform.h"
#include "register.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    InitPlatform(app);
    app.setWindowIcon(QIcon(QPixmap::fromImage(RegisterIcon())));
    return RunStartupBlock(&RegisterStartup);
}
