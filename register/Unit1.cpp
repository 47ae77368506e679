/*
 * Menu handlers of the register's main window: each opens one dialog modally through its global
 * pointer, so the main window waits until that dialog closes, and Beigt closes the main window.
 */
#include "Unit1.h"

#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"

TFormGalva* FormGalva = nullptr;

void TFormGalva::Klientu1Click(TObject*) {
    FormUK->ShowModal();
}

void TFormGalva::Instrumentu1Click(TObject*) {
    FormUI->ShowModal();
}

void TFormGalva::Klientu2Click(TObject*) {
    FormRK->ShowModal();
}

void TFormGalva::Instrumentu2Click(TObject*) {}

void TFormGalva::Klienti1Click(TObject*) {
    FormPS->ShowModal();
}

void TFormGalva::Par1Click(TObject*) {
    FormPar->ShowModal();
}

void TFormGalva::Beigt1Click(TObject*) {
    FormGalva->Close();
}
