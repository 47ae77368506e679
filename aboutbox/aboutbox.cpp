/*
 * Initializes the application, creates the about window, then runs the event loop.
 */
#include "aboutbox.h"

#include "Application.h"
#include "Unit1.h"

void CreateAboutboxForms() {
    Application->Initialize();
    Application->CreateForm(Infopar);
}

void AboutboxStartup() {
    CreateAboutboxForms();
    Application->Run();
}
