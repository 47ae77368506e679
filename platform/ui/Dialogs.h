// The standard message boxes: ShowMessage, MessageDlg and the error boxes.
//
// Each box is modal over the whole program, centred on the screen, and ends at once (with its escape
// answer) while the program is ending.
#pragma once

#include "Types.h"

#include <QMessageBox>

// A plain box: no icon, one "OK" button, captioned with the application's title.
void ShowMessage(const QString& message);

// A question box captioned after its type ("Confirm" for mtConfirmation) with the given buttons in the
// order Yes, No, OK, Cancel, Abort, Retry, Ignore ("&Yes", "&No", "OK", "Cancel", ...), with the type's
// icon. The default button is OK, else Yes, else Retry; Esc and the close box answer Cancel (or No, or
// OK when there is no Cancel).
TModalResult MessageDlg(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);

// What a box does while the program is ending: return at once (its escape answer), or wait for the
// user all the same, outside the loops that the ending program ends (the start-up block's error box).
enum class BoxWhileEnding { Return, Wait };

// A box with one "OK" button, the given caption and icon.
void ShowMessageBox(const QString& text, const QString& caption, QMessageBox::Icon icon,
                    BoxWhileEnding whileEnding = BoxWhileEnding::Return);
