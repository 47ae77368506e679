// The instrument's details: its name and production date. Nothing reads them; cancelling asks
// whether to save the changes.
#pragma once

#include "ExtCtrls.h"
#include "Form.h"
#include "MaskEdit.h"
#include "StdCtrls.h"

class TFormUI : public TForm {
public:
    explicit TFormUI(TComponent* owner);

    TPanel* Panel1;
    TButton* Button1;
    TButton* Button2;
    TPanel* Panel2;
    TLabel* Label3;
    TLabel* Label2;
    TEdit* Edit1;
    TMaskEdit* MaskEdit1;

    void Button2Click(TObject* Sender);
};

extern TFormUI* FormUI;
