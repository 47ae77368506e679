// The yardsticks of the start-up benchmark: the least a Qt Widgets program does to show a window, and
// (built with BARE_WINDOW_TEXT) the same window with one line of text on it, which is what it takes to
// bring up the font machinery (fontconfig, FreeType, HarfBuzz) that every window showing text needs.
#include "StartupProbe.h"

#include <QApplication>
#include <QWidget>
#ifdef BARE_WINDOW_TEXT
#include <QLabel>
#endif

int main(int argc, char* argv[]) {
    const ProbeMode mode = ParseProbeMode(argc, argv);
    QApplication app(argc, argv);
    InstallStartupProbe(app, mode);
    QWidget window;
    window.resize(319, 226);
#ifdef BARE_WINDOW_TEXT
    QLabel text(QStringLiteral("Kvorlendums"), &window);
    text.move(133, 16);
#endif
    window.show();
    return app.exec();
}
