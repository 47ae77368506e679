// TControl: a visible component shown by one Qt widget.
//
// Places and sizes are given in the form's design pixels (see TForm::setPixelsPerInch) and scaled to the
// screen as they are set; the readers return screen pixels. Controls with ParentColor take the colour of
// the control they lie on and follow it; controls with ParentFont take its font. Aligned children
// (alTop, alBottom, alLeft, alRight, alClient) are laid out again whenever their parent is resized.
#pragma once

#include "Component.h"
#include "Font.h"

#include <QPalette>
#include <QPointer>
#include <QWidget>

class TForm;

class TControl : public TComponent {
public:
    // parent: the control this one lies on; nullptr means the owner, which must then be a control.
    TControl(TComponent* owner, const QString& name, TControl* parent, QWidget* widget);
    ~TControl() override;

    QWidget* Widget() const { return widget_; }
    // The control that a widget belongs to (the nearest one up its parents), or nullptr.
    static TControl* FromWidget(QWidget* widget);
    // The widget that children are placed on (a form's client area, a group box's inside...).
    virtual QWidget* ClientWidget() const { return widget_; }
    TControl* Parent() const { return parent_; }
    // The form this control is on (itself for a form).
    TForm* Form() const;

    // Geometry, written in design pixels, read in screen pixels.
    virtual void SetBounds(int left, int top, int width, int height);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    TAlign Align() const { return align_; }
    void setAlign(TAlign align);

    // Caption and Text are one text; writing the text a control already has does nothing.
    QString Caption() const { return text_; }
    void setCaption(const QString& text);
    QString Text() const { return currentText(); }
    void setText(const QString& text) { setCaption(text); }

    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void setVisible(bool visible);
    // Whether the control and all its parents are visible.
    bool Showing() const { return widget_ && widget_->isVisible(); }

    TColor Color() const { return color_; }
    void setColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void setParentColor(bool parentColor);

    TFont* Font() { return &font_; }
    const TFont* Font() const { return &font_; }
    bool ParentFont() const { return parentFont_; }
    void setParentFont(bool parentFont);

    QString Hint() const { return hint_; }
    void setHint(const QString& hint);
    bool ShowHint() const { return showHint_; }
    void setShowHint(bool show);

    int TabOrder() const { return tabOrder_; }
    void setTabOrder(int order) { tabOrder_ = order; }
    bool TabStop() const { return tabStop_; }
    void setTabStop(bool stop);

    void SetFocus();
    bool Focused() const;
    // Whether the control can take the focus now (visible, enabled, a tab stop or clickable).
    virtual bool CanFocus() const;

    // Asked before a mouse click moves the focus from this control to another control of its form:
    // true keeps the focus here and drops the click (the control then tells the user why).
    virtual bool RefuseExit() { return false; }

    // Fires OnClick as a user's click would.
    virtual void Click();

    // Whether the control uses this key itself, so that Enter and Esc do not reach the form's default
    // and cancel buttons while it has the focus.
    virtual bool WantsKey(int qtKey) const;

    // The controls lying directly on this one, in creation order.
    QList<TControl*> Controls() const;

    TNotifyEvent OnClick;
    TKeyEvent OnKeyDown;

    // Screen pixels for a length in design pixels of this control's form.
    int Scaled(int designPixels) const;

    // Lays the aligned children out again in the client rectangle.
    void Realign();

protected:
    // Where aligned children go, in ClientWidget() coordinates; panels leave out their bevels.
    virtual QRect AlignRect() const;
    // Shows text_ on the widget.
    virtual void ApplyCaption() {}
    // What the widget currently shows as its text (an edit box's typed text).
    virtual QString currentText() const { return text_; }
    // Shows font_ and colour on the widget.
    virtual void ApplyFont();
    virtual void ApplyColor();
    // The palette role that Color paints (Window for most, Base for edit boxes).
    virtual QPalette::ColorRole BackgroundRole() const { return QPalette::Window; }
    // Lets a subclass respond to enabled changes beyond QWidget::setEnabled (glyph switching).
    virtual void EnabledChanged() {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Qt key press on the widget: runs OnKeyDown; returns true when the key was swallowed.
    bool HandleKeyDown(QKeyEvent* event);

    QString text_;
    TFont font_;

private:
    void parentFontChanged();
    void parentColorChanged();
    friend class TForm;

    QPointer<QWidget> widget_;
    TControl* parent_;
    QList<TControl*> children_;
    TAlign align_ = alNone;
    bool enabled_ = true;
    bool visible_ = true;
    TColor color_ = clWindow;
    bool parentColor_ = true;
    bool parentFont_ = true;
    QString hint_;
    bool showHint_ = false;
    int tabOrder_ = -1;
    bool tabStop_ = true;
    bool realigning_ = false;
};
