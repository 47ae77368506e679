/*
 * Closes the result window when its OK button is clicked.
 */
#include "Unit6.h"

TRez* Rez = nullptr;

void TRez::OKBtnClick(TObject*) {
    Rez->Close();
}
