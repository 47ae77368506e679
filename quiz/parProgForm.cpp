// The form description of the about window.
#include "parProg.h"

#include <QImage>

namespace {
#include "pictures/ImgLogo.xpm"

// The logo as stored: 8 bits per pixel with a palette of 128 colours.
QImage Logo() {
    // Converted with the loaded image's own colour table, so the logo keeps the xpm's colours and
    // their order as its palette.
    QImage image(ImgLogo_xpm);
    return image.convertToFormat(QImage::Format_Indexed8, image.colorTable());
}
} // namespace

TfParProg::TfParProg(TComponent* Owner) : TForm(Owner) {
    setName(QStringLiteral("fParProg"));
    setPixelsPerInch(96);
    setCaption(QStringLiteral("Par programmu"));
    Font()->Assign(TFont(QStringLiteral("MS Sans Serif"), -11, clWindowText));
    SetBounds(221, 163, 477, 157);

    // b fills the window; a sits inside it with a raised inner and a lowered outer bevel and takes
    // b's colour.
    b = new TPanel(this, QStringLiteral("b"));
    b->SetBounds(0, 0, 469, 130);
    b->setAlign(alClient);

    a = new TPanel(this, QStringLiteral("a"), b);
    a->SetBounds(9, 8, 448, 113);
    a->setBevelInner(bvRaised);
    a->setBevelOuter(bvLowered);
    a->setParentColor(true);

    ImgLogo = new TImage(this, QStringLiteral("ImgLogo"), a);
    ImgLogo->SetBounds(8, 8, 53, 53);
    ImgLogo->Picture()->Assign(Logo());

    LblVersija = new TLabel(this, QStringLiteral("LblVersija"), a);
    LblVersija->SetBounds(108, 32, 87, 24);
    // The version label has its own font, larger than the form's.
    LblVersija->Font()->Assign(TFont(QStringLiteral("MS Sans Serif"), -19, clBlack));
    LblVersija->setCaption(QStringLiteral("Versija 1.1"));
}
