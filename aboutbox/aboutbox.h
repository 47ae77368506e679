// The start-up block of the aboutbox program.
#pragma once

// Runs the units' start-up work and creates the about window, which checks the frame files.
void CreateAboutboxForms();

// The start-up block: CreateAboutboxForms, then the about window until it is closed.
void AboutboxStartup();
