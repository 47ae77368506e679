/*
 * Closes the error window when its OK button is clicked.
 */
#include "Unit8.h"

Tkluda* kluda = nullptr;

void Tkluda::OKButtonClick(TObject*) {
    kluda->Close();
}
