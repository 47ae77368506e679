/*
 * Makes two painted controls readable by assistive tools: a panel gives its caption as its name,
 * and the colour grid is a list whose cells each have a colour name, a screen rectangle and a
 * selected state. A factory, installed once, chooses an interface by the widget's kAccessibleKind
 * property. Each interface looks up its control only when it is read, so it still works when the
 * control is created after the widget. Cells have no QObject of their own, so the grid's interface
 * creates them, registers them and deletes them.
 */
#include "Accessible.h"

#include "ColorGrid.h"
#include "ExtCtrls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVector>
#include <QWidget>

namespace {

// The control a painted widget shows, if the widget is that control's own.
template <class C> C* controlOf(QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Yields null unless the control reports this very widget as its own, or if the control is not
    // of class C.
    TControl* control = widget ? TControl::FromWidget(widget) : nullptr;
    return control && control->Widget() == widget ? dynamic_cast<C*>(control) : nullptr;
}

class PanelAccessible : public QAccessibleWidget {
public:
    explicit PanelAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Pane) {}
    QString text(QAccessible::Text t) const override {
        // Only the name comes from the caption; every other text comes from the base class.
        if (t == QAccessible::Name)
            if (const TPanel* panel = controlOf<TPanel>(widget())) return panel->Caption();
        return QAccessibleWidget::text(t);
    }
};

class ColorGridAccessible;

// One cell of the colour grid: no object of its own, so the grid's interface owns it.
class ColorCellAccessible : public QAccessibleInterface {
public:
    ColorCellAccessible(ColorGridAccessible* grid, int index) : grid_(grid), index_(index) {}
    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    int index() const { return index_; }

private:
    // The grid's interface deletes this cell in its destructor, so this pointer is valid for as
    // long as the cell exists.
    ColorGridAccessible* grid_;
    int index_;
};

class ColorGridAccessible : public QAccessibleWidget {
public:
    explicit ColorGridAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::List) {}
    ~ColorGridAccessible() override {
        for (QAccessible::Id id : cellIds_)
            QAccessible::deleteAccessibleInterface(id);
    }
    TColorGrid* grid() const { return controlOf<TColorGrid>(widget()); }

    int childCount() const override { return TColorGrid::CellCount; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= TColorGrid::CellCount) return nullptr;
        // The first request creates and registers all CellCount cells at once; const_cast is
        // needed because child() is const but fills this cache.
        if (cellIds_.isEmpty()) {
            auto* self = const_cast<ColorGridAccessible*>(this);
            for (int i = 0; i < TColorGrid::CellCount; ++i)
                self->cellIds_.append(
                    QAccessible::registerAccessibleInterface(new ColorCellAccessible(self, i)));
        }
        return QAccessible::accessibleInterface(cellIds_[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* cell = dynamic_cast<const ColorCellAccessible*>(child);
        return cell ? cell->index() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const TColorGrid* g = grid();
        // The screen point is mapped into the widget; whatever index CellAt returns then goes
        // through child()'s range check.
        return g ? child(g->CellAt(widget()->mapFromGlobal(QPoint(x, y)))) : nullptr;
    }

private:
    QVector<QAccessible::Id> cellIds_;
};

bool ColorCellAccessible::isValid() const {
    // A cell is valid only while the grid's interface is valid and its widget still belongs to a
    // TColorGrid.
    return grid_->isValid() && grid_->grid();
}

QWindow* ColorCellAccessible::window() const {
    return grid_->window();
}

QAccessibleInterface* ColorCellAccessible::parent() const {
    return grid_;
}

QString ColorCellAccessible::text(QAccessible::Text t) const {
    return t == QAccessible::Name ? TColorGrid::ColorName(index_) : QString();
}

QRect ColorCellAccessible::rect() const {
    const TColorGrid* g = grid_->grid();
    if (!g) return QRect();
    const QRect cell = g->CellRect(index_);
    // CellRect is in widget coordinates, but Qt expects screen coordinates: the top-left corner is
    // mapped and the size is kept.
    return QRect(g->Widget()->mapToGlobal(cell.topLeft()), cell.size());
}

QAccessible::State ColorCellAccessible::state() const {
    QAccessible::State s;
    s.selectable = true;
    const TColorGrid* g = grid_->grid();
    // Selected only when the foreground is enabled and its index is this cell.
    s.selected = g && g->ForegroundEnabled() && g->ForegroundIndex() == index_;
    return s;
}

// Qt asks once per widget, maybe while the widget's control is still being made: the painted widgets
// carry their kind from their own construction on, and the interfaces find the control when read.
QAccessibleInterface* interfaceFor(const QString&, QObject* object) {
    // Returning null for a non-widget object or an unknown kind leaves that object to Qt's default
    // handling.
    if (!object || !object->isWidgetType()) return nullptr;
    const QByteArray kind = object->property(kAccessibleKind).toByteArray();
    if (kind == "panel") return new PanelAccessible(static_cast<QWidget*>(object));
    if (kind == "colorgrid") return new ColorGridAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
    // The static flag turns later calls into no-ops, so the factory is installed only once.
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(&interfaceFor);
}
