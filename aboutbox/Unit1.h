// The about window of the aboutbox program: product name, version and the picture animated from the
// frame files a1.bmp .. a38.bmp in the current directory. It is the program's only window, so closing
// it ends the program.
#pragma once

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Form.h"
#include "StdCtrls.h"

#include <cstdint>

class TInfopar : public TForm {
public:
    explicit TInfopar(TComponent* Owner);

    TPanel* Panel1;
    TImage* Ikona;
    TLabel* ProductName;
    TLabel* Version;
    TPanel* Panel2;
    TBitBtn* OKbutton;
    TTimer* Timer1;

    void OKbuttonClick(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void FormCreate(TObject* Sender);
};

extern TInfopar* Infopar;

// The number of the frame loaded last (0: none yet, or frame 38); only Timer1Timer touches it.
extern std::uint8_t FrameNo;

// The file name of frame n (1..38): "a<n>.bmp", no leading zeros, no path.
QString FrameFileName(int n);

// The number of frame files the animation cycles through.
constexpr int FrameCount = 38;
