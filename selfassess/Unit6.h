// The result window: the verdict of the questionnaire completed last.
#pragma once

#include "Buttons.h"
#include "Form.h"
#include "StdCtrls.h"

class TRez : public TForm {
public:
    explicit TRez(TComponent* owner);

    TBitBtn* OKBtn;
    TEdit* rezult;

    void OKBtnClick(TObject* Sender);
};

extern TRez* Rez;
