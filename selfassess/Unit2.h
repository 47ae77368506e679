// The learning-styles questionnaire: fourteen statements, each completed by one of three endings; the
// ending position chosen most often gives the verdict.
#pragma once

#include "Buttons.h"
#include "Form.h"
#include "StdCtrls.h"

#include <array>
#include <cstdint>

class Tmacstili : public TForm {
public:
    explicit Tmacstili(TComponent* owner);

    TLabel* jj;
    TRadioButton* ra;
    TRadioButton* rb;
    TRadioButton* rc;
    TBitBtn* CancelBtn;
    TBitBtn* Ok;

    void CancelBtnClick(TObject* Sender);
    void OkClick(TObject* Sender);
    void raClick(TObject* Sender);
    void rbClick(TObject* Sender);
    void rcClick(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
};

extern Tmacstili* macstili;

constexpr int StatementCount = 14;
// Number of the statement on show, 1 to 14 (1 whenever the window is hidden).
extern std::uint8_t StatementNo;
// Confirmed answers of the current run per ending position; index 1 to 3 (index 0 unused).
extern std::array<std::uint8_t, 4> EndingTally;
// Entries 1 to 14: the stems; statement n has its endings at 12+3n, 13+3n and 14+3n (index 0 unused).
extern const std::array<const char*, 57> StatementTexts;
// The verdict of each ending position, index 1 to 3 (index 0 unused).
extern const std::array<const char*, 4> StyleVerdicts;

// The verdict of the ending position with the highest tally; on a tie the earliest position wins.
QString RankedStyleVerdict(std::uint8_t hearing, std::uint8_t seeing, std::uint8_t doing);
