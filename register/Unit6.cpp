/*
 * Cancelling the report options closes the window without asking anything.
 */
#include "Unit6.h"

TFormPS* FormPS = nullptr;

void TFormPS::Button2Click(TObject*) {
    Close();
}
