// The about window: product name, version and a picture animated from the frame files a1.bmp to
// a38.bmp of the current directory, one frame every 200 ms.
#pragma once

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Form.h"
#include "StdCtrls.h"

#include <cstdint>

class TInfopar : public TForm {
public:
    explicit TInfopar(TComponent* owner);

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
// The frame loaded last (0: none yet, or frame 38).
extern std::uint8_t FrameNo;

// The name of frame n (1 to 38): "a1.bmp" ... "a38.bmp".
QString FrameFileName(int n);
constexpr int FrameCount = 38;
