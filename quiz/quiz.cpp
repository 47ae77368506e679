/*
 * Creates the quiz window first, so Database1 connects dbVidrel before the editor opens its table,
 * then the editor and the about window; Run follows.
 */
#include "quiz.h"

#include "Application.h"
#include "dati.h"
#include "jautajumi.h"
#include "parProg.h"

void CreateQuizForms() {
    Application->Initialize();
    Application->CreateForm(fJautajumi);
    Application->CreateForm(fDati);
    Application->CreateForm(fParProg);
}

void QuizStartup() {
    CreateQuizForms();
    Application->Run();
}
