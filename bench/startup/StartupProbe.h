// The measuring end of the start-up benchmark. Its object file is linked into each probe binary: a
// program built from its own main.cpp and units, or the yardstick window (yardstick.cpp). Nothing is
// added to the programs' code: the probe hooks itself into the QApplication's construction
// (Q_COREAPP_STARTUP_FUNCTION) and watches Qt's events from an application-wide filter.
//
// startup_bench tells the probe what to do through the environment variable STARTUP_PROBE:
//   first-show      prints "shown <CLOCK_MONOTONIC ns>" once the first top-level window has been exposed
//                   and painted, then ends the process at once (its peak memory is then the parent's
//                   ru_maxrss from wait4);
//   idle:SECONDS    lets the program settle for one second after its first window is shown, then run
//                   SECONDS more, prints "idle <CPU ns> <wall ns>" for that stretch and ends the process.
// Without the variable the probe does nothing, and the binary is the program.
#pragma once

// The variable's name, shared with startup_bench.
#define STARTUP_PROBE_VARIABLE "STARTUP_PROBE"
