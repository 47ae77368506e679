// TBitBtn: a push button with a picture (glyph) left of its caption.
#pragma once

#include "StdCtrls.h"

#include <QImage>

// Kind sets the standard glyph, caption, default/cancel role and modal result of a kind (bkOK: "OK",
// default, mrOk; bkCancel: "Cancel", cancel, mrCancel). A caption of the button's own, set before or
// after the kind, replaces the kind's, and a glyph of its own replaces the standard one.
// A glyph of NumGlyphs 2 holds the enabled and the disabled picture side by side; with one picture the
// disabled look is drawn from it. A glyph without an alpha channel is transparent where it has the colour
// of its bottom-left pixel. Margin is the distance of the glyph from the left edge (-1 centres glyph and
// caption together); Spacing the distance between glyph and caption (-1 centres the caption in the space
// right of the glyph, or spreads glyph and caption evenly when Margin is -1 too).
class TBitBtn : public TButton {
public:
    TBitBtn(TComponent* owner, const QString& name, TControl* parent = nullptr);
    void setKind(TBitBtnKind kind);
    TBitBtnKind Kind() const { return kind_; }
    void setGlyph(const QImage& glyph, int numGlyphs = 1);
    // The glyph of the button's own (null when it shows its kind's standard glyph).
    const QImage& Glyph() const { return glyph_; }
    int NumGlyphs() const { return numGlyphs_; }
    void setNumGlyphs(int numGlyphs);
    void setMargin(int margin);
    int Margin() const { return margin_; }
    void setSpacing(int spacing);
    int Spacing() const { return spacing_; }

    // The picture drawn now: the enabled or the disabled image of the glyph.
    QImage CurrentGlyph() const;
    // Where the glyph and the caption go in a button of this size: the glyph's top-left corner and the
    // caption's left edge (the caption is centred vertically).
    void Layout(const QSize& buttonSize, QPoint* glyphAt, int* textLeft) const;
    void Paint(class QPainter& painter);

protected:
    void EnabledChanged() override;

private:
    TBitBtnKind kind_ = bkCustom;
    QImage glyph_;
    int numGlyphs_ = 1;
    int margin_ = -1;
    int spacing_ = 4;
};

// The standard glyph of a button kind: two 18 x 18 images side by side (enabled, disabled) with a
// transparent background; null for a kind without one.
QImage StandardGlyph(TBitBtnKind kind);
