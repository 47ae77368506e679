// The about window of the quiz: its logo and version. It has no code; its close box hides it.
#pragma once

#include "ExtCtrls.h"
#include "Form.h"
#include "StdCtrls.h"

class TfParProg : public TForm {
public:
    explicit TfParProg(TComponent* Owner);

    TImage* ImgLogo;
    TLabel* LblVersija;
    TPanel* a;
    TPanel* b;
};

extern TfParProg* fParProg;
