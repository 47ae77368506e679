/*
 * Cancelling the student editing window asks Yes/No/Cancel and closes on any answer except Cancel.
 */
#include "Unit5.h"

#include "Dialogs.h"

TFormRK* FormRK = nullptr;

void TFormRK::Button2Click(TObject*) {
    if (MessageDlg(QStringLiteral("Ir veiktas izmaiņas. Saglabāt izmaiņas ?"), mtConfirmation,
                   mbYes | mbNo | mbCancel, 0) != mrCancel)
        Close();
}
