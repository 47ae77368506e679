/*
 * Builds the colour dialog: a 16-colour grid, Palete, with OK and Cancel stacked to its right, and
 * a window icon taken from the bundled XPM. OKBtnClick later reads Palete's foreground colour.
 */
#include "Unit7.h"

#include <QPixmap>

#include "pictures/Krasudlg.xpm"

TKrasudlg::TKrasudlg(TComponent* owner) : TForm(owner) {
    setName(QStringLiteral("Krasudlg"));
    setPixelsPerInch(120);
    setCaption(QStringLiteral("Krasas"));
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    setClientSize(252, 128);
    Font()->Assign(TFont(QStringLiteral("MS Sans Serif"), -14, clBlack, fsBold));
    // The icon pixels come from Krasudlg_xpm, compiled in by the include above, so no file is read
    // at run time.
    setIcon(QIcon(QPixmap(Krasudlg_xpm)));

    const TFont buttonFont(QStringLiteral("Times New Roman"), -20, clBlack);
    OKBtn = new TBitBtn(this, QStringLiteral("OKBtn"));
    OKBtn->SetBounds(139, 9, 95, 33);
    OKBtn->setKind(bkOK);
    OKBtn->setCaption(QStringLiteral("Labi"));
    OKBtn->Font()->Assign(buttonFont);
    OKBtn->setMargin(2);
    OKBtn->setSpacing(-1);
    OKBtn->setTabOrder(0);

    CancelBtn = new TBitBtn(this, QStringLiteral("CancelBtn"));
    CancelBtn->SetBounds(139, 57, 95, 33);
    CancelBtn->setKind(bkCancel);
    CancelBtn->setCaption(QStringLiteral("Atcelt"));
    CancelBtn->Font()->Assign(buttonFont);
    CancelBtn->setMargin(2);
    CancelBtn->setSpacing(-1);
    CancelBtn->setTabOrder(1);

    Palete = new TColorGrid(this, QStringLiteral("Palete"));
    Palete->SetBounds(16, 8, 100, 100);
    // With background selection off, only the foreground colour can be chosen, and that is the one
    // OKBtnClick uses in both of its modes.
    Palete->setBackgroundEnabled(false);
    Palete->setTabOrder(2);

    OKBtn->OnClick = Handler(this, &TKrasudlg::OKBtnClick);
    CancelBtn->OnClick = Handler(this, &TKrasudlg::CancelBtnClick);
}
