/*
 * Draws a push button with a picture beside its caption over the style's bevel, and prepares the
 * pictures it draws. BitBtnWidget paints the bevel alone and hands the painter to TBitBtn::Paint.
 * Paint asks CurrentGlyph for the enabled or disabled picture and Layout for where it and the
 * caption go. The setters only store a value and schedule a repaint, so each change shows at the
 * next paint. A glyph set by a program passes through withTransparency once, when it is set, while
 * the disabled look of a single picture is embossed again on every paint.
 */
#include "Buttons.h"

#include "Colors.h"
#include "Form.h"

#include <QBitmap>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>

#include "glyphs/cancel.xpm"
#include "glyphs/ok.xpm"

namespace {

class BitBtnWidget : public QPushButton {
public:
    // Set by the TBitBtn constructor right after this widget is built; until then a paint draws
    // only the bevel and the focus frame.
    TBitBtn* button = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // Text and icon are cleared so the style draws no caption or picture of its own under the
        // library's.
        option.text.clear();
        option.icon = QIcon();
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &p, this);
        if (button) button->Paint(p);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = rect().adjusted(4, 4, -4, -4);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
        }
    }
};

// A bitmap glyph is transparent where it has the colour of its bottom-left pixel.
QImage withTransparency(const QImage& glyph) {
    // A null image, or one with an alpha channel of its own, comes back unchanged; only opaque
    // bitmaps get a colour key.
    if (glyph.isNull() || glyph.hasAlphaChannel()) return glyph;
    QImage image = glyph.convertToFormat(QImage::Format_ARGB32);
    // For a 16 x 16 glyph the key is pixel (0, 15); every pixel of exactly that value becomes
    // fully transparent, wherever it lies.
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
    }
    return image;
}

// The classic disabled look of a picture: its shape in button shadow grey over a white copy one pixel
// down and to the right.
QImage embossed(const QImage& picture) {
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage image(source.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QRgb light = ColorToQColor(clBtnHighlight).rgb();
    const QRgb shadow = ColorToQColor(clBtnShadow).rgb();
    // First pass: each pixel that is at least half opaque puts a light pixel one down and one
    // right; any that would fall past the right or bottom edge is dropped.
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            if (qAlpha(source.pixel(x, y)) >= 128 && x + 1 < image.width() && y + 1 < image.height())
                image.setPixel(x + 1, y + 1, light);
    // The second pass runs after the first so the shadow covers the light copy where they overlap.
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            // Light parts of the picture vanish into the button face, as on the classic desktop.
            const QRgb c = source.pixel(x, y);
            if (qAlpha(c) >= 128 && qGray(c) < 192) image.setPixel(x, y, shadow);
        }
    return image;
}

} // namespace

TBitBtn::TBitBtn(TComponent* owner, const QString& name, TControl* parent)
    : TButton(owner, name, parent, new BitBtnWidget) {
    static_cast<BitBtnWidget*>(Button())->button = this;
}

void TBitBtn::setKind(TBitBtnKind kind) {
    kind_ = kind;
    switch (kind) {
    case bkOK:
        // The kind's caption is set only while the button has none, so a caption set earlier
        // survives.
        if (text_.isEmpty()) setCaption(QStringLiteral("OK"));
        setDefault(true);
        setModalResult(mrOk);
        break;
    case bkCancel:
        if (text_.isEmpty()) setCaption(QStringLiteral("Cancel"));
        setCancel(true);
        setModalResult(mrCancel);
        break;
    default:
        break;
    }
    // Without a glyph of its own, the count follows the standard glyph: 2 for a kind that has one,
    // else 1.
    if (glyph_.isNull()) numGlyphs_ = StandardGlyph(kind).isNull() ? 1 : 2;
    Widget()->update();
}

void TBitBtn::setGlyph(const QImage& glyph, int numGlyphs) {
    glyph_ = withTransparency(glyph);
    // Kept at 1 or more, so CurrentGlyph never divides the width by zero.
    numGlyphs_ = std::max(1, numGlyphs);
    Widget()->update();
}

void TBitBtn::setNumGlyphs(int numGlyphs) {
    numGlyphs_ = std::max(1, numGlyphs);
    Widget()->update();
}

void TBitBtn::setMargin(int margin) {
    margin_ = margin;
    Widget()->update();
}

void TBitBtn::setSpacing(int spacing) {
    spacing_ = spacing;
    Widget()->update();
}

void TBitBtn::EnabledChanged() {
    Widget()->update();
}

QImage TBitBtn::CurrentGlyph() const {
    const QImage source = glyph_.isNull() ? StandardGlyph(kind_) : glyph_;
    if (source.isNull()) return source;
    // The standard glyph always counts as two pictures, whatever NumGlyphs holds; for a 36 x 18
    // image w is 18, and the disabled picture is the right half.
    const int count = glyph_.isNull() ? 2 : numGlyphs_;
    const int w = source.width() / count;
    if (!Enabled() && count >= 2) return source.copy(w, 0, w, source.height());
    const QImage picture = source.copy(0, 0, w, source.height());
    return Enabled() ? picture : embossed(picture);
}

void TBitBtn::Layout(const QSize& size, QPoint* glyphAt, int* textLeft) const {
    const QImage glyph = CurrentGlyph();
    const QFontMetrics fm(Widget()->font());
    // Ampersands are left out of the measured width because the mnemonic flag does not draw them.
    const QString shown = QString(text_).remove(QLatin1Char('&'));
    const int tw = shown.isEmpty() ? 0 : fm.horizontalAdvance(shown);
    const int gw = glyph.isNull() ? 0 : glyph.width();
    const int gh = glyph.isNull() ? 0 : glyph.height();
    int margin = margin_;
    // Without a caption or a picture there is nothing to space apart.
    int spacing = (gw == 0 || tw == 0) ? 0 : spacing_;
    // With a button 75 wide, a glyph 18 wide and a caption 20 wide: margin -1 with spacing 4 gives
    // margin (75-18-4-20+1)/2 = 17 and textLeft 39; with both -1, each becomes 37/3 = 12.
    if (margin < 0) {
        if (spacing < 0) {
            margin = (size.width() - gw - tw) / 3;
            spacing = margin;
        } else {
            margin = (size.width() - gw - spacing - tw + 1) / 2;
        }
    } else if (spacing < 0) {
        spacing = (size.width() - margin - gw - tw) / 2;
    }
    *glyphAt = QPoint(margin, (size.height() - gh) / 2);
    *textLeft = margin + gw + spacing;
}

void TBitBtn::Paint(QPainter& p) {
    QWidget* w = Widget();
    const QImage glyph = CurrentGlyph();
    QPoint glyphAt;
    int textLeft = 0;
    Layout(w->size(), &glyphAt, &textLeft);
    // A pressed button shifts glyph and caption one pixel down and to the right.
    const QPoint shift = Button()->isDown() ? QPoint(1, 1) : QPoint(0, 0);
    if (!glyph.isNull()) p.drawImage(glyphAt + shift, glyph);
    if (text_.isEmpty()) return;
    p.setFont(w->font());
    const QRect textRect = QRect(textLeft, 0, w->width() - textLeft, w->height()).translated(shift);
    const int flags = Qt::TextShowMnemonic | Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine;
    if (Enabled()) {
        p.setPen(w->palette().color(QPalette::Active, QPalette::ButtonText));
        p.drawText(textRect, flags, text_);
    } else {
        p.setPen(ColorToQColor(clBtnHighlight));
        p.drawText(textRect.translated(1, 1), flags, text_);
        p.setPen(ColorToQColor(clBtnShadow));
        p.drawText(textRect, flags, text_);
    }
}

QImage StandardGlyph(TBitBtnKind kind) {
    switch (kind) {
    case bkOK: {
        // Each standard image is decoded once, on first use.
        static const QImage ok(ok_xpm);
        return ok;
    }
    case bkCancel: {
        static const QImage cancel(cancel_xpm);
        return cancel;
    }
    default:
        return QImage();
    }
}
