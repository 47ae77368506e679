// aboutbox's own main() steps, watched by the start-up probe.
#include "Application.h"
#include "Platform.h"
#include "StartupProbe.h"
#include "aboutbox.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    const ProbeMode mode = ParseProbeMode(argc, argv);
    QApplication app(argc, argv);
    InstallStartupProbe(app, mode);
    InitPlatform(app);
    return RunStartupBlock(&AboutboxStartup);
}
