/*
 * Builds the about window: a fixed dialog with a picture and three bold, centred title lines above
 * a bottom strip holding one button.
 */
#include "Unit2.h"

#include "pictures/programicon.xpm"

TFormPar::TFormPar(TComponent* owner) : TForm(owner) {
    setName(QStringLiteral("FormPar"));
    setPixelsPerInch(96);
    setCaption(QStringLiteral("Par programmu"));
    setBorderStyle(bsDialog);
    setBorderIcons(biSystemMenu);
    setPosition(poScreenCenter);
    setClientSize(249, 184);
    Font()->Assign(TFont(QStringLiteral("MS Sans Serif"), -11, clWindowText));

    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    // With a client area 184 pixels high, the 41-pixel strip starts at 184 − 41 = 143, which is
    // the height given to the upper panel.
    Panel1->SetBounds(0, 143, 249, 41);
    Panel1->setAlign(alBottom);
    Panel1->setTabOrder(0);

    Button1 = new TButton(this, QStringLiteral("Button1"), Panel1);
    Button1->SetBounds(80, 8, 75, 25);
    Button1->setCaption(QStringLiteral("&Apstiprināt"));
    Button1->setTabOrder(0);

    Panel2 = new TPanel(this, QStringLiteral("Panel2"));
    Panel2->SetBounds(0, 0, 249, 143);
    Panel2->setAlign(alClient);
    Panel2->setTabOrder(1);

    ProgramIcon = new TImage(this, QStringLiteral("ProgramIcon"), Panel2);
    ProgramIcon->SetBounds(8, 8, 65, 65);
    ProgramIcon->setStretch(true);
    ProgramIcon->Picture()->Assign(QImage(programicon_xpm));

    // One bold font value goes to all three labels. Their centres come to about x 158 (88 + 139 /
    // 2, 112 + 93 / 2, 96 + 124 / 2), to the right of the 65-pixel picture.
    const TFont titleFont(QStringLiteral("MS Sans Serif"), -15, clWindowText, fsBold);
    Label4 = new TLabel(this, QStringLiteral("Label4"), Panel2);
    Label4->SetBounds(88, 16, 139, 16);
    Label4->setCaption(QStringLiteral("Mūzikas instrumentu"));
    Label4->setAlignment(taCenter);
    Label4->Font()->Assign(titleFont);

    Label1 = new TLabel(this, QStringLiteral("Label1"), Panel2);
    Label1->SetBounds(112, 40, 93, 16);
    Label1->setCaption(QStringLiteral("un to lietotāju"));
    Label1->setAlignment(taCenter);
    Label1->Font()->Assign(titleFont);

    Label2 = new TLabel(this, QStringLiteral("Label2"), Panel2);
    Label2->SetBounds(96, 64, 124, 16);
    Label2->setCaption(QStringLiteral("uzskaites sistēma"));
    Label2->setAlignment(taCenter);
    Label2->Font()->Assign(titleFont);

    // The Esc handler is attached to the button's key events, so the button must hold focus for
    // Esc to work. Making it the active control gives it focus when the window opens.
    setActiveControl(Button1);

    Button1->OnClick = Handler(this, &TFormPar::Button1Click);
    Button1->OnKeyDown = Handler(this, &TFormPar::Button1KeyDown);
}
