// The yardstick of the start-up benchmark: a bare Qt window with a menu bar and a one-line label, built
// the way the programs are built. It is compiled with the same flags, linked with the same probe, started
// by startup_bench in the same folder and environment, and its QApplication gets the same platform setup
// (InitPlatform: the classic style and palette, the font substitutions and the application's font, the
// accessible interfaces), so that the difference to a program is what the program and its form layer
// add. The widgets are plain Qt ones, laid out as a form's window is (a menu bar over the client area);
// the window has the size of the register's main window.
#include "Platform.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    InitPlatform(app);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Mērogs"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QMenuBar;
    bar->setNativeMenuBar(false);
    bar->addMenu(QStringLiteral("&Fails"))->addAction(QStringLiteral("&Beigt"), &app, &QApplication::quit);
    layout->setMenuBar(bar);
    layout->addWidget(new QLabel(QStringLiteral("Viena rinda teksta")));
    window.resize(424, 217);
    window.show();
    return app.exec();
}
