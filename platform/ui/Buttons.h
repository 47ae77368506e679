// TBitBtn: a push button with a picture (glyph) left of its caption.
#pragma once

#include "StdCtrls.h"

#include <QImage>

// Kind sets the standard glyph, caption, default/cancel role and modal result of a kind (bkOK: "OK",
// default, mrOk; bkCancel: "Cancel", cancel, mrCancel); a caption set afterwards replaces the kind's.
// A glyph of NumGlyphs 2 holds the enabled and the disabled picture side by side. Margin is the
// distance of the glyph from the left edge (-1 centres glyph and caption together); Spacing the
// distance between glyph and caption (-1 centres the caption in the space right of the glyph).
class TBitBtn : public TButton {
public:
    TBitBtn(TComponent* owner, const QString& name, TControl* parent = nullptr);
    void setKind(TBitBtnKind kind);
    TBitBtnKind Kind() const { return kind_; }
    void setGlyph(const QImage& glyph, int numGlyphs = 1);
    const QImage& Glyph() const { return glyph_; }
    int NumGlyphs() const { return numGlyphs_; }
    void setMargin(int margin);
    int Margin() const { return margin_; }
    void setSpacing(int spacing);
    int Spacing() const { return spacing_; }

    // The picture drawn now: the enabled or the disabled image of the glyph.
    QImage CurrentGlyph() const;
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

// The standard glyph of a button kind (18 x 18, transparent background); null for bkCustom.
QImage StandardGlyph(TBitBtnKind kind);
