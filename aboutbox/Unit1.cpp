// The about window's handlers: the start-up check of the frame files and the animation.
#include "Unit1.h"

#include "Dialogs.h"
#include "SysUtils.h"

TInfopar* Infopar = nullptr;
std::uint8_t FrameNo = 0;

QString FrameFileName(int n) {
    return QStringLiteral("a%1.bmp").arg(n);
}

void TInfopar::OKbuttonClick(TObject* Sender) {
    Infopar->Close();
}

void TInfopar::Timer1Timer(TObject* Sender) {
    ++FrameNo;
    const QString name = FrameFileName(FrameNo);
    // Wrap before loading: a frame that fails to load must not stall the cycle.
    if (FrameNo == FrameCount) FrameNo = 0;
    Ikona->Picture()->LoadFromFile(name);
}

// Without all the frames the window has nothing to animate: name the first missing file and end the
// program before the window is ever shown.
void TInfopar::FormCreate(TObject* Sender) {
    for (int n = 1; n <= FrameCount; ++n) {
        const QString name = FrameFileName(n);
        if (FileExists(name)) continue;
        Timer1->setEnabled(false);
        ShowMessage(QStringLiteral("Fails \"%1\" nav atrasts!").arg(name));
        Close();
        return;
    }
}
