// The form description of the about window.
#include "Unit1.h"

#include <QImage>

namespace {
#include "pictures/Ikona.xpm"
} // namespace

// Builds the window in code: its layout, fonts, captions and event handlers.
TInfopar::TInfopar(TComponent* Owner) : TForm(Owner) {
    setName(QStringLiteral("Infopar"));
    setPixelsPerInch(96);
    setCaption(QStringLiteral("Par"));
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    // The client height is the two panels together: Panel1's 185 plus Panel2's 41 makes 226, and
    // both are 319 wide.
    setClientSize(319, 226);
    setColor(clBtnFace);
    Font()->Assign(TFont(QStringLiteral("System"), -13, clWindowText));

    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    Panel1->SetBounds(0, 0, 319, 185);
    // Panel2 takes the bottom 41 pixels with alBottom, and alClient lets Panel1 fill the rest,
    // which matches its bounds at this size.
    Panel1->setAlign(alClient);
    Panel1->setBevelInner(bvRaised);
    Panel1->setBevelOuter(bvLowered);

    Ikona = new TImage(this, QStringLiteral("Ikona"), Panel1);
    Ikona->SetBounds(8, 8, 73, 89);
    Ikona->setStretch(true);
    // The built-in picture shows until Timer1Timer first loads a1.bmp from the current directory.
    Ikona->Picture()->Assign(QImage(Ikona_xpm));

    ProductName = new TLabel(this, QStringLiteral("ProductName"), Panel1);
    ProductName->SetBounds(133, 16, 130, 22);
    ProductName->Font()->Assign(TFont(QStringLiteral("Times New Roman"), -19, clBlack, fsBold));
    ProductName->setCaption(QStringLiteral("Kvorlendums"));

    Version = new TLabel(this, QStringLiteral("Version"), Panel1);
    Version->SetBounds(133, 51, 56, 15);
    Version->Font()->Assign(TFont(QStringLiteral("Times New Roman"), -12, clBlack, fsBold));
    Version->setCaption(QStringLiteral("Versija 1.0"));

    Panel2 = new TPanel(this, QStringLiteral("Panel2"));
    Panel2->SetBounds(0, 185, 319, 41);
    Panel2->setAlign(alBottom);

    OKbutton = new TBitBtn(this, QStringLiteral("OKbutton"), Panel2);
    OKbutton->SetBounds(136, 6, 77, 27);
    OKbutton->setKind(bkOK);
    OKbutton->setCaption(QStringLiteral("Labi"));
    OKbutton->Font()->Assign(TFont(QStringLiteral("Times New Roman"), -16, clBlack));
    OKbutton->setMargin(2);
    OKbutton->setSpacing(-1);
    OKbutton->OnClick = Handler(this, &TInfopar::OKbuttonClick);

    Timer1 = new TTimer(this, QStringLiteral("Timer1"));
    // One frame every 200 ms, so the 38 frames take 7.6 seconds per cycle.
    Timer1->setInterval(200);
    Timer1->OnTimer = Handler(this, &TInfopar::Timer1Timer);

    // FormCreate stops Timer1 when a frame file is missing, so it relies on Timer1 having been
    // created above.
    OnCreate = Handler(this, &TInfopar::FormCreate);
}
