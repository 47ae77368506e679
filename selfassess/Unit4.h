// The contents window: what each questionnaire finds out.
#pragma once

#include "Buttons.h"
#include "Form.h"
#include "StdCtrls.h"

class Thelp1 : public TForm {
public:
    explicit Thelp1(TComponent* owner);

    TBitBtn* OKbutton;
    TMemo* Memo1;

    void OKbuttonClick(TObject* Sender);
};

extern Thelp1* help1;
