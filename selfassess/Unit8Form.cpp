/*
 * Builds the error window: a bevelled panel holding a warning picture and the message label, with
 * an OK button below. OK gets the initial focus, and its click closes the window.
 */
#include "Unit8.h"

#include "pictures/kluda.xpm"

Tkluda::Tkluda(TComponent* owner) : TForm(owner) {
    setName(QStringLiteral("kluda"));
    setPixelsPerInch(96);
    setCaption(QStringLiteral("Kvorlendums"));
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    setClientSize(307, 120);
    Font()->Assign(TFont(QStringLiteral("System"), -13, clWindowText));

    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    Panel1->SetBounds(8, 14, 289, 59);
    Panel1->setBevelInner(bvRaised);
    Panel1->setBevelOuter(bvLowered);

    OKButton = new TBitBtn(this, QStringLiteral("OKButton"));
    OKButton->SetBounds(105, 84, 77, 26);
    OKButton->setKind(bkOK);
    OKButton->setCaption(QStringLiteral("Labi"));
    OKButton->Font()->Assign(TFont(QStringLiteral("Times New Roman"), -19, clBlack));
    OKButton->setMargin(2);
    OKButton->setSpacing(-1);

    // err and Image1 take Panel1 as a third argument, and their bounds, (54, 13) and (5, 5), lie
    // inside the panel's 289 by 59 area.
    err = new TLabel(this, QStringLiteral("err"), Panel1);
    err->setWordWrap(true);
    err->SetBounds(54, 13, 211, 21);
    err->Font()->Assign(TFont(QStringLiteral("Times New Roman"), -19, clBlack));
    // This caption always names a12.bmp, and this constructor never changes it.
    err->setCaption(QStringLiteral("Fails \"a12.bmp\" nav atrasts!"));

    Image1 = new TImage(this, QStringLiteral("Image1"), Panel1);
    Image1->SetBounds(5, 5, 44, 44);
    Image1->Picture()->Assign(QImage(kluda_xpm));

    setActiveControl(OKButton);
    OKButton->OnClick = Handler(this, &Tkluda::OKButtonClick);
}
