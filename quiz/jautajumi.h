// The quiz window: one question of the bank at a time with its three answer variants on three
// buttons, "<" and ">" to step through the bank in the table's record order, and a menu that opens
// the bank editor and the about window and ends the program. It is the program's main window.
#pragma once

#include "Db.h"
#include "Form.h"
#include "Menus.h"
#include "StdCtrls.h"

#include <cstdint>

class TfJautajumi : public TForm {
public:
    explicit TfJautajumi(TComponent* Owner);

    TLabel* eJautajums;
    TButton* b1;
    TButton* b2;
    TButton* b3;
    TButton* bPrev;
    TButton* bNext;
    TMainMenu* MainMenu1;
    TMenuItem* Mudui1;
    TMenuItem* Jautjumi1;
    TMenuItem* N1;
    TMenuItem* Parprogrammu1;
    TMenuItem* Beigt1;
    TTable* tJautajumi;
    TDataSource* sJautajumi;
    TFloatField* tJautajumiNUMURS;
    TStringField* tJautajumiJAUTAJUMS;
    TStringField* tJautajumiVAR1;
    TStringField* tJautajumiVAR2;
    TStringField* tJautajumiVAR3;
    TSmallintField* tJautajumiATBILDE;
    TDatabase* Database1;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void b1Click(TObject* Sender);
    void b2Click(TObject* Sender);
    void b3Click(TObject* Sender);
    void bPrevClick(TObject* Sender);
    void bNextClick(TObject* Sender);
    void Jautjumi1Click(TObject* Sender);
    void Parprogrammu1Click(TObject* Sender);
    void Beigt1Click(TObject* Sender);

    // Puts the current record on the window.
    void ShowQuestion();
    // One question back or forward, when the walk allows it.
    void MovePrior();
    void MoveNext();
    // Tells the user whether variant Answer (1..3) is the right one.
    void CheckAnswer(std::int32_t Answer);
    // The editor may have deleted or changed the question on display since the window showed it. An
    // answer or a step forward begins here: when the window no longer shows the current record, it
    // shows it now and the action ends, silently (Abort), so that the user answers, or steps on
    // from, the question that took the other's place.
    void CheckQuestionOnDisplay();
};

extern TfJautajumi* fJautajumi;

// The record count of the quiz window's table, taken when the window is created and each time it is
// activated.
extern std::int32_t QuestionCount;
// The 1-based number of the question on display: 1 at start, one up or down with each accepted step.
extern std::int32_t QuestionPos;
