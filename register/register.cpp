/*
 * Creates the register program's six windows and runs its message loop. The icon is an image built
 * from an embedded picture.
 */
#include "register.h"

#include "Application.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"

#include "pictures/register.xpm"

void CreateRegisterForms() {
    Application->Initialize();
    // The main window is created first, before the five others.
    Application->CreateForm(FormGalva);
    Application->CreateForm(FormPar);
    Application->CreateForm(FormUK);
    Application->CreateForm(FormUI);
    Application->CreateForm(FormRK);
    Application->CreateForm(FormPS);
}

void RegisterStartup() {
    CreateRegisterForms();
    Application->Run();
}

QImage RegisterIcon() {
    return QImage(register_xpm);
}
