#include "aboutbox.h"

#include "Application.h"
#include "Unit1.h"

void AboutboxStartup() {
    Application->Initialize();
    Application->CreateForm(Infopar);
    Application->Run();
}
