/*
 * Closes the rules window when its OK button is clicked.
 */
#include "Unit5.h"

Thelp2* help2 = nullptr;

void Thelp2::OKbuttonClick(TObject*) {
    help2->Close();
}
