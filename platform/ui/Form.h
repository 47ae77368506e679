// TForm: a window of the program.
//
// A form is built hidden by its class's constructor from its form description, then TApplication::
// CreateForm runs OnCreate. Show() makes it visible (OnShow only on hidden -> shown), ShowModal() runs a
// nested message loop with the program's other windows disabled, Close() runs OnClose and then ends the
// program (main form), ends the modal loop (modal form) or hides the window. The form's own area below
// its menu bar is the client area: paint, click and mouse move there raise the form's events, never
// those over its controls. Hiding the active form (or ending a modal one) hands the activation back to
// the form that was active before it (TApplication::RestoreActivation).
#pragma once

#include "Control.h"

#include <QIcon>

class QEventLoop;
class QVBoxLayout;
class TMainMenu;
class FormWindow;
class FormClient;

class TForm : public TControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    // The top-level window (the client area is Widget()).
    QWidget* Window() const;

    // Description. setPixelsPerInch comes first: places, sizes and fonts set after it are scaled from it
    // to the screen's resolution.
    void setPixelsPerInch(int ppi);
    int PixelsPerInch() const { return ppi_; }
    double Scale() const { return scale_; }
    // Left, top and outer size (frame, title bar and menu bar included) in design pixels.
    void SetBounds(int left, int top, int width, int height) override;
    void setClientSize(int width, int height);
    int ClientWidth() const;
    int ClientHeight() const;
    // The outer size given to SetBounds is turned into a client size by the frame of this style.
    void setBorderStyle(TFormBorderStyle style);
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void setBorderIcons(TBorderIcons icons);
    // poDesigned: at the place given to SetBounds (or where the window was moved); poScreenCenter:
    // centred on the screen at every showing; poDefault and poDefaultPosOnly: where the desktop puts it.
    void setPosition(TPosition position) { position_ = position; }
    TPosition Position() const { return position_; }
    void setMenu(TMainMenu* menu);
    TMainMenu* Menu() const { return menu_; }
    void setIcon(const QIcon& icon);
    // The control that has the focus, or that takes it when the form is shown: set by the form
    // description and then by every move of the focus within the visible form.
    void setActiveControl(TControl* control);
    TControl* ActiveControl() const;

    void Show();
    void Hide();
    // OnClose with caHide; caNone keeps the form, caMinimize minimises it, caHide and caFree hide it
    // (forms live as long as the application). On a modal form: the modal result mrCancel, after which
    // the modal loop runs OnClose; an error there keeps the form open and is reported.
    void Close();
    // Shows the form with the other windows blocked and runs a message loop until ModalResult is set
    // (and OnClose lets it go) or the program terminates (then mrCancel, at once if it already is).
    TModalResult ShowModal();
    bool Modal() const { return modalLoop_ != nullptr; }
    TModalResult ModalResult() const { return modalResult_; }
    void setModalResult(TModalResult result);
    // Restores the window if it is minimised, raises it and makes it the active window.
    void BringToFront();
    // Whether this is the program's active form.
    bool Active() const;

    // The buttons that Enter and Esc click (set by buttons marked default or cancel).
    void setDefaultButton(TControl* button) { defaultButton_ = button; }
    void setCancelButton(TControl* button) { cancelButton_ = button; }
    TControl* DefaultButton() const { return defaultButton_; }
    TControl* CancelButton() const { return cancelButton_; }

    // Runs OnCreate under the default exception handler (TApplication::CreateForm).
    void DoCreate();

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseEvent OnClose;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TMouseMoveEvent OnMouseMove;

protected:
    void ApplyCaption() override;
    void ApplyFont() override;

private:
    friend class FormWindow;
    friend class FormClient;
    friend class TApplication;

    void placeOnShow();
    // The active control, else the first control in tab order, else the form itself takes the focus.
    void focusOnShow();
    // The application's report of a focus change into this form's window.
    void focusMoved(QWidget* now);
    void applyTabOrder();
    void handleWindowKey(QKeyEvent* event);
    void closeModal();
    void updateWindowSize();
    TControl* focusedControl() const;

    FormWindow* window_;
    FormClient* client_;
    QVBoxLayout* layout_;
    TMainMenu* menu_ = nullptr;
    TControl* activeControl_ = nullptr;
    TControl* defaultButton_ = nullptr;
    TControl* cancelButton_ = nullptr;
    QWidget* firstInTabOrder_ = nullptr;
    int ppi_ = 96;
    int left_ = 0;
    int top_ = 0;
    bool placeGiven_ = false;
    int outerWidth_ = 0;
    int outerHeight_ = 0;
    double scale_ = 1.0;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TPosition position_ = poDesigned;
    bool placed_ = false;
    bool outerHeightGiven_ = false;
    bool tabOrderApplied_ = false;
    TModalResult modalResult_ = mrNone;
    QEventLoop* modalLoop_ = nullptr;
};
