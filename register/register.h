// The start-up block of the register program, and its icon.
#pragma once

#include <QImage>

// Creates the six windows in order and runs the message loop until the main window closes.
void RegisterStartup();

// The program's icon: one 32 x 32 picture in 16 colours.
QImage RegisterIcon();
