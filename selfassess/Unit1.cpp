/*
 * Animates the about window's picture through its 38 frame files. On creation it reports each
 * missing file and closes Kvoforma.
 */
#include "Unit1.h"

#include "Kvotest.h"
#include "Unit8.h"

#include "SysUtils.h"

TInfopar* Infopar = nullptr;
std::uint8_t FrameNo = 0;

QString FrameFileName(int n) {
    return QStringLiteral("a%1.bmp").arg(n);
}

void TInfopar::OKbuttonClick(TObject*) {
    Infopar->Close();
}

void TInfopar::Timer1Timer(TObject*) {
    FrameNo = std::uint8_t(FrameNo + 1);
    const QString name = FrameFileName(FrameNo);
    // The name is built before the wrap: 37 becomes 38 and loads a38.bmp, then resets to 0, so the
    // next tick loads a1.bmp.
    if (FrameNo == FrameCount) FrameNo = 0;
    Ikona->Picture()->LoadFromFile(name);
}

void TInfopar::FormCreate(TObject*) {
    for (int n = 1; n <= FrameCount; ++n) {
        const QString name = FrameFileName(n);
        if (FileExists(name)) continue;
        Timer1->setEnabled(false);
        kluda->err->setCaption(QStringLiteral("Fails \"%1\" nav atrasts!").arg(name));
        kluda->ShowModal();
        Kvoforma->Close();
    }
}
