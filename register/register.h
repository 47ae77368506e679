// The start-up block of the register program, and its icon.
#pragma once

#include <QImage>

// Runs the units' start-up work and creates the six windows in order, the main window first.
void CreateRegisterForms();

// The start-up block: CreateRegisterForms, then the message loop until the main window closes.
void RegisterStartup();

// The program's icon: one 32 x 32 picture in 16 colours.
QImage RegisterIcon();
