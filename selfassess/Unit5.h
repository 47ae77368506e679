// The rules window: how each questionnaire is answered.
#pragma once

#include "Buttons.h"
#include "Form.h"
#include "StdCtrls.h"

class Thelp2 : public TForm {
public:
    explicit Thelp2(TComponent* owner);

    TBitBtn* OKbutton;
    TMemo* noteik;

    void OKbuttonClick(TObject* Sender);
};

extern Thelp2* help2;
