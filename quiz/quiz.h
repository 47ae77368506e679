// The start-up block of the quiz program.
#pragma once

// Creates the quiz window (which opens the question bank), the editor and the about window, in this
// order, and runs the quiz window until it is closed.
void QuizStartup();
