// TGroupBox: a framed box with a caption in its top edge; the controls inside lie on it.
#pragma once

#include "Control.h"

class QGroupBox;

class TGroupBox : public TControl {
public:
    TGroupBox(TComponent* owner, const QString& name, TControl* parent = nullptr);
    QGroupBox* GroupBox() const;

protected:
    // Aligned children stay inside the frame and below the caption.
    QRect AlignRect() const override;
    void ApplyCaption() override;
};
