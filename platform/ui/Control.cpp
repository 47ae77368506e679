/*
 * Binds a component to its widget and keeps a tree of parent and child controls beside Qt's widget
 * tree. Lengths set in design pixels are scaled by the form's Scale. Colour and font pass down the
 * tree, through parentColorChanged and parentFontChanged, to the children that still follow their
 * parent. An event filter on the widget and the client widget runs Realign on resizes and
 * OnKeyDown on key presses. FromWidget finds a control again through the property set in the
 * constructor.
 */
#include "Control.h"

#include "Colors.h"
#include "Form.h"
#include "Keys.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>

TControl::TControl(TComponent* owner, const QString& name, TControl* parent, QWidget* widget)
    : TComponent(owner, name), widget_(widget), parent_(parent ? parent : dynamic_cast<TControl*>(owner)) {
    // A direct change to this font ends following the parent's font and passes the new font down
    // to the children.
    font_.OnChange = [this] {
        parentFont_ = false;
        ApplyFont();
        for (TControl* c : children_)
            c->parentFontChanged();
    };
    if (parent_) {
        parent_->children_.append(this);
        widget_->setParent(parent_->ClientWidget());
        widget_->setAttribute(Qt::WA_NoMousePropagation);
        color_ = parent_->color_;
        TFont inherited = parent_->font_;
        // The copy keeps this control's handler, not the parent's, so that later edits of this
        // font run this control's handler.
        inherited.OnChange = font_.OnChange;
        font_ = inherited;
        parentFont_ = true;
        widget_->show();
    }
    widget_->setProperty("vidrelControl", QVariant::fromValue<void*>(this));
    widget_->installEventFilter(this);
    // The client widget is filtered as well, so its resizes lay the children out again.
    if (ClientWidget() != widget_) ClientWidget()->installEventFilter(this);
}

TControl::~TControl() {
    // Unlinks this control from its parent and orphans its children, so no control is left
    // pointing here.
    if (parent_) parent_->children_.removeAll(this);
    for (TControl* c : children_)
        c->parent_ = nullptr;
    // A form's widget is not deleted here; the QPointer is null if Qt has already freed the
    // widget.
    if (widget_ && !dynamic_cast<TForm*>(this)) delete widget_.data();
}

TControl* TControl::FromWidget(QWidget* widget) {
    // Walks up the widget parents, so an inner widget such as a line editor maps to its control.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property("vidrelControl");
        if (v.isValid()) return static_cast<TControl*>(v.value<void*>());
    }
    return nullptr;
}

TForm* TControl::Form() const {
    const TControl* c = this;
    while (c) {
        if (auto* f = dynamic_cast<const TForm*>(c)) return const_cast<TForm*>(f);
        c = c->parent_;
    }
    return nullptr;
}

int TControl::Scaled(int designPixels) const {
    const TForm* f = Form();
    const double scale = f ? f->Scale() : 1.0;
    // Rounds to the nearest pixel, halves away from zero: 10 design pixels at scale 1.25 gives
    // 12.5, which becomes 13.
    return int(std::lround(designPixels * scale));
}

void TControl::SetBounds(int left, int top, int width, int height) {
    widget_->setGeometry(Scaled(left), Scaled(top), Scaled(width), Scaled(height));
    // A resized aligned control changes how its siblings share the parent's space.
    if (align_ != alNone && parent_) parent_->Realign();
}

int TControl::Left() const {
    return widget_->x();
}
int TControl::Top() const {
    return widget_->y();
}
int TControl::Width() const {
    return widget_->width();
}
int TControl::Height() const {
    return widget_->height();
}

void TControl::setAlign(TAlign align) {
    if (align_ == align) return;
    align_ = align;
    if (parent_) parent_->Realign();
}

QRect TControl::AlignRect() const {
    return ClientWidget()->rect();
}

void TControl::Realign() {
    // Setting children's geometry can lead back here; a nested call during the layout returns at
    // once.
    if (realigning_) return;
    realigning_ = true;
    const QRect r = AlignRect();
    int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    auto byPlace = [](TAlign a) {
        return [a](TControl* p, TControl* q) {
            return (a == alTop || a == alBottom) ? p->Top() < q->Top() : p->Left() < q->Left();
        };
    };
    // Tops and bottoms take the full width first, then lefts and rights share the height left
    // over, and client controls fill the rest. In 200x100 with a top control 20 high and a left
    // control 30 wide, the top gets (0,0,200,20), the left (0,20,30,80) and a client control
    // (30,20,170,80).
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
        QList<TControl*> list;
        for (TControl* c : children_)
            if (c->align_ == a && c->visible_) list.append(c);
        std::stable_sort(list.begin(), list.end(), byPlace(a));
        // Sorted by current position; bottom and right lists are reversed so that the control
        // nearest that edge is placed first.
        if (a == alBottom || a == alRight) std::reverse(list.begin(), list.end());
        for (TControl* c : list) {
            QWidget* cw = c->widget_;
            switch (a) {
            case alTop:
                // max(0, …) keeps widths and heights from going negative once the edges use up all
                // the space.
                cw->setGeometry(x, y, std::max(0, w), cw->height());
                y += cw->height();
                h -= cw->height();
                break;
            case alBottom:
                cw->setGeometry(x, y + h - cw->height(), std::max(0, w), cw->height());
                h -= cw->height();
                break;
            case alLeft:
                cw->setGeometry(x, y, cw->width(), std::max(0, h));
                x += cw->width();
                w -= cw->width();
                break;
            case alRight:
                cw->setGeometry(x + w - cw->width(), y, cw->width(), std::max(0, h));
                w -= cw->width();
                break;
            case alClient:
                cw->setGeometry(x, y, std::max(0, w), std::max(0, h));
                break;
            case alNone:
                break;
            }
            // A hidden window delivers no resize events: lay out the child's own children now.
            c->Realign();
        }
    }
    realigning_ = false;
}

void TControl::setCaption(const QString& text) {
    // Skips only when the stored text and the shown text both match, so text the user has edited
    // is still reset.
    if (text_ == text && currentText() == text) return;
    text_ = text;
    ApplyCaption();
}

void TControl::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    widget_->setEnabled(enabled);
    EnabledChanged();
}

void TControl::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    // A form's own window is not shown or hidden here.
    if (!dynamic_cast<TForm*>(this)) widget_->setVisible(visible);
    if (align_ != alNone && parent_) parent_->Realign();
}

void TControl::setColor(TColor color) {
    const bool wasParent = parentColor_;
    parentColor_ = false;
    // Setting a colour always ends ParentColor; even the same colour is applied again if the
    // control was following its parent, since its fill changes.
    if (color_ == color && !wasParent) return;
    color_ = color;
    ApplyColor();
    for (TControl* c : children_)
        c->parentColorChanged();
}

void TControl::setParentColor(bool parentColor) {
    if (parentColor_ == parentColor) return;
    parentColor_ = parentColor;
    // Turning ParentColor on takes the parent's colour at once; turning it off keeps the current
    // colour.
    if (parentColor && parent_) color_ = parent_->color_;
    ApplyColor();
    for (TControl* c : children_)
        c->parentColorChanged();
}

void TControl::parentColorChanged() {
    if (!parentColor_ || !parent_) return;
    color_ = parent_->color_;
    ApplyColor();
    for (TControl* c : children_)
        c->parentColorChanged();
}

void TControl::setParentFont(bool parentFont) {
    // Turning ParentFont off keeps the current font.
    parentFont_ = parentFont;
    if (parentFont) parentFontChanged();
}

void TControl::parentFontChanged() {
    if (!parentFont_ || !parent_) return;
    auto onChange = font_.OnChange;
    // The handler clears parentFont_, so it is detached while the parent's font is copied in and
    // restored afterwards.
    font_.OnChange = nullptr;
    font_.Assign(parent_->font_);
    font_.OnChange = onChange;
    ApplyFont();
    for (TControl* c : children_)
        c->parentFontChanged();
}

void TControl::ApplyFont() {
    widget_->setFont(font_.toQFont(Form() ? Form()->Scale() : 1.0));
    QPalette p = widget_->palette();
    const QColor c = ColorToQColor(font_.Color());
    // The text colour is set for the active and inactive groups only.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Active, role, c);
        p.setColor(QPalette::Inactive, role, c);
    }
    widget_->setPalette(p);
}

void TControl::ApplyColor() {
    // A control with ParentColor shows its parent through itself; one with a colour of its own fills
    // its background with it. Either way the role holds the colour in force, for the children to take.
    QWidget* w = ClientWidget();
    const QColor c = ColorToQColor(color_);
    for (QWidget* target : {w, widget_.data()}) {
        QPalette p = target->palette();
        p.setColor(BackgroundRole(), c);
        // A control that paints Base also gets Window set, but only when it has a colour of its
        // own.
        if (BackgroundRole() != QPalette::Window && !parentColor_) p.setColor(QPalette::Window, c);
        target->setPalette(p);
        // A control following its parent fills no background and shows the parent through itself;
        // a form always fills.
        target->setAutoFillBackground(!parentColor_ || dynamic_cast<TForm*>(this));
        // When the client widget is the widget itself, one pass is enough.
        if (w == widget_) break;
    }
}

void TControl::setHint(const QString& hint) {
    hint_ = hint;
    // The tooltip changes only while ShowHint is on.
    if (showHint_) widget_->setToolTip(hint_);
}

void TControl::setShowHint(bool show) {
    showHint_ = show;
    widget_->setToolTip(show ? hint_ : QString());
}

void TControl::setTabStop(bool stop) {
    tabStop_ = stop;
    // A control that is not a tab stop still takes the focus on a click; controls with NoFocus are
    // left alone.
    if (!stop && widget_->focusPolicy() != Qt::NoFocus) widget_->setFocusPolicy(Qt::ClickFocus);
}

void TControl::SetFocus() {
    if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

bool TControl::Focused() const {
    // Also true when a widget inside this control, such as its line editor, has the focus.
    return widget_ && (widget_->hasFocus() || widget_->isAncestorOf(QApplication::focusWidget()));
}

bool TControl::CanFocus() const {
    return widget_ && widget_->isVisible() && widget_->isEnabled() && widget_->focusPolicy() != Qt::NoFocus;
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

bool TControl::WantsKey(int) const {
    return false;
}

QList<TControl*> TControl::Controls() const {
    return children_;
}

bool TControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ClientWidget() && event->type() == QEvent::Resize) Realign();
    if (watched == widget_ && event->type() == QEvent::KeyPress)
        return HandleKeyDown(static_cast<QKeyEvent*>(event));
    return false;
}

bool TControl::HandleKeyDown(QKeyEvent* event) {
    if (!OnKeyDown) return false;
    // A key without a mapping goes on to Qt untouched.
    Word key = QtKeyToVirtualKey(event->key(), event->modifiers());
    if (!key) return false;
    const TShiftState shift = QtModifiersToShift(event->modifiers());
    DispatchEvent([&] { OnKeyDown(this, key, shift); });
    // The key is swallowed only when key is 0 after the handler has run.
    return key == 0;
}
