#include "Buttons.h"

#include "Colors.h"
#include "Form.h"

#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>

namespace {

class BitBtnWidget : public QPushButton {
public:
    TBitBtn* button = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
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

} // namespace

TBitBtn::TBitBtn(TComponent* owner, const QString& name, TControl* parent)
    : TButton(owner, name, parent, new BitBtnWidget) {
    static_cast<BitBtnWidget*>(Button())->button = this;
}

void TBitBtn::setKind(TBitBtnKind kind) {
    kind_ = kind;
    switch (kind) {
    case bkOK:
        setCaption(QStringLiteral("OK"));
        setDefault(true);
        setModalResult(mrOk);
        break;
    case bkCancel:
        setCaption(QStringLiteral("Cancel"));
        setCancel(true);
        setModalResult(mrCancel);
        break;
    default: break;
    }
    const QImage g = StandardGlyph(kind);
    if (!g.isNull()) setGlyph(g, 2);
}

void TBitBtn::setGlyph(const QImage& glyph, int numGlyphs) {
    glyph_ = glyph;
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

void TBitBtn::EnabledChanged() { Widget()->update(); }

QImage TBitBtn::CurrentGlyph() const {
    if (glyph_.isNull()) return glyph_;
    const int w = glyph_.width() / numGlyphs_;
    const int index = (!Enabled() && numGlyphs_ >= 2) ? 1 : 0;
    QImage image = glyph_.copy(index * w, 0, w, glyph_.height());
    if (!Enabled() && numGlyphs_ < 2) {
        // No disabled image of its own: draw the picture greyed.
        image = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                const int g = 128 + qGray(c) / 2;
                image.setPixel(x, y, qRgba(g, g, g, qAlpha(c)));
            }
    }
    return image;
}

void TBitBtn::Paint(QPainter& p) {
    QWidget* w = Widget();
    const QImage glyph = CurrentGlyph();
    const bool down = Button()->isDown();
    const QFontMetrics fm(w->font());
    QString shown = text_;
    const int textWidth = shown.isEmpty() ? 0 : fm.horizontalAdvance(QString(shown).remove(QLatin1Char('&')));
    const int gw = glyph.isNull() ? 0 : glyph.width();
    const int gh = glyph.isNull() ? 0 : glyph.height();
    const QRect r = w->rect();
    int glyphX;
    if (margin_ >= 0) {
        glyphX = margin_ + 2;
    } else {
        const int space = (gw && textWidth) ? (spacing_ < 0 ? 4 : spacing_) : 0;
        glyphX = (r.width() - gw - space - textWidth) / 2;
    }
    const int shift = down ? 1 : 0;
    if (gw) p.drawImage(QPoint(glyphX + shift, (r.height() - gh) / 2 + shift), glyph);
    if (shown.isEmpty()) return;
    QRect textRect;
    if (spacing_ < 0 || margin_ < 0) {
        const int left = gw ? glyphX + gw : 0;
        textRect = QRect(left, 0, r.width() - left, r.height());
        if (margin_ < 0) textRect = QRect(glyphX + gw + (gw ? (spacing_ < 0 ? 4 : spacing_) : 0), 0, textWidth, r.height());
    } else {
        const int left = glyphX + gw + spacing_;
        textRect = QRect(left, 0, r.width() - left, r.height());
    }
    textRect.translate(shift, shift);
    p.setFont(w->font());
    p.setPen(Enabled() ? w->palette().color(QPalette::ButtonText) : ColorToQColor(clGrayText));
    const int flags = Qt::TextShowMnemonic | Qt::AlignVCenter |
                      ((spacing_ < 0 || margin_ < 0) ? Qt::AlignHCenter : Qt::AlignLeft);
    p.drawText(textRect, flags, shown);
}

QImage StandardGlyph(TBitBtnKind kind) {
    if (kind != bkOK && kind != bkCancel) return QImage();
    // Two 18 x 18 images side by side: enabled and disabled.
    QImage image(36, 18, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < 2; ++i) {
        const bool enabled = i == 0;
        const int ox = i * 18;
        if (kind == bkOK) {
            const QColor c = enabled ? QColor(0, 128, 0) : QColor(128, 128, 128);
            p.setPen(QPen(c, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.drawPolyline(QPolygon({QPoint(ox + 3, 9), QPoint(ox + 7, 13), QPoint(ox + 15, 4)}));
        } else {
            const QColor c = enabled ? QColor(128, 0, 0) : QColor(128, 128, 128);
            p.setPen(QPen(c, 3, Qt::SolidLine, Qt::SquareCap));
            p.drawLine(ox + 4, 4, ox + 13, 13);
            p.drawLine(ox + 13, 4, ox + 4, 13);
        }
    }
    return image;
}
