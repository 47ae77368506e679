// The colour dialog: one of 16 colours, applied as the background of the program's windows or as the
// colour of their texts, as BackgroundMode (unit Kvotest) says.
#pragma once

#include "Buttons.h"
#include "ColorGrid.h"
#include "Form.h"

class TKrasudlg : public TForm {
public:
    explicit TKrasudlg(TComponent* owner);

    TBitBtn* OKBtn;
    TBitBtn* CancelBtn;
    TColorGrid* Palete;

    void CancelBtnClick(TObject* Sender);
    void OKBtnClick(TObject* Sender);
};

extern TKrasudlg* Krasudlg;
