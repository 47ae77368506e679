// The student editing window: an empty grid over a row of 22 letter buttons. Nothing is bound to
// data; cancelling asks whether to save the changes.
#pragma once

#include "DBGrid.h"
#include "ExtCtrls.h"
#include "Form.h"
#include "StdCtrls.h"

class TFormRK : public TForm {
public:
    explicit TFormRK(TComponent* owner);

    TPanel* Panel1;
    TButton* Button1;
    TButton* Button2;
    TPanel* Panel2;
    TPanel* Panel4;
    TDBGrid* DBGrid1;
    TPanel* Panel3;
    TButton* Button3;
    TButton* Button4;
    TButton* Button5;
    TButton* Button6;
    TButton* Button7;
    TButton* Button8;
    TButton* Button9;
    TButton* Button10;
    TButton* Button11;
    TButton* Button12;
    TButton* Button13;
    TButton* Button14;
    TButton* Button15;
    TButton* Button16;
    TButton* Button17;
    TButton* Button18;
    TButton* Button19;
    TButton* Button20;
    TButton* Button21;
    TButton* Button22;
    TButton* Button23;
    TButton* Button24;

    void Button2Click(TObject* Sender);
};

extern TFormRK* FormRK;
