#include "ExtCtrls.h"

#include "Accessible.h"
#include "Colors.h"
#include "Exceptions.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class PanelWidget : public QWidget {
public:
    explicit PanelWidget(TPanel* panel) : panel_(panel) { setProperty(kAccessibleKind, "panel"); }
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

void TPanel::ApplyCaption() {
    Widget()->update();
    // The caption is the panel's accessible name (see Accessible.h).
    QAccessibleEvent event(Widget(), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TPanel::Paint(QPainter& p) {
    QRect r = Widget()->rect();
    p.fillRect(r, ColorToQColor(Color()));
    drawBevel(p, r, bevelOuter_, bevelWidth_);
    r.adjust(Scaled(borderWidth_), Scaled(borderWidth_), -Scaled(borderWidth_), -Scaled(borderWidth_));
    drawBevel(p, r, bevelInner_, bevelWidth_);
    if (text_.isEmpty()) return;
    p.setFont(Widget()->font());
    p.setPen(ColorToQColor(Font()->Color()));
    const Qt::Alignment h = alignment_ == taCenter         ? Qt::AlignHCenter
                            : alignment_ == taRightJustify ? Qt::AlignRight
                                                           : Qt::AlignLeft;
    p.drawText(r, h | Qt::AlignVCenter | Qt::TextSingleLine, text_);
}

// --- TPicture and TImage ------------------------------------------------------------------------

namespace {

quint32 le32(const uchar* p) {
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 le16(const uchar* p) {
    return quint16(p[0] | p[1] << 8);
}

// Whether the bytes hold a complete Windows bitmap: the file header, an info header of a known size, a
// known depth and compression, and pixel data that fits in the file. Qt's reader accepts some truncated
// files and shows what it got; a damaged file must be refused instead.
bool isCompleteBitmap(const QByteArray& data) {
    constexpr qint64 kFileHeader = 14;
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    const qint64 size = data.size();
    if (size < kFileHeader + 12 || p[0] != 'B' || p[1] != 'M') return false;
    const qint64 offBits = le32(p + 10);
    const qint64 infoSize = le32(p + 14);
    if (infoSize != 12 && infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 &&
        infoSize != 124)
        return false;
    if (size < kFileHeader + infoSize) return false;
    qint64 width, height;
    int planes, bits;
    quint32 compression = 0;
    if (infoSize == 12) {
        width = le16(p + 18);
        height = le16(p + 20);
        planes = le16(p + 22);
        bits = le16(p + 24);
    } else {
        width = qint32(le32(p + 18));
        height = qint32(le32(p + 22));
        planes = le16(p + 26);
        bits = le16(p + 28);
        compression = le32(p + 30);
    }
    if (planes != 1 || width <= 0 || height == 0) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    if (offBits < kFileHeader + infoSize || offBits >= size) return false;
    switch (compression) {
    case 0:   // uncompressed
    case 3: { // bit fields
        const qint64 rowBytes = (width * bits + 31) / 32 * 4;
        return offBits + rowBytes * std::abs(height) <= size;
    }
    case 1:
        return bits == 8; // run-length encoded, checked by the reader as it decodes
    case 2:
        return bits == 4;
    default:
        return false;
    }
}

} // namespace

void TPicture::LoadFromFile(const QString& fileName) {
    const QFileInfo info(fileName);
    const QString ext = info.suffix().toLower();
    if (ext != QLatin1String("bmp"))
        throw EInvalidGraphic(QStringLiteral("Unknown picture file extension (.%1)").arg(ext));
    const auto cannotOpen = [&](bool missing) {
        return EFOpenError(QStringLiteral("Cannot open file \"%1\". %2")
                               .arg(QDir::toNativeSeparators(info.absoluteFilePath()),
                                    missing ? QStringLiteral("The system cannot find the file specified")
                                            : QStringLiteral("Access is denied")));
    };
    // Only a regular file can hold a picture. The file is opened without waiting (opening a FIFO for
    // reading waits for a writer) and refused unless it is one: reading a FIFO or a device could wait or
    // go on for ever. Checking the open file, not the name, leaves no gap for a swap in between.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw cannotOpen(errno == ENOENT || errno == ENOTDIR);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw cannotOpen(false);
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) throw cannotOpen(false);
    const QByteArray data = file.readAll();
    QImage image;
    if (isCompleteBitmap(data)) image.loadFromData(data, "BMP");
    if (image.isNull()) throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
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
    // Qt does not run a timer's handler again while it is still running (inside the message box of
    // its error, say): such ticks are dropped, so a failing handler cannot pile up boxes.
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
