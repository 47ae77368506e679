/*
 * Builds the instrument details dialog: a name field and a production date field above a bottom
 * strip with confirm and cancel buttons.
 */
#include "Unit4.h"

TFormUI::TFormUI(TComponent* owner) : TForm(owner) {
    setName(QStringLiteral("FormUI"));
    setPixelsPerInch(96);
    setCaption(QStringLiteral("Informācija par instrumentu"));
    setBorderStyle(bsDialog);
    setBorderIcons(biSystemMenu);
    setPosition(poScreenCenter);
    setClientSize(233, 107);
    Font()->Assign(TFont(QStringLiteral("MS Sans Serif"), -11, clWindowText));

    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    Panel1->SetBounds(0, 66, 233, 41);
    Panel1->setAlign(alBottom);
    Panel1->setTabOrder(0);

    Button1 = new TButton(this, QStringLiteral("Button1"), Panel1);
    Button1->SetBounds(16, 8, 75, 25);
    Button1->setCaption(QStringLiteral("&Apstiprināt"));
    Button1->setTabOrder(0);

    Button2 = new TButton(this, QStringLiteral("Button2"), Panel1);
    Button2->SetBounds(104, 8, 75, 25);
    Button2->setCaption(QStringLiteral("At&celt"));
    Button2->setTabOrder(1);

    Panel2 = new TPanel(this, QStringLiteral("Panel2"));
    Panel2->SetBounds(0, 0, 233, 66);
    Panel2->setAlign(alClient);
    Panel2->setTabOrder(1);

    Label3 = new TLabel(this, QStringLiteral("Label3"), Panel2);
    Label3->SetBounds(8, 14, 59, 13);
    Label3->setCaption(QStringLiteral("Nosaukums:"));

    Label2 = new TLabel(this, QStringLiteral("Label2"), Panel2);
    Label2->SetBounds(8, 40, 93, 13);
    Label2->setCaption(QStringLiteral("Ražošanas datums:"));

    // Both fields end at x 193 (72 + 121 and 112 + 81), so their right edges line up even though
    // the date field starts further right to leave room for its longer caption.
    Edit1 = new TEdit(this, QStringLiteral("Edit1"), Panel2);
    Edit1->SetBounds(72, 8, 121, 21);
    Edit1->setTabOrder(0);

    MaskEdit1 = new TMaskEdit(this, QStringLiteral("MaskEdit1"), Panel2);
    MaskEdit1->SetBounds(112, 32, 81, 21);
    // In the mask, 9 is an optional digit and 0 a required one, so day and month may be short but
    // the year needs four digits. / stands for the date separator, which the initial text shows as
    // a dot. ! turns unfilled optional places into leading blanks. The mask comes to ten
    // characters, as MaxLength says.
    MaskEdit1->setEditMask(QStringLiteral("!99/99/0000;1;_"));
    MaskEdit1->setMaxLength(10);
    MaskEdit1->setText(QStringLiteral("  .  .    "));
    MaskEdit1->setTabOrder(1);

    setActiveControl(Edit1);

    Button2->OnClick = Handler(this, &TFormUI::Button2Click);
}
