// The start-up block of selfassess.
#pragma once

// Creates the nine windows in order, the questionnaire window first (the main window); the program's
// creation order, which the start-up block runs before its message loop.
void CreateSelfassessForms();

// The start-up block: CreateSelfassessForms, then the message loop until the main window closes.
void SelfassessStartup();
