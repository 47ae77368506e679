// The main window: its menu, the status line and the flag through which the two colour commands tell
// the colour dialog what it is to colour.
#pragma once

#include "ExtCtrls.h"
#include "Form.h"
#include "Menus.h"

#include <cstdint>

class TKvoforma : public TForm {
public:
    explicit TKvoforma(TComponent* owner);

    TMainMenu* Kvomenu;
    TMenuItem* Tests1;
    TMenuItem* KreisaLabasmadzenupuslodesdominance1;
    TMenuItem* Macibustili1;
    TMenuItem* N1;
    TMenuItem* Izeja1;
    TMenuItem* Opcijas1;
    TMenuItem* Fonakrasa1;
    TMenuItem* Tekstakrasa1;
    TMenuItem* Paligs1;
    TMenuItem* Saturs1;
    TMenuItem* Noteikumi1;
    TMenuItem* Par1;
    TPanel* Statusbar;
    TPanel* Panel2;

    void FormCreate(TObject* Sender);
    void ShowHint(TObject* Sender);
    void Par1Click(TObject* Sender);
    void Izeja1Click(TObject* Sender);
    void Fonakrasa1Click(TObject* Sender);
    void Tekstakrasa1Click(TObject* Sender);
    void KreisaLabasmadzenupuslodesdominance1Click(TObject* Sender);
    void Macibustili1Click(TObject* Sender);
    void Saturs1Click(TObject* Sender);
    void Noteikumi1Click(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FormPaint(TObject* Sender);
    void FormClick(TObject* Sender);
    void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void FormDeactivate(TObject* Sender);
};

extern TKvoforma* Kvoforma;
// Non-zero: the colour dialog sets background colours; zero: text colours.
extern std::uint8_t BackgroundMode;
