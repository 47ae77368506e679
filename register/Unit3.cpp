/*
 * Cancelling the student window asks Yes/No/Cancel and closes on any answer except Cancel.
 */
#include "Unit3.h"

#include "Dialogs.h"

TFormUK* FormUK = nullptr;

void TFormUK::Button2Click(TObject*) {
    if (MessageDlg(QStringLiteral("Ir veiktas izmaiņas. Saglabāt izmaiņas ?"), mtConfirmation,
                   mbYes | mbNo | mbCancel, 0) != mrCancel)
        Close();
}
