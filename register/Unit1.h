// The main window of the register: its menu opens the five dialogs, each modally, and ends the
// program. The client area is an empty picture.
#pragma once

#include "ExtCtrls.h"
#include "Form.h"
#include "Menus.h"

class TFormGalva : public TForm {
public:
    explicit TFormGalva(TComponent* owner);

    TMainMenu* MainMenu1;
    TMenuItem* Uzskaite1;
    TMenuItem* Klientu1;
    TMenuItem* Instrumentu1;
    TMenuItem* Rediana1;
    TMenuItem* Klientu2;
    TMenuItem* Instrumentu2;
    TMenuItem* Prskats1;
    TMenuItem* Klienti1;
    TMenuItem* Instrumenti1;
    TMenuItem* Paldzba1;
    TMenuItem* Saturs1;
    TMenuItem* Par1;
    TMenuItem* Beigt1;
    TImage* Image1;

    void Klientu1Click(TObject* Sender);
    void Instrumentu1Click(TObject* Sender);
    void Klientu2Click(TObject* Sender);
    void Instrumentu2Click(TObject* Sender);
    void Klienti1Click(TObject* Sender);
    void Par1Click(TObject* Sender);
    void Beigt1Click(TObject* Sender);
};

extern TFormGalva* FormGalva;
