// The yardstick of the start-up benchmark: the least a Qt Widgets program does to show a window.
#include "StartupProbe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    const ProbeMode mode = ParseProbeMode(argc, argv);
    QApplication app(argc, argv);
    InstallStartupProbe(app, mode);
    QWidget window;
    window.resize(319, 226);
    window.show();
    return app.exec();
}
