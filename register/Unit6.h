// The options of a report on students: where it goes and by which keys it is sorted. No report
// exists; cancelling closes the window without a question.
#pragma once

#include "ExtCtrls.h"
#include "Form.h"
#include "GroupBox.h"
#include "RadioGroup.h"
#include "StdCtrls.h"

class TFormPS : public TForm {
public:
    explicit TFormPS(TComponent* owner);

    TRadioGroup* RadioGroup1;
    TGroupBox* GroupBox2;
    TCheckBox* CheckBox1;
    TCheckBox* CheckBox2;
    TCheckBox* CheckBox3;
    TCheckBox* CheckBox4;
    TPanel* Panel1;
    TButton* Button1;
    TButton* Button2;

    void Button2Click(TObject* Sender);
};

extern TFormPS* FormPS;
