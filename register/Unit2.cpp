/*
 * Closes the about window when its button is clicked or Esc is pressed.
 */
#include "Unit2.h"

TFormPar* FormPar = nullptr;

void TFormPar::Button1Click(TObject*) {
    FormPar->Close();
}

void TFormPar::Button1KeyDown(TObject*, Word& Key, TShiftState) {
    if (Key == VK_ESCAPE) Close();
}
