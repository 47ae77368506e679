#include "Unit1.h"

#include "Application.h"
#include "Kvotest.h"
#include "Unit8.h"

#include <QFileInfo>

TInfopar* Infopar = nullptr;
std::uint8_t FrameNo = 0;

namespace {
// Set while the box for a frame that failed to load is open. Ticks go on meanwhile; a further failure
// then keeps the frame shown instead of stacking one more box on the open one.
bool reportingFrameError = false;
} // namespace

QString FrameFileName(int n) { return QStringLiteral("a%1.bmp").arg(n); }

void TInfopar::OKbuttonClick(TObject*) { Infopar->Close(); }

void TInfopar::Timer1Timer(TObject*) {
    FrameNo = std::uint8_t(FrameNo + 1);
    const QString name = FrameFileName(FrameNo);
    if (FrameNo == FrameCount) FrameNo = 0;
    try {
        Ikona->Picture()->LoadFromFile(name);
    } catch (const Exception& e) {
        if (reportingFrameError || !Application) return;
        reportingFrameError = true;
        Application->HandleException(e);
        reportingFrameError = false;
    }
}

void TInfopar::FormCreate(TObject*) {
    for (int n = 1; n <= FrameCount; ++n) {
        const QString name = FrameFileName(n);
        const QFileInfo info(name);
        if (info.exists() && !info.isDir()) continue;
        Timer1->setEnabled(false);
        kluda->err->setCaption(QStringLiteral("Fails \"%1\" nav atrasts!").arg(name));
        kluda->ShowModal();
        Kvoforma->Close();
    }
}
