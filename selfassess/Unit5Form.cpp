/*
 * Builds the rules window, a fixed dialog at (160, 159) with an OK button and a read-only memo
 * explaining how each questionnaire is answered. Only the OK click is handled.
 */
#include "Unit5.h"

Thelp2::Thelp2(TComponent* owner) : TForm(owner) {
    setName(QStringLiteral("help2"));
    setPixelsPerInch(120);
    setCaption(QStringLiteral("Noteikumi"));
    setBorderStyle(bsDialog);
    setPosition(poDesigned);
    setClientSize(489, 190);
    Window()->move(160, 159);
    Font()->Assign(TFont(QStringLiteral("System"), -16, clWindowText));

    OKbutton = new TBitBtn(this, QStringLiteral("OKbutton"));
    OKbutton->SetBounds(198, 143, 96, 33);
    OKbutton->setKind(bkOK);
    OKbutton->setCaption(QStringLiteral("Labi"));
    OKbutton->Font()->Assign(TFont(QStringLiteral("Times New Roman"), -20, clBlack));
    OKbutton->setMargin(2);
    OKbutton->setSpacing(-1);
    OKbutton->setTabOrder(0);

    noteik = new TMemo(this, QStringLiteral("noteik"));
    noteik->SetBounds(11, 8, 465, 121);
    noteik->setReadOnly(true);
    // Word wrap is on here, unlike in the contents memo, so an entry wider than the 465-pixel memo
    // continues on a further display line.
    noteik->setWordWrap(true);
    noteik->setScrollBars(ssNone);
    noteik->setColor(clBtnFace);
    noteik->Font()->Assign(TFont(QStringLiteral("Times New Roman"), -17, clBlack));
    noteik->setTabOrder(1);
    // The five entries form two paragraphs, and each paragraph opens with two spaces.
    noteik->setLines({
        QStringLiteral("  Izpildot testu par smadzenu puslozu dominanci, jums jaatkekse"),
        QStringLiteral(" apgalvojums, ja tas jus raksturo. "),
        QStringLiteral("  Izpildot testu par macibu stiliem, jums uz katru apgalvojuma"),
        QStringLiteral(" pirmo pusi ir jaizvelas viens no trijiem piedavatajiem apgalvojuma"),
        QStringLiteral(" nobeigumiem."),
    });

    OKbutton->OnClick = Handler(this, &Thelp2::OKbuttonClick);
}
