/*
 * Creates the program's nine windows with Kvoforma first, which makes it the main window, and then
 * runs the message loop until that window closes. The colour dialog's handler reaches into Rez,
 * help1, help2 and the other windows, so all of them exist before the loop starts.
 */
#include "selfassess.h"

#include "Application.h"
#include "Kvotest.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"

void CreateSelfassessForms() {
    Application->CreateForm(Kvoforma);
    Application->CreateForm(kluda);
    Application->CreateForm(macstili);
    Application->CreateForm(Smadzenes);
    Application->CreateForm(help1);
    Application->CreateForm(help2);
    Application->CreateForm(Rez);
    Application->CreateForm(Krasudlg);
    Application->CreateForm(Infopar);
}

void SelfassessStartup() {
    CreateSelfassessForms();
    Application->Run();
}
