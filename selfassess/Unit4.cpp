/*
 * Closes the contents window when its OK button is clicked.
 */
#include "Unit4.h"

Thelp1* help1 = nullptr;

void Thelp1::OKbuttonClick(TObject*) {
    help1->Close();
}
