// The brain-hemisphere dominance questionnaire: eight statements to tick; the odd-numbered ones count
// for the right hemisphere, the even-numbered ones for the left.
#pragma once

#include "Buttons.h"
#include "Form.h"
#include "StdCtrls.h"

#include <array>
#include <cstdint>

class TSmadzenes : public TForm {
public:
    explicit TSmadzenes(TComponent* owner);

    TBitBtn* OKbutton;
    TBitBtn* CancelBtn;
    TCheckBox* j1;
    TCheckBox* j2;
    TCheckBox* j3;
    TCheckBox* j4;
    TCheckBox* j5;
    TCheckBox* j6;
    TCheckBox* j7;
    TCheckBox* j8;

    // j1 ... j8 in order.
    std::array<TCheckBox*, 8> Statements() const { return {j1, j2, j3, j4, j5, j6, j7, j8}; }

    void CancelBtnClick(TObject* Sender);
    void OKbuttonClick(TObject* Sender);
    void FormShow(TObject* Sender);
};

extern TSmadzenes* Smadzenes;
// Ticks among j1, j3, j5, j7 and among j2, j4, j6, j8 during an evaluation; 0 otherwise.
extern std::uint8_t OddTally;
extern std::uint8_t EvenTally;
