// The form description of the question bank editor.
#include "dati.h"

#include <QImage>

namespace {
#include "pictures/BtnApstip.xpm"
#include "pictures/BtnAtcelt.xpm"
#include "pictures/BtnBeigt.xpm"
#include "pictures/BtnDzest.xpm"
#include "pictures/BtnPievienot.xpm"

// The glyphs as stored: 256 colours (8 bits per pixel) or 24-bit colour.
QImage Glyph256(const char* const xpm[]) {
    // Conversion keeps only as many palette entries as the glyph uses; resize pads the table to
    // 256 entries with zero values, so a glyph of 16 colours keeps indices 0 to 15 and gains 240
    // unused entries.
    QImage image = QImage(xpm).convertToFormat(QImage::Format_Indexed8);
    QVector<QRgb> colours = image.colorTable();
    colours.resize(256);
    image.setColorTable(colours);
    return image;
}
// The 24-bit glyphs drop any palette and keep one RGB triple per pixel.
QImage Glyph24(const char* const xpm[]) {
    return QImage(xpm).convertToFormat(QImage::Format_RGB888);
}
} // namespace

// Builds the editor in parent order: the outer panel, the grid, the button bar with its five
// buttons, then the table with its six fields, the data source and qTemp. Handlers are wired only
// after every component exists, and the table opens last, so the state change of that open already
// reaches sJautajumiStateChange.
TfDati::TfDati(TComponent* Owner) : TForm(Owner) {
    setName(QStringLiteral("fDati"));
    setPixelsPerInch(96);
    setCaption(QStringLiteral("Jautājumi"));
    setPosition(poDefaultPosOnly);
    Font()->Assign(TFont(QStringLiteral("MS Sans Serif"), -13, clBlack));
    // Left, top, width and height of the window.
    SetBounds(209, 315, 791, 378);

    PnlDati = new TPanel(this, QStringLiteral("PnlDati"));
    PnlDati->SetBounds(0, 0, 783, 351);
    // The panel fills the form, and its 15-pixel border frames the grid; the grid fills whatever
    // the bottom-aligned button bar leaves.
    PnlDati->setAlign(alClient);
    PnlDati->setBorderWidth(15);
    PnlDati->setTabOrder(0);

    dbgJautajumi = new TDBGrid(this, QStringLiteral("dbgJautajumi"), PnlDati);
    dbgJautajumi->SetBounds(16, 16, 751, 270);
    dbgJautajumi->setAlign(alClient);
    // dgConfirmDelete asks before deletes made from the grid itself, and dgCancelOnExit cancels an
    // appended record left unchanged when focus leaves the grid.
    dbgJautajumi->setOptions(dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines |
                             dgConfirmDelete | dgCancelOnExit);
    dbgJautajumi->TitleFont()->Assign(TFont(QStringLiteral("MS Sans Serif"), -13, clBlack));
    dbgJautajumi->setTabOrder(0);

    Panel1 = new TPanel(this, QString(), PnlDati);
    Panel1->SetBounds(16, 286, 751, 49);
    Panel1->setAlign(alBottom);
    Panel1->setTabOrder(1);

    // The three captioned buttons are 97 wide but only 96 apart (16, 112, 208), so neighbours
    // share one pixel column; the two square buttons at 371 and 399 do the same with 29 and 28.
    BtnPievienot = new TBitBtn(this, QStringLiteral("BtnPievienot"), Panel1);
    BtnPievienot->SetBounds(16, 10, 97, 29);
    BtnPievienot->setCaption(QStringLiteral("Pievienot"));
    BtnPievienot->setHint(QStringLiteral("Pievienot"));
    BtnPievienot->setGlyph(Glyph256(BtnPievienot_xpm), 2);
    BtnPievienot->setTabOrder(0);

    BtnDzest = new TBitBtn(this, QStringLiteral("BtnDzest"), Panel1);
    BtnDzest->SetBounds(112, 10, 97, 29);
    BtnDzest->setCaption(QStringLiteral("Dzēst"));
    BtnDzest->setHint(QStringLiteral("Dzēst"));
    BtnDzest->setGlyph(Glyph256(BtnDzest_xpm), 2);
    BtnDzest->setTabOrder(1);

    BtnBeigt = new TBitBtn(this, QStringLiteral("BtnBeigt"), Panel1);
    BtnBeigt->SetBounds(208, 10, 97, 29);
    BtnBeigt->setCaption(QStringLiteral("Beigt"));
    BtnBeigt->setHint(QStringLiteral("Beigt"));
    BtnBeigt->setGlyph(Glyph24(BtnBeigt_xpm), 1);
    BtnBeigt->setTabOrder(2);

    BtnApstip = new TBitBtn(this, QStringLiteral("BtnApstip"), Panel1);
    BtnApstip->SetBounds(371, 10, 29, 29);
    BtnApstip->setHint(QStringLiteral("Apstiprināt"));
    BtnApstip->setGlyph(Glyph24(BtnApstip_xpm), 2);
    // Confirm and cancel start disabled, matching the browse state the table opens in.
    BtnApstip->setEnabled(false);
    BtnApstip->setTabOrder(3);

    BtnAtcelt = new TBitBtn(this, QStringLiteral("BtnAtcelt"), Panel1);
    BtnAtcelt->SetBounds(399, 10, 29, 29);
    BtnAtcelt->setHint(QStringLiteral("Atcelt"));
    BtnAtcelt->setGlyph(Glyph24(BtnAtcelt_xpm), 2);
    BtnAtcelt->setEnabled(false);
    BtnAtcelt->setTabOrder(4);

    // dbVidrel is the database that the quiz window's Database1 connects, and the quiz window is
    // created first.
    tJautajumi = new TTable(this, QStringLiteral("tJautajumi"));
    tJautajumi->setDatabaseName(QStringLiteral("dbVidrel"));
    tJautajumi->setTableName(QStringLiteral("jautajumi.dbf"));

    // Created first, NUMURS becomes Fields()[0], which tJautajumiNewRecord and NextNumber take as
    // the record number; keep it first.
    tJautajumiNUMURS = new TFloatField(this, QStringLiteral("tJautajumiNUMURS"));
    tJautajumiNUMURS->setFieldName(QStringLiteral("NUMURS"));
    tJautajumiNUMURS->setDisplayLabel(QStringLiteral("Numurs"));
    tJautajumiNUMURS->setDisplayWidth(3);
    tJautajumiNUMURS->setDataSet(tJautajumi);

    tJautajumiJAUTAJUMS = new TStringField(this, QStringLiteral("tJautajumiJAUTAJUMS"), 70);
    tJautajumiJAUTAJUMS->setFieldName(QStringLiteral("JAUTAJUMS"));
    tJautajumiJAUTAJUMS->setDisplayLabel(QStringLiteral("Jautājums"));
    tJautajumiJAUTAJUMS->setDisplayWidth(40);
    tJautajumiJAUTAJUMS->setDataSet(tJautajumi);

    tJautajumiVAR1 = new TStringField(this, QStringLiteral("tJautajumiVAR1"), 30);
    tJautajumiVAR1->setFieldName(QStringLiteral("VAR1"));
    tJautajumiVAR1->setDisplayLabel(QStringLiteral("Pirmais Variants"));
    tJautajumiVAR1->setDisplayWidth(15);
    tJautajumiVAR1->setDataSet(tJautajumi);

    tJautajumiVAR2 = new TStringField(this, QStringLiteral("tJautajumiVAR2"), 30);
    tJautajumiVAR2->setFieldName(QStringLiteral("VAR2"));
    tJautajumiVAR2->setDisplayLabel(QStringLiteral("Otrais Variants"));
    tJautajumiVAR2->setDisplayWidth(15);
    tJautajumiVAR2->setDataSet(tJautajumi);

    tJautajumiVAR3 = new TStringField(this, QStringLiteral("tJautajumiVAR3"), 30);
    tJautajumiVAR3->setFieldName(QStringLiteral("VAR3"));
    tJautajumiVAR3->setDisplayLabel(QStringLiteral("Trešais Variants"));
    tJautajumiVAR3->setDisplayWidth(15);
    tJautajumiVAR3->setDataSet(tJautajumi);

    tJautajumiATBILDE = new TSmallintField(this, QStringLiteral("tJautajumiATBILDE"));
    tJautajumiATBILDE->setFieldName(QStringLiteral("ATBILDE"));
    tJautajumiATBILDE->setDisplayLabel(QStringLiteral("Atbilde"));
    tJautajumiATBILDE->setDisplayWidth(3);
    tJautajumiATBILDE->setDataSet(tJautajumi);

    sJautajumi = new TDataSource(this, QStringLiteral("sJautajumi"));
    sJautajumi->setDataSet(tJautajumi);

    // qTemp shares the database and serves only NextNumber's MAX query.
    qTemp = new TQuery(this, QStringLiteral("qTemp"));
    qTemp->setDatabaseName(QStringLiteral("dbVidrel"));

    // The grid is bound only once the data source exists.
    dbgJautajumi->setDataSource(sJautajumi);

    BtnPievienot->OnClick = Handler(this, &TfDati::BtnPievienotClick);
    BtnDzest->OnClick = Handler(this, &TfDati::BtnDzestClick);
    BtnBeigt->OnClick = Handler(this, &TfDati::BtnBeigtClick);
    BtnApstip->OnClick = Handler(this, &TfDati::BtnApstipClick);
    BtnAtcelt->OnClick = Handler(this, &TfDati::BtnAtceltClick);
    sJautajumi->OnStateChange = Handler(this, &TfDati::sJautajumiStateChange);
    // Append triggers this, so a new row has its number before the user types in it.
    tJautajumi->OnNewRecord = Handler(this, &TfDati::tJautajumiNewRecord);
    OnClose = Handler(this, &TfDati::FormClose);

    // As the stored form loads: the table opens once everything is in place.
    tJautajumi->setActive(true);
}
