// TFont: a control's font (face name, height in pixels, colour, style).
//
// Height follows the form resource: a negative value is the character height in pixels at the form's
// design resolution, a positive one the cell height. The owning control turns it into a QFont scaled to
// the screen and re-applies it whenever a property changes.
#pragma once

#include "Types.h"

#include <QFont>
#include <functional>

class TFont {
public:
    TFont() = default;
    TFont(const QString& name, int height, TColor color = clWindowText, TFontStyles style = 0)
        : name_(name), height_(height), color_(color), style_(style) {}

    const QString& Name() const { return name_; }
    int Height() const { return height_; }
    TColor Color() const { return color_; }
    TFontStyles Style() const { return style_; }

    // Each writer does nothing when the value is the same, otherwise tells the owner.
    void setName(const QString& name);
    void setHeight(int height);
    void setColor(TColor color);
    void setStyle(TFontStyles style);
    // Takes every property of another font at once (one notification).
    void Assign(const TFont& other);

    // The QFont for this face at the given scale (screen pixels per design pixel).
    QFont toQFont(double scale) const;

    bool operator==(const TFont& o) const {
        return name_ == o.name_ && height_ == o.height_ && color_ == o.color_ && style_ == o.style_;
    }
    bool operator!=(const TFont& o) const { return !(*this == o); }

    // Called after any change; set by the owning control.
    std::function<void()> OnChange;

private:
    void changed();

    QString name_ = QStringLiteral("MS Sans Serif");
    int height_ = -11;
    TColor color_ = clWindowText;
    TFontStyles style_ = 0;
};
