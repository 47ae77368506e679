/*
 * Builds the contents window, a fixed dialog at (168, 156) holding an OK button and a read-only
 * memo with two paragraphs about the questionnaires. Only the OK click handler is connected.
 */
#include "Unit4.h"

Thelp1::Thelp1(TComponent* owner) : TForm(owner) {
    setName(QStringLiteral("help1"));
    setPixelsPerInch(96);
    setCaption(QStringLiteral("Saturs"));
    setBorderStyle(bsDialog);
    setPosition(poDesigned);
    setClientSize(391, 186);
    Window()->move(168, 156);
    Font()->Assign(TFont(QStringLiteral("System"), -13, clWindowText));

    OKbutton = new TBitBtn(this, QStringLiteral("OKbutton"));
    OKbutton->SetBounds(152, 146, 77, 27);
    OKbutton->setKind(bkOK);
    OKbutton->setCaption(QStringLiteral("Labi"));
    OKbutton->Font()->Assign(TFont(QStringLiteral("Times New Roman"), -16, clBlack));
    OKbutton->setMargin(2);
    OKbutton->setSpacing(-1);
    OKbutton->setTabOrder(0);

    Memo1 = new TMemo(this, QStringLiteral("Memo1"));
    Memo1->SetBounds(9, 6, 372, 129);
    Memo1->setReadOnly(true);
    // Word wrap is off, so each entry of the line list below is exactly one display line. With no
    // scroll bars, nothing outside the 372 by 129 box can be scrolled into view.
    Memo1->setWordWrap(false);
    Memo1->setScrollBars(ssNone);
    Memo1->setColor(clBtnFace);
    Memo1->Font()->Assign(TFont(QStringLiteral("Times New Roman"), -13, clBlack));
    Memo1->setTabOrder(1);
    // The empty QString is a blank line separating the two paragraphs.
    Memo1->setLines({
        QStringLiteral("  Tests par kreisas/labas smadzenu puslodes dominanci palidzes"),
        QStringLiteral(" jums noskaidrot, kura smadzenu puslode jums ir dominejosa. Bet"),
        QStringLiteral(" atcerieties, ka sis ir tikai uzmetums, lai noskaidrotu dominanci. "),
        QStringLiteral(" Abas puslodes var stradat kopa un tas nevar tikt pilnigi atskirtas."),
        QString(),
        QStringLiteral("  Tests par macibu stiliem laus jums noskaidrot, kads macibu stils"),
        QStringLiteral(" jums ir vispiemerotakais."),
    });

    OKbutton->OnClick = Handler(this, &Thelp1::OKbuttonClick);
}
