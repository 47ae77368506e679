/*
 * Applies the colour picked in the palette when OK is clicked. With BackgroundMode non-zero it
 * paints the background of the listed windows and text boxes and resets the mode to 0. Otherwise
 * it sets the text colour of every listed memo, edit, label, radio button and checkbox. Cancel
 * only closes.
 */
#include "Unit7.h"

#include "Kvotest.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"

TKrasudlg* Krasudlg = nullptr;

void TKrasudlg::OKBtnClick(TObject*) {
    if (BackgroundMode != 0) {
        TControl* const targets[] = {Kvoforma, Smadzenes, macstili, Rez,           Rez->rezult,
                                     Krasudlg, help1,     help2,    help2->noteik, help1->Memo1};
        for (TControl* target : targets)
            target->setColor(Palete->ForegroundColor());
        // Because of this reset, the next OK changes text colours unless the mode is set again.
        BackgroundMode = 0;
    } else {
        TControl* const targets[] = {help1->Memo1,  help2->noteik, Rez->rezult,   macstili->jj,
                                     macstili->ra,  macstili->rb,  macstili->rc,  Smadzenes->j1,
                                     Smadzenes->j2, Smadzenes->j3, Smadzenes->j4, Smadzenes->j5,
                                     Smadzenes->j6, Smadzenes->j7, Smadzenes->j8};
        for (TControl* target : targets)
            target->Font()->setColor(Palete->ForegroundColor());
    }
    Krasudlg->Close();
}

void TKrasudlg::CancelBtnClick(TObject*) {
    Krasudlg->Close();
}
