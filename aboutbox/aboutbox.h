// The start-up block of the aboutbox program.
#pragma once

// Creates the about window (which checks the frame files) and runs it until it is closed.
void AboutboxStartup();
