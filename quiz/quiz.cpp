#include "quiz.h"

#include "Application.h"
#include "dati.h"
#include "jautajumi.h"
#include "parProg.h"

void QuizStartup() {
    Application->Initialize();
    Application->CreateForm(fJautajumi);
    Application->CreateForm(fDati);
    Application->CreateForm(fParProg);
    Application->Run();
}
