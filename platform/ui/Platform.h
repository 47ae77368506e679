// Start-up of the form library on top of a QApplication: the classic look, its colours and the
// font faces the form descriptions name.
#pragma once

class QApplication;

// Call once after the QApplication exists and before the first form is created.
void InitPlatform(QApplication& app);
