/*
 * Builds the student details dialog. Seven captions run down the left, each beside its entry
 * field, above a bottom strip with confirm and cancel buttons.
 */
#include "Unit3.h"

TFormUK::TFormUK(TComponent* owner) : TForm(owner) {
    setName(QStringLiteral("FormUK"));
    setPixelsPerInch(96);
    setCaption(QStringLiteral("Informācija par studentu"));
    setBorderStyle(bsDialog);
    setBorderIcons(biSystemMenu);
    setPosition(poScreenCenter);
    setClientSize(239, 234);
    Font()->Assign(TFont(QStringLiteral("MS Sans Serif"), -11, clWindowText));

    // The 41-pixel button strip sits at 234 − 41 = 193, and the upper panel takes the 193 pixels
    // above it.
    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    Panel1->SetBounds(0, 193, 239, 41);
    Panel1->setAlign(alBottom);
    Panel1->setTabOrder(0);

    Button1 = new TButton(this, QStringLiteral("Button1"), Panel1);
    Button1->SetBounds(24, 8, 75, 25);
    Button1->setCaption(QStringLiteral("&Apstiprināt"));
    Button1->setTabOrder(0);

    Button2 = new TButton(this, QStringLiteral("Button2"), Panel1);
    Button2->SetBounds(152, 8, 75, 25);
    Button2->setCaption(QStringLiteral("At&celt"));
    Button2->setTabOrder(1);

    Panel2 = new TPanel(this, QStringLiteral("Panel2"));
    Panel2->SetBounds(0, 0, 239, 193);
    Panel2->setAlign(alClient);
    Panel2->setTabOrder(1);

    // Makes a caption 13 pixels high on the upper panel. Each caption's top is 5 or 6 pixels below
    // the top of the field it names (14 against 8, 173 against 168). Its right edge lies at 77 or
    // 79, before the fields start at 88.
    const auto label = [this](const char* name, int left, int top, int width, const QString& caption) {
        auto* l = new TLabel(this, QString::fromLatin1(name), Panel2);
        l->SetBounds(left, top, width, 13);
        l->setCaption(caption);
        return l;
    };
    Label1 = label("Label1", 49, 14, 30, QStringLiteral("Vārds:"));
    Label2 = label("Label2", 37, 38, 42, QStringLiteral("Uzvārds:"));
    Label4 = label("Label4", 40, 62, 39, QStringLiteral(" Adrese:"));
    Label3 = label("Label3", 4, 94, 73, QStringLiteral("Personas kods:"));
    Label5 = label("Label5", 33, 118, 44, QStringLiteral("Telefons:"));
    Label7 = label("Label7", 40, 150, 37, QStringLiteral("Nodaļa:"));
    Label6 = label("Label6", 20, 173, 57, QStringLiteral("Instruments:"));

    eVards = new TEdit(this, QStringLiteral("eVards"), Panel2);
    eVards->SetBounds(88, 8, 137, 21);
    eVards->setTabOrder(0);

    eUzvards = new TEdit(this, QStringLiteral("eUzvards"), Panel2);
    eUzvards->SetBounds(88, 32, 137, 21);
    eUzvards->setTabOrder(1);

    eAdrese = new TEdit(this, QStringLiteral("eAdrese"), Panel2);
    eAdrese->SetBounds(88, 56, 137, 21);
    eAdrese->setTabOrder(2);

    ePersonasKods = new TMaskEdit(this, QStringLiteral("ePersonasKods"), Panel2);
    ePersonasKods->SetBounds(88, 88, 81, 21);
    // In this mask, 0 is a required digit and \- is a literal dash, so the field takes six digits,
    // a dash and five digits: 12 characters, as MaxLength says. ;1 keeps the dash in Text and _
    // marks the empty places. The initial text is those 12 places, blank apart from the dash.
    ePersonasKods->setEditMask(QStringLiteral("000000\\-00000;1;_"));
    ePersonasKods->setMaxLength(12);
    ePersonasKods->setText(QStringLiteral("      -     "));
    ePersonasKods->setTabOrder(3);

    eTalrunis = new TMaskEdit(this, QStringLiteral("eTalrunis"), Panel2);
    eTalrunis->SetBounds(88, 112, 81, 21);
    // Seven required digits and no literals, so the mask and MaxLength both come to seven
    // characters.
    eTalrunis->setEditMask(QStringLiteral("0000000;1;_"));
    eTalrunis->setMaxLength(7);
    eTalrunis->setText(QStringLiteral("       "));
    eTalrunis->setTabOrder(4);

    dbNodala = new TComboBox(this, QStringLiteral("dbNodala"), Panel2);
    dbNodala->SetBounds(88, 144, 145, 21);
    dbNodala->setStyle(csDropDown);
    dbNodala->setItemHeight(13);
    dbNodala->setText(QStringLiteral("Speciālā klavieru nod."));
    dbNodala->setTabOrder(5);

    dbInstruments = new TComboBox(this, QStringLiteral("dbInstruments"), Panel2);
    dbInstruments->SetBounds(88, 168, 145, 21);
    dbInstruments->setStyle(csDropDown);
    dbInstruments->setItemHeight(13);
    dbInstruments->setText(QStringLiteral("Pianīns"));
    dbInstruments->setTabOrder(6);

    // Focus starts in the first name field, and tab order runs from 0 to 6 down the upper panel.
    setActiveControl(eVards);

    Button2->OnClick = Handler(this, &TFormUK::Button2Click);
}
