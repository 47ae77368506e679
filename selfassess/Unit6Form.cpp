/*
 * Builds the result window: a centred fixed dialog with an OK button and a read-only edit, rezult,
 * into which the hemisphere questionnaire's OK handler writes its verdict.
 */
#include "Unit6.h"

TRez::TRez(TComponent* owner) : TForm(owner) {
    setName(QStringLiteral("Rez"));
    setPixelsPerInch(120);
    setCaption(QStringLiteral("Rezultats"));
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    setClientSize(404, 109);
    Font()->Assign(TFont(QStringLiteral("MS Sans Serif"), -14, clBlack, fsBold));

    OKBtn = new TBitBtn(this, QStringLiteral("OKBtn"));
    OKBtn->SetBounds(153, 65, 95, 33);
    OKBtn->setKind(bkOK);
    OKBtn->setCaption(QStringLiteral("Labi"));
    OKBtn->Font()->Assign(TFont(QStringLiteral("Times New Roman"), -20, clBlack));
    OKBtn->setMargin(2);
    OKBtn->setSpacing(-1);
    OKBtn->setTabOrder(0);

    rezult = new TEdit(this, QStringLiteral("rezult"));
    rezult->SetBounds(16, 16, 369, 27);
    // Read-only stops the user from changing the verdict, while setText from code, as Unit3 uses
    // it, still fills it.
    rezult->setReadOnly(true);
    rezult->setColor(clBtnFace);
    rezult->Font()->Assign(TFont(QStringLiteral("Times New Roman"), -17, clBlack));
    rezult->setTabOrder(1);

    OKBtn->OnClick = Handler(this, &TRez::OKBtnClick);
}
