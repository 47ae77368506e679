// The about window: the program's picture and its three-line title; its one button, or Esc on it,
// closes the window.
#pragma once

#include "ExtCtrls.h"
#include "Form.h"
#include "StdCtrls.h"

class TFormPar : public TForm {
public:
    explicit TFormPar(TComponent* owner);

    TPanel* Panel1;
    TButton* Button1;
    TPanel* Panel2;
    TImage* ProgramIcon;
    TLabel* Label4;
    TLabel* Label1;
    TLabel* Label2;

    void Button1Click(TObject* Sender);
    void Button1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
};

extern TFormPar* FormPar;
