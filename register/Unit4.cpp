/*
 * Cancelling the instrument window asks Yes/No/Cancel and closes on any answer except Cancel.
 */
#include "Unit4.h"

#include "Dialogs.h"

TFormUI* FormUI = nullptr;

void TFormUI::Button2Click(TObject*) {
    if (MessageDlg(QStringLiteral("Ir veiktas izmaiņas. Saglabāt izmaiņas ?"), mtConfirmation,
                   mbYes | mbNo | mbCancel, 0) != mrCancel)
        Close();
}
