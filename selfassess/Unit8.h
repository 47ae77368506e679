// The error window: the program's own message box for a missing frame file.
#pragma once

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Form.h"
#include "StdCtrls.h"

class Tkluda : public TForm {
public:
    explicit Tkluda(TComponent* owner);

    TPanel* Panel1;
    TBitBtn* OKButton;
    TLabel* err;
    TImage* Image1;

    void OKButtonClick(TObject* Sender);
};

extern Tkluda* kluda;
