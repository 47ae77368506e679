// The measuring end of the start-up benchmark, linked into each probe binary (a program's units with
// the program's own main() steps, or the bare window).
//
// A probe binary is started by startup_bench with one of:
//   --first-show          prints "shown <CLOCK_MONOTONIC ns>" once the first top-level window has been
//                         exposed and painted, then ends the process at once;
//   --idle SECONDS        lets the program settle for one second after its first window is shown,
//                         then run SECONDS more, prints "idle <CPU ns> <wall ns>" for that stretch and
//                         ends the process.
// Nothing is added to the programs: the probe watches Qt's events from an application-wide filter.
#pragma once

class QApplication;

struct ProbeMode {
    bool idle = false;
    double idleSeconds = 0;
};

// Reads and removes the probe's own arguments, so that the rest can go to QApplication. Ends the
// process with a usage message when they are missing or wrong.
ProbeMode ParseProbeMode(int& argc, char** argv);

// Installs the filter that reports the first shown window.
void InstallStartupProbe(QApplication& app, const ProbeMode& mode);
