/*
 * Paints a 4 x 4 grid of sixteen fixed colours and lets the mouse choose a foreground colour with
 * the left button and a background colour with the right. ColorGridWidget passes every paint,
 * press and move to TColorGrid. TColorGrid maps points to cells through CellAt and draws the cells
 * through CellRect, so both split the widget the same way. The chosen cells carry FG, BG or FB
 * markers, and a new foreground is also reported to Qt's accessibility as a selection of that
 * cell's index.
 */
#include "ColorGrid.h"

#include "Accessible.h"
#include "Colors.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace {

// Index i is row i / 4 and column i % 4; kNames gives the name for the same index, so both tables
// must keep one order.
constexpr TColor kPalette[TColorGrid::CellCount] = {
    clBlack, clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clSilver,
    clGray,  clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite,
};
constexpr const char* kNames[TColorGrid::CellCount] = {
    "Black", "Maroon", "Green", "Olive",  "Navy", "Purple",  "Teal", "Silver",
    "Gray",  "Red",    "Lime",  "Yellow", "Blue", "Fuchsia", "Aqua", "White",
};
constexpr int kColumns = 4;
constexpr int kRows = 4;

class ColorGridWidget : public QWidget {
public:
    explicit ColorGridWidget(TColorGrid* grid) : grid_(grid) {
        setFocusPolicy(Qt::NoFocus);
        setProperty(kAccessibleKind, "colorgrid");
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        grid_->Paint(p);
    }
    // Press and move both pick a cell, so dragging with a button held moves the choice from cell
    // to cell; without mouse tracking, Qt sends moves only while a button is down.
    void mousePressEvent(QMouseEvent* event) override {
        grid_->MouseInput(event->buttons(), event->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        grid_->MouseInput(event->buttons(), event->position().toPoint());
    }

private:
    TColorGrid* grid_;
};

} // namespace

TColorGrid::TColorGrid(TComponent* owner, const QString& name, TControl* parent)
    : TControl(owner, name, parent, new ColorGridWidget(this)) {
    setColor(clBtnFace);
    setTabStop(false);
    Widget()->setFocusPolicy(Qt::NoFocus);
}

TColor TColorGrid::ColorOf(int index) {
    // Outside 0..15 the colour is clBlack and the name is empty.
    return (index >= 0 && index < CellCount) ? kPalette[index] : clBlack;
}

QString TColorGrid::ColorName(int index) {
    return (index >= 0 && index < CellCount) ? QString::fromLatin1(kNames[index]) : QString();
}

void TColorGrid::setForegroundIndex(int index) {
    // Out-of-range and unchanged indices are ignored, so a drag inside one cell sends no repeated
    // accessibility event.
    if (index < 0 || index >= CellCount || index == foregroundIndex_) return;
    foregroundIndex_ = index;
    Widget()->update();
    // Only the foreground is reported; the child of the event is the cell index.
    QAccessibleEvent event(Widget(), QAccessible::Selection);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}

void TColorGrid::setBackgroundIndex(int index) {
    if (index < 0 || index >= CellCount || index == backgroundIndex_) return;
    backgroundIndex_ = index;
    Widget()->update();
}

void TColorGrid::setForegroundEnabled(bool enabled) {
    foregroundEnabled_ = enabled;
    Widget()->update();
}

void TColorGrid::setBackgroundEnabled(bool enabled) {
    backgroundEnabled_ = enabled;
    Widget()->update();
}

QRect TColorGrid::CellRect(int index) const {
    const QRect r = Widget()->rect();
    const int col = index % kColumns, row = index / kColumns;
    // Integer scaling lets the cells tile the widget with no gap: a width of 50 gives column edges
    // 0, 12, 25, 37 and 50, so cells are 12 or 13 wide.
    const int x0 = r.width() * col / kColumns, x1 = r.width() * (col + 1) / kColumns;
    const int y0 = r.height() * row / kRows, y1 = r.height() * (row + 1) / kRows;
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

int TColorGrid::CellAt(const QPoint& point) const {
    const QRect r = Widget()->rect();
    // Returns -1 outside the widget or when it has no area, so the divisions below never divide by
    // zero; with width 50, x 24 gives 96/50 = 1, which is column 1 as CellRect spans it.
    if (!r.contains(point) || r.width() <= 0 || r.height() <= 0) return -1;
    const int col = std::min(kColumns - 1, point.x() * kColumns / r.width());
    const int row = std::min(kRows - 1, point.y() * kRows / r.height());
    return row * kColumns + col;
}

void TColorGrid::MouseInput(Qt::MouseButtons buttons, const QPoint& point) {
    const int cell = CellAt(point);
    if (cell < 0) return;
    // The left button wins when both are held; with the foreground disabled, a press that also
    // holds the right button picks the background.
    if ((buttons & Qt::LeftButton) && foregroundEnabled_)
        setForegroundIndex(cell);
    else if ((buttons & Qt::RightButton) && backgroundEnabled_)
        setBackgroundIndex(cell);
}

void TColorGrid::Paint(QPainter& p) {
    const QRect all = Widget()->rect();
    p.fillRect(all, ColorToQColor(Color()));
    p.setFont(Widget()->font());
    for (int i = 0; i < CellCount; ++i) {
        const QRect cell = CellRect(i);
        // A sunken frame around each colour.
        const QRect frame = cell.adjusted(1, 1, -2, -2);
        p.setPen(ColorToQColor(clBtnShadow));
        p.drawLine(frame.topLeft(), frame.topRight());
        p.drawLine(frame.topLeft(), frame.bottomLeft());
        p.setPen(ColorToQColor(clBtnHighlight));
        p.drawLine(frame.bottomLeft(), frame.bottomRight());
        p.drawLine(frame.topRight(), frame.bottomRight());
        const QColor colour = ColorToQColor(kPalette[i]);
        p.fillRect(frame.adjusted(1, 1, 0, 0), colour);

        const bool fg = foregroundEnabled_ && i == foregroundIndex_;
        const bool bg = backgroundEnabled_ && i == backgroundIndex_;
        if (!fg && !bg) continue;
        // FB marks one cell that is both foreground and background; a disabled part shows no
        // marker.
        const QString marker = fg && bg ? QStringLiteral("FB")
                               : fg     ? QStringLiteral("FG")
                                        : QStringLiteral("BG");
        // The marker in the colour that stands out most from the cell's.
        p.setPen(qGray(colour.rgb()) < 128 ? Qt::white : Qt::black);
        p.drawText(frame, Qt::AlignCenter, marker);
    }
}
