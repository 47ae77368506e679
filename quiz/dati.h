// The question bank editor: every record of the bank in an editable grid, with buttons to add, delete,
// confirm and cancel that follow the table's state, and a save question when the window is closed
// with a change pending. New records are numbered one above the highest number in the bank.
#pragma once

#include "Buttons.h"
#include "Db.h"
#include "ExtCtrls.h"
#include "Form.h"

class TfDati : public TForm {
public:
    explicit TfDati(TComponent* Owner);

    TPanel* PnlDati;
    TDBGrid* dbgJautajumi;
    TPanel* Panel1;
    TBitBtn* BtnPievienot;
    TBitBtn* BtnDzest;
    TBitBtn* BtnBeigt;
    TBitBtn* BtnApstip;
    TBitBtn* BtnAtcelt;
    TTable* tJautajumi;
    TFloatField* tJautajumiNUMURS;
    TStringField* tJautajumiJAUTAJUMS;
    TStringField* tJautajumiVAR1;
    TStringField* tJautajumiVAR2;
    TStringField* tJautajumiVAR3;
    TSmallintField* tJautajumiATBILDE;
    TDataSource* sJautajumi;
    TQuery* qTemp;

    void BtnPievienotClick(TObject* Sender);
    void BtnDzestClick(TObject* Sender);
    void BtnBeigtClick(TObject* Sender);
    void BtnApstipClick(TObject* Sender);
    void BtnAtceltClick(TObject* Sender);
    void sJautajumiStateChange(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void tJautajumiNewRecord(TDataSet* DataSet);

    // The number for a new record of DataSet (a TTable): one above the highest stored in its first
    // field, "1" when there is none, as text.
    QString NextNumber(TDataSet* DataSet);
};

extern TfDati* fDati;
