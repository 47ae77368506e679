#include "ExtCtrls.h"

#include "Colors.h"
#include "Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class PanelWidget : public QWidget {
public:
    explicit PanelWidget(TPanel* panel) : panel_(panel) {}
    TPanel* panel_;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        panel_->Paint(p);
    }
};

class ImageWidget : public QWidget {
public:
    explicit ImageWidget(TImage* image) : image_(image) {}
    TImage* image_;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        image_->Paint(p);
    }
};

// Draws one bevel ring of the given width: light on the top and left, dark on the bottom and right
// for a raised bevel, the other way round for a lowered one.
void drawBevel(QPainter& p, QRect& r, TBevelCut cut, int width) {
    if (cut == bvNone) return;
    QColor topLeft = ColorToQColor(clBtnHighlight), bottomRight = ColorToQColor(clBtnShadow);
    if (cut == bvLowered) std::swap(topLeft, bottomRight);
    if (cut == bvSpace) topLeft = bottomRight = ColorToQColor(clBtnFace);
    for (int i = 0; i < width; ++i) {
        p.setPen(topLeft);
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        p.drawLine(r.left(), r.top(), r.left(), r.bottom());
        p.setPen(bottomRight);
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        r.adjust(1, 1, -1, -1);
    }
}

} // namespace

// --- TPanel -------------------------------------------------------------------------------------

TPanel::TPanel(TComponent* owner, const QString& name, TControl* parent)
    : TControl(owner, name, parent, new PanelWidget(this)) {
    setColor(clBtnFace);
}

void TPanel::setBevelOuter(TBevelCut cut) {
    bevelOuter_ = cut;
    Widget()->update();
    Realign();
}

void TPanel::setBevelInner(TBevelCut cut) {
    bevelInner_ = cut;
    Widget()->update();
    Realign();
}

void TPanel::setBevelWidth(int width) {
    bevelWidth_ = width;
    Widget()->update();
    Realign();
}

void TPanel::setBorderWidth(int width) {
    borderWidth_ = width;
    Widget()->update();
    Realign();
}

void TPanel::setAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Widget()->update();
}

QRect TPanel::AlignRect() const {
    int inset = Scaled(borderWidth_);
    if (bevelOuter_ != bvNone) inset += bevelWidth_;
    if (bevelInner_ != bvNone) inset += bevelWidth_;
    return Widget()->rect().adjusted(inset, inset, -inset, -inset);
}

void TPanel::ApplyCaption() { Widget()->update(); }

void TPanel::Paint(QPainter& p) {
    QRect r = Widget()->rect();
    p.fillRect(r, ColorToQColor(Color()));
    drawBevel(p, r, bevelOuter_, bevelWidth_);
    r.adjust(Scaled(borderWidth_), Scaled(borderWidth_), -Scaled(borderWidth_), -Scaled(borderWidth_));
    drawBevel(p, r, bevelInner_, bevelWidth_);
    if (text_.isEmpty()) return;
    p.setFont(Widget()->font());
    p.setPen(ColorToQColor(Font()->Color()));
    const Qt::Alignment h = alignment_ == taCenter ? Qt::AlignHCenter
                            : alignment_ == taRightJustify ? Qt::AlignRight
                                                           : Qt::AlignLeft;
    p.drawText(r.adjusted(2, 0, -2, 0), h | Qt::AlignVCenter | Qt::TextSingleLine, text_);
}

// --- TPicture and TImage ------------------------------------------------------------------------

void TPicture::LoadFromFile(const QString& fileName) {
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext != QLatin1String("bmp"))
        throw EInvalidGraphic(QStringLiteral("Unknown picture file extension (.%1)").arg(ext));
    QFile file(fileName);
    if (QFileInfo(fileName).isDir() || !file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2")
                              .arg(QFileInfo(fileName).absoluteFilePath(),
                                   QFileInfo::exists(fileName) && !QFileInfo(fileName).isDir()
                                       ? QStringLiteral("Permission denied")
                                       : QStringLiteral("The system cannot find the file specified")));
    QImageReader reader(&file, "bmp");
    reader.setDecideFormatFromContent(false);
    QImage image;
    if (!reader.read(&image) || image.isNull()) throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
    image_ = image;
    if (OnChange) OnChange();
}

void TPicture::Assign(const QImage& image) {
    image_ = image;
    if (OnChange) OnChange();
}

TImage::TImage(TComponent* owner, const QString& name, TControl* parent)
    : TControl(owner, name, parent, new ImageWidget(this)) {
    picture_.OnChange = [this] { Widget()->update(); };
}

void TImage::setStretch(bool stretch) {
    stretch_ = stretch;
    Widget()->update();
}

void TImage::setCenter(bool center) {
    center_ = center;
    Widget()->update();
}

void TImage::Paint(QPainter& p) {
    const QImage& img = picture_.Image();
    if (img.isNull()) return;
    const QRect r = Widget()->rect();
    if (stretch_) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(r, img);
    } else if (center_) {
        p.drawImage(QPoint((r.width() - img.width()) / 2, (r.height() - img.height()) / 2), img);
    } else {
        p.drawImage(QPoint(0, 0), img);
    }
}

// --- TTimer -------------------------------------------------------------------------------------

TTimer::TTimer(TComponent* owner, const QString& name) : TComponent(owner, name), timer_(new QTimer(this)) {
    QObject::connect(timer_, &QTimer::timeout, this, [this] { FireEvent(OnTimer, this); });
    update();
}

void TTimer::setInterval(int ms) {
    if (interval_ == ms) return;
    interval_ = ms;
    update();
}

void TTimer::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    update();
}

void TTimer::update() {
    timer_->stop();
    if (enabled_ && interval_ > 0) {
        timer_->setInterval(interval_);
        timer_->start();
    }
}
