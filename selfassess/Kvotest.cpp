/*
 * Handles the main window's events. Once the window is created, application hints are routed to
 * the status panel, and the menu commands open the other windows. Activation, painting, clicks and
 * mouse moves reset the status to its ready text, and deactivation blanks it.
 */
#include "Kvotest.h"

#include "Application.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit7.h"

TKvoforma* Kvoforma = nullptr;
std::uint8_t BackgroundMode = 0;

namespace {
const QString kReady = QStringLiteral("Gatavs darbam");
}

void TKvoforma::FormCreate(TObject*) {
    // From here on, every hint the application reports, such as a highlighted menu item's, reaches
    // the status panel through ShowHint.
    Application->OnHint = Handler(this, &TKvoforma::ShowHint);
}

void TKvoforma::ShowHint(TObject*) {
    Statusbar->setCaption(Application->Hint());
}

void TKvoforma::Par1Click(TObject*) {
    // The picture gets the first animation frame only after the window is shown.
    Infopar->Show();
    Infopar->Ikona->Picture()->LoadFromFile(QStringLiteral("a1.bmp"));
}

void TKvoforma::Izeja1Click(TObject*) {
    Kvoforma->Close();
}

void TKvoforma::Fonakrasa1Click(TObject*) {
    Krasudlg->setCaption(QStringLiteral("Fona krasa"));
    Krasudlg->Show();
    // The flag is set after Show returns and tells the colour dialog to work on backgrounds. The
    // text colour command sets it back to zero.
    BackgroundMode = 1;
}

void TKvoforma::Tekstakrasa1Click(TObject*) {
    Krasudlg->setCaption(QStringLiteral("Teksta krasa"));
    Krasudlg->Show();
    BackgroundMode = 0;
}

void TKvoforma::KreisaLabasmadzenupuslodesdominance1Click(TObject*) {
    Smadzenes->Show();
}

void TKvoforma::Macibustili1Click(TObject*) {
    macstili->Show();
}

void TKvoforma::Saturs1Click(TObject*) {
    help1->Show();
}

void TKvoforma::Noteikumi1Click(TObject*) {
    help2->Show();
}

void TKvoforma::FormActivate(TObject*) {
    Statusbar->setCaption(kReady);
}

void TKvoforma::FormPaint(TObject*) {
    Statusbar->setCaption(kReady);
}

void TKvoforma::FormClick(TObject*) {
    Statusbar->setCaption(kReady);
}

void TKvoforma::FormMouseMove(TObject*, TShiftState, int, int) {
    Statusbar->setCaption(kReady);
}

void TKvoforma::FormDeactivate(TObject*) {
    Statusbar->setCaption(QStringLiteral(" "));
}
