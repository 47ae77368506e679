// The start-up block of the quiz program.
#pragma once

// Runs the units' start-up work and creates the quiz window (which opens the question bank), the
// editor and the about window, in this order.
void CreateQuizForms();

// The start-up block: CreateQuizForms, then the quiz window until it is closed.
void QuizStartup();
