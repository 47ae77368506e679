#include "Font.h"

#include <cmath>

void TFont::changed() {
    if (OnChange) OnChange();
}

void TFont::setName(const QString& name) {
    if (name_ == name) return;
    name_ = name;
    changed();
}

void TFont::setHeight(int height) {
    if (height_ == height) return;
    height_ = height;
    changed();
}

void TFont::setColor(TColor color) {
    if (color_ == color) return;
    color_ = color;
    changed();
}

void TFont::setStyle(TFontStyles style) {
    if (style_ == style) return;
    style_ = style;
    changed();
}

void TFont::Assign(const TFont& other) {
    if (*this == other) return;
    name_ = other.name_;
    height_ = other.height_;
    color_ = other.color_;
    style_ = other.style_;
    changed();
}

QFont TFont::toQFont(double scale) const {
    QFont f(name_);
    // A positive height includes the internal leading; the character itself is about 80% of it.
    const double pixels = height_ < 0 ? -height_ : height_ * 0.8;
    // Round a scaled height down: the free faces run a little wider than the ones the forms were laid
    // out with, and a text that grows by even a pixel past its scaled box is clipped or wraps.
    f.setPixelSize(std::max(1, int(std::floor(pixels * scale + 1e-6))));
    f.setBold(style_ & fsBold);
    f.setItalic(style_ & fsItalic);
    f.setUnderline(style_ & fsUnderline);
    f.setStrikeOut(style_ & fsStrikeOut);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}
