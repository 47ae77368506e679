/*
 * Wraps a Qt group box as a control that never takes the focus, keeps aligned children inside its
 * frame below the caption, and shows Text as the title.
 */
#include "GroupBox.h"

#include <QFontMetrics>
#include <QGroupBox>

TGroupBox::TGroupBox(TComponent* owner, const QString& name, TControl* parent)
    : TControl(owner, name, parent, new QGroupBox) {
    GroupBox()->setFocusPolicy(Qt::NoFocus);
    ApplyColor();
}

QGroupBox* TGroupBox::GroupBox() const {
    return static_cast<QGroupBox*>(Widget());
}

QRect TGroupBox::AlignRect() const {
    // The caption's height follows the box's current font, so a bigger font moves aligned children
    // further down.
    const int captionHeight = QFontMetrics(Widget()->font()).height();
    return Widget()->rect().adjusted(2, captionHeight, -2, -2);
}

void TGroupBox::ApplyCaption() {
    GroupBox()->setTitle(text_);
}
