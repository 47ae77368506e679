/*
 * Handlers of the question bank editor. The buttons drive tJautajumi through Append, Delete, Post
 * and Cancel and hand focus back to the grid; the state change that follows reaches
 * sJautajumiStateChange, which switches the buttons. An Append fires tJautajumiNewRecord, which
 * asks NextNumber for the number, and NextNumber reuses qTemp for a MAX query. Closing with an
 * edit or insert pending asks whether to save first.
 */
#include "dati.h"

#include "Dialogs.h"

TfDati* fDati = nullptr;

namespace {
// NextNumber needs a table name for its query, and only a TTable gives one; any other data set
// stops here with an exception before any SQL is built.
TTable* AsTable(TDataSet* dataSet) {
    auto* table = dynamic_cast<TTable*>(dataSet);
    if (!table) throw Exception(QStringLiteral("Invalid class typecast"));
    return table;
}
} // namespace

void TfDati::BtnPievienotClick(TObject*) {
    tJautajumi->Append();
    dbgJautajumi->SetFocus();
}

void TfDati::BtnDzestClick(TObject*) {
    tJautajumi->Delete();
    dbgJautajumi->SetFocus();
}

void TfDati::BtnBeigtClick(TObject*) {
    Close();
}

void TfDati::BtnApstipClick(TObject*) {
    tJautajumi->Post();
    dbgJautajumi->SetFocus();
}

void TfDati::BtnAtceltClick(TObject*) {
    tJautajumi->Cancel();
    dbgJautajumi->SetFocus();
}

void TfDati::sJautajumiStateChange(TObject*) {
    // States not listed here leave the buttons as they were.
    switch (sJautajumi->State()) {
    case dsInactive:
        BtnPievienot->setEnabled(false);
        BtnDzest->setEnabled(false);
        BtnApstip->setEnabled(false);
        BtnAtcelt->setEnabled(false);
        break;
    case dsBrowse:
        BtnPievienot->setEnabled(true);
        BtnDzest->setEnabled(true);
        BtnApstip->setEnabled(false);
        BtnAtcelt->setEnabled(false);
        break;
    case dsEdit:
    case dsInsert:
        BtnPievienot->setEnabled(false);
        BtnDzest->setEnabled(false);
        BtnApstip->setEnabled(true);
        BtnAtcelt->setEnabled(true);
        break;
    }
}

void TfDati::FormClose(TObject*, TCloseAction&) {
    // Only a pending edit or insert leads to the question; otherwise the window closes at once.
    if (sJautajumi->State() != dsEdit && sJautajumi->State() != dsInsert) return;
    switch (
        MessageDlg(QStringLiteral("Vai saglabāt izmaiņas ?"), mtConfirmation, mbYes | mbNo | mbCancel, 0)) {
    case mrYes:
        tJautajumi->Post();
        break;
    case mrNo:
        tJautajumi->Cancel();
        break;
    default:
        dbgJautajumi->SetFocus();
        // Abort raises a silent exception, so the close stops and the editor stays open with the
        // change still pending.
        Abort();
    }
}

void TfDati::tJautajumiNewRecord(TDataSet* DataSet) {
    // Fields()[0] is NUMURS because the form creates that field first.
    tJautajumi->Fields()[0]->setValue(QVariant(NextNumber(DataSet)));
}

QString TfDati::NextNumber(TDataSet* DataSet) {
    qTemp->Close();
    qTemp->SQL()->Clear();
    // For field NUMURS of jautajumi.dbf this reads SELECT MAX(NUMURS) FROM jautajumi.dbf; a
    // highest value of 41 gives "42", and an empty table gives a null MAX and "1".
    const QString statement = QStringLiteral("SELECT MAX(") + DataSet->Fields()[0]->FieldName() +
                              QStringLiteral(") FROM ") + AsTable(DataSet)->TableName();
    qTemp->SQL()->Add(statement);
    qTemp->Open();
    const QVariant highest = qTemp->Fields()[0]->Value();
    if (highest.isNull()) return QStringLiteral("1");
    const QString next = IntToStr(StrToInt(qTemp->Fields()[0]->AsString()) + 1);
    // The number travels in a string of four characters: a longer one would be cut to a number that
    // is already taken, so it is refused and no new record is made.
    if (next.size() > 4)
        throw EConvertError(QStringLiteral("Nākamais numurs %1 neietilpst četros ciparos").arg(next));
    return next;
}
