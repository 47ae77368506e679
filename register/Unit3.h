// The student's details: name, address, personal code, telephone, department and instrument. Nothing
// reads them; cancelling asks whether to save the changes.
#pragma once

#include "ComboBox.h"
#include "ExtCtrls.h"
#include "Form.h"
#include "MaskEdit.h"
#include "StdCtrls.h"

class TFormUK : public TForm {
public:
    explicit TFormUK(TComponent* owner);

    TPanel* Panel1;
    TButton* Button1;
    TButton* Button2;
    TPanel* Panel2;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label4;
    TLabel* Label3;
    TLabel* Label5;
    TLabel* Label7;
    TLabel* Label6;
    TEdit* eVards;
    TEdit* eUzvards;
    TEdit* eAdrese;
    TMaskEdit* ePersonasKods;
    TMaskEdit* eTalrunis;
    TComboBox* dbNodala;
    TComboBox* dbInstruments;

    void Button2Click(TObject* Sender);
};

extern TFormUK* FormUK;
