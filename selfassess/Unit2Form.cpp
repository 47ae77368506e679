/*
 * Builds the learning-styles window as a centred fixed-size dialog: a label jj above three radio
 * buttons ra, rb and rc, with OK and Cancel buttons below. It then connects the three radio
 * clicks, both button clicks and the window's show and close events to their handlers.
 */
#include "Unit2.h"

Tmacstili::Tmacstili(TComponent* owner) : TForm(owner) {
    setName(QStringLiteral("macstili"));
    setPixelsPerInch(120);
    setCaption(QStringLiteral("Macisanas stili"));
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    setClientSize(595, 193);
    Font()->Assign(TFont(QStringLiteral("MS Sans Serif"), -14, clBlack, fsBold));

    const TFont textFont(QStringLiteral("Times New Roman"), -17, clBlack);
    const TFont buttonFont(QStringLiteral("Times New Roman"), -20, clBlack);

    jj = new TLabel(this, QStringLiteral("jj"));
    jj->SetBounds(22, 10, 475, 19);
    jj->Font()->Assign(textFont);
    jj->setCaption(QStringLiteral("jj"));

    // Tab order puts the three radio buttons first (0 to 2), then Cancel (3) and OK (4), even
    // though OK sits to the left of Cancel.
    ra = new TRadioButton(this, QStringLiteral("ra"));
    ra->SetBounds(15, 40, 562, 21);
    ra->Font()->Assign(textFont);
    ra->setCaption(QStringLiteral("ra"));
    ra->setTabOrder(0);

    rb = new TRadioButton(this, QStringLiteral("rb"));
    rb->SetBounds(15, 70, 562, 21);
    rb->Font()->Assign(textFont);
    rb->setCaption(QStringLiteral("rb"));
    rb->setTabOrder(1);

    rc = new TRadioButton(this, QStringLiteral("rc"));
    rc->SetBounds(15, 100, 570, 21);
    rc->Font()->Assign(textFont);
    rc->setCaption(QStringLiteral("rc"));
    rc->setTabOrder(2);

    CancelBtn = new TBitBtn(this, QStringLiteral("CancelBtn"));
    CancelBtn->SetBounds(291, 145, 95, 33);
    CancelBtn->setKind(bkCancel);
    CancelBtn->setCaption(QStringLiteral("Atcelt"));
    CancelBtn->Font()->Assign(buttonFont);
    CancelBtn->setMargin(2);
    CancelBtn->setSpacing(-1);
    CancelBtn->setTabOrder(3);

    Ok = new TBitBtn(this, QStringLiteral("Ok"));
    Ok->SetBounds(179, 145, 96, 33);
    Ok->setKind(bkOK);
    Ok->setCaption(QStringLiteral("Labi"));
    // OK starts disabled, and nothing in this constructor enables it, so the window cannot be
    // confirmed until a handler does.
    Ok->setEnabled(false);
    Ok->Font()->Assign(buttonFont);
    Ok->setMargin(2);
    Ok->setSpacing(-1);
    Ok->setTabOrder(4);

    // Each radio button gets its own click handler rather than a shared one.
    ra->OnClick = Handler(this, &Tmacstili::raClick);
    rb->OnClick = Handler(this, &Tmacstili::rbClick);
    rc->OnClick = Handler(this, &Tmacstili::rcClick);
    CancelBtn->OnClick = Handler(this, &Tmacstili::CancelBtnClick);
    Ok->OnClick = Handler(this, &Tmacstili::OkClick);
    OnShow = Handler(this, &Tmacstili::FormShow);
    OnClose = Handler(this, &Tmacstili::FormClose);
}
