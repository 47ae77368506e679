// The form description of the quiz window.
#include "jautajumi.h"

#include <QIcon>
#include <QPixmap>

namespace {
#include "pictures/fJautajumi.xpm"
} // namespace

// Builds the quiz window: the question label, three answer buttons, the two step buttons, the
// menu, the table with its data source and six fields, and Database1. Handlers are wired next, and
// the connection and the table are opened last. FormCreate reads the table's count and current
// record, so it relies on running after this constructor.
TfJautajumi::TfJautajumi(TComponent* Owner) : TForm(Owner) {
    setName(QStringLiteral("fJautajumi"));
    setPixelsPerInch(96);
    setCaption(QStringLiteral("Izvēlies pareizo atbildi"));
    Font()->Assign(TFont(QStringLiteral("MS Sans Serif"), -11, clWindowText));
    setIcon(QIcon(QPixmap::fromImage(QImage(fJautajumi_xpm))));

    eJautajums = new TLabel(this, QStringLiteral("eJautajums"));
    eJautajums->SetBounds(56, 40, 6, 13);
    // "_" holds the place until ShowQuestion puts the question here.
    eJautajums->setCaption(QStringLiteral("_"));

    // The answer buttons get no caption here; ShowQuestion fills them from VAR1 to VAR3. They
    // stand 32 apart at 96, 128 and 160, each 25 high, which leaves 7 pixels between them.
    b1 = new TButton(this, QStringLiteral("b1"));
    b1->SetBounds(56, 96, 193, 25);
    b1->setTabOrder(0);

    b2 = new TButton(this, QStringLiteral("b2"));
    b2->SetBounds(56, 128, 193, 25);
    b2->setTabOrder(1);

    b3 = new TButton(this, QStringLiteral("b3"));
    b3->SetBounds(56, 160, 193, 25);
    b3->setTabOrder(2);

    bPrev = new TButton(this, QStringLiteral("bPrev"));
    bPrev->SetBounds(80, 208, 75, 25);
    bPrev->setCaption(QStringLiteral("<"));
    bPrev->setTabOrder(3);

    bNext = new TButton(this, QStringLiteral("bNext"));
    bNext->SetBounds(168, 208, 75, 25);
    bNext->setCaption(QStringLiteral(">"));
    bNext->setTabOrder(4);

    MainMenu1 = new TMainMenu(this, QStringLiteral("MainMenu1"));
    // Moduļi holds the editor, a "-" separator and the about item; Beigt sits directly on the menu
    // bar.
    Mudui1 = new TMenuItem(this, QStringLiteral("Mudui1"), MainMenu1);
    Mudui1->setCaption(QStringLiteral("&Moduļi"));
    Jautjumi1 = new TMenuItem(this, QStringLiteral("Jautjumi1"), Mudui1);
    Jautjumi1->setCaption(QStringLiteral("Jautājumi"));
    N1 = new TMenuItem(this, QStringLiteral("N1"), Mudui1);
    N1->setCaption(QStringLiteral("-"));
    Parprogrammu1 = new TMenuItem(this, QStringLiteral("Parprogrammu1"), Mudui1);
    Parprogrammu1->setCaption(QStringLiteral("Par programmu"));
    Beigt1 = new TMenuItem(this, QStringLiteral("Beigt1"), MainMenu1);
    Beigt1->setCaption(QStringLiteral("&Beigt"));

    // Same database and file as the editor's tJautajumi, but a separate component with its own
    // cursor; QuestionPos follows only this cursor.
    tJautajumi = new TTable(this, QStringLiteral("tJautajumi"));
    tJautajumi->setDatabaseName(QStringLiteral("dbVidrel"));
    tJautajumi->setTableName(QStringLiteral("jautajumi.dbf"));

    sJautajumi = new TDataSource(this, QStringLiteral("sJautajumi"));
    sJautajumi->setDataSet(tJautajumi);

    // Fields are created in the editor's order; the display widths differ, but no grid shows them
    // here.
    tJautajumiNUMURS = new TFloatField(this, QStringLiteral("tJautajumiNUMURS"));
    tJautajumiNUMURS->setFieldName(QStringLiteral("NUMURS"));
    tJautajumiNUMURS->setDisplayLabel(QStringLiteral("Numurs"));
    tJautajumiNUMURS->setDisplayWidth(7);
    tJautajumiNUMURS->setDataSet(tJautajumi);

    tJautajumiJAUTAJUMS = new TStringField(this, QStringLiteral("tJautajumiJAUTAJUMS"), 70);
    tJautajumiJAUTAJUMS->setFieldName(QStringLiteral("JAUTAJUMS"));
    tJautajumiJAUTAJUMS->setDisplayLabel(QStringLiteral("Jautājums"));
    tJautajumiJAUTAJUMS->setDisplayWidth(30);
    tJautajumiJAUTAJUMS->setDataSet(tJautajumi);

    tJautajumiVAR1 = new TStringField(this, QStringLiteral("tJautajumiVAR1"), 30);
    tJautajumiVAR1->setFieldName(QStringLiteral("VAR1"));
    tJautajumiVAR1->setDisplayLabel(QStringLiteral("Pirmais Variants"));
    tJautajumiVAR1->setDisplayWidth(18);
    tJautajumiVAR1->setDataSet(tJautajumi);

    tJautajumiVAR2 = new TStringField(this, QStringLiteral("tJautajumiVAR2"), 30);
    tJautajumiVAR2->setFieldName(QStringLiteral("VAR2"));
    tJautajumiVAR2->setDisplayLabel(QStringLiteral("Otrais Variants"));
    tJautajumiVAR2->setDisplayWidth(18);
    tJautajumiVAR2->setDataSet(tJautajumi);

    tJautajumiVAR3 = new TStringField(this, QStringLiteral("tJautajumiVAR3"), 30);
    tJautajumiVAR3->setFieldName(QStringLiteral("VAR3"));
    tJautajumiVAR3->setDisplayLabel(QStringLiteral("Trešais Variants"));
    tJautajumiVAR3->setDisplayWidth(18);
    tJautajumiVAR3->setDataSet(tJautajumi);

    tJautajumiATBILDE = new TSmallintField(this, QStringLiteral("tJautajumiATBILDE"));
    tJautajumiATBILDE->setFieldName(QStringLiteral("ATBILDE"));
    tJautajumiATBILDE->setDisplayLabel(QStringLiteral("Atbilde"));
    tJautajumiATBILDE->setDisplayWidth(7);
    tJautajumiATBILDE->setDataSet(tJautajumi);

    // Database1 carries the name dbVidrel, which this table, the editor's table and qTemp all give
    // as their database; with the login prompt off, connecting opens no dialog.
    Database1 = new TDatabase(this, QStringLiteral("Database1"));
    Database1->setDatabaseName(QStringLiteral("dbVidrel"));
    Database1->setDriverName(QStringLiteral("STANDARD"));
    Database1->setSessionName(QStringLiteral("Default"));
    Database1->setLoginPrompt(false);

    setMenu(MainMenu1);
    SetBounds(377, 187, 314, 355);

    b1->OnClick = Handler(this, &TfJautajumi::b1Click);
    b2->OnClick = Handler(this, &TfJautajumi::b2Click);
    b3->OnClick = Handler(this, &TfJautajumi::b3Click);
    bPrev->OnClick = Handler(this, &TfJautajumi::bPrevClick);
    bNext->OnClick = Handler(this, &TfJautajumi::bNextClick);
    Jautjumi1->OnClick = Handler(this, &TfJautajumi::Jautjumi1Click);
    Parprogrammu1->OnClick = Handler(this, &TfJautajumi::Parprogrammu1Click);
    Beigt1->OnClick = Handler(this, &TfJautajumi::Beigt1Click);
    // OnCreate and OnActivate both set QuestionCount, and FormCreate also shows the first record.
    OnCreate = Handler(this, &TfJautajumi::FormCreate);
    OnActivate = Handler(this, &TfJautajumi::FormActivate);

    // As the stored form loads: the connection first, then the table on it.
    Database1->setConnected(true);
    // The table can open only once the connection it names is up.
    tJautajumi->setActive(true);
}
