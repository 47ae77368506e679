// TColorGrid: the 16 colours of the default palette in a grid of 4 x 4 cells, from which the user
// picks a foreground colour (left button) and, when BackgroundEnabled, a background colour (right
// button). The chosen cells carry the markers "FG", "BG" or "FB" (both), drawn in the control's font.
// The grid is used with the mouse only: it takes no focus.
#pragma once

#include "Control.h"

class TColorGrid : public TControl {
public:
    static constexpr int CellCount = 16;

    TColorGrid(TComponent* owner, const QString& name, TControl* parent = nullptr);

    int ForegroundIndex() const { return foregroundIndex_; }
    void setForegroundIndex(int index);
    TColor ForegroundColor() const { return ColorOf(foregroundIndex_); }
    bool ForegroundEnabled() const { return foregroundEnabled_; }
    void setForegroundEnabled(bool enabled);

    int BackgroundIndex() const { return backgroundIndex_; }
    void setBackgroundIndex(int index);
    TColor BackgroundColor() const { return ColorOf(backgroundIndex_); }
    bool BackgroundEnabled() const { return backgroundEnabled_; }
    void setBackgroundEnabled(bool enabled);

    // The colour of a cell, numbered 0 to 15 row by row from the top-left cell, and its name ("Black",
    // "Maroon", ... "White"), as a screen reader reads the cell.
    static TColor ColorOf(int index);
    static QString ColorName(int index);
    // The cell under a point in widget coordinates, or -1.
    int CellAt(const QPoint& point) const;
    // The rectangle of a cell in widget coordinates.
    QRect CellRect(int index) const;

    void Paint(class QPainter& painter);
    // Mouse input from the widget: a press or a move with buttons held.
    void MouseInput(Qt::MouseButtons buttons, const QPoint& point);

private:
    int foregroundIndex_ = 0;
    int backgroundIndex_ = 15;
    bool foregroundEnabled_ = true;
    bool backgroundEnabled_ = true;
};
