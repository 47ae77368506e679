// TApplication: the program's application object and message loop.
//
// RunStartupBlock creates it, runs a program's start-up block (CreateForm for each window in order,
// then Run) and frees it with every form. The first form created is the main form; closing it ends
// the loop. Every handler Qt calls runs under HandleException, through the exception boundary
// (Dispatch.h).
//
// The application also plays the part of the window manager's focus rules among the program's own
// forms: it tracks which form is active (OnActivate/OnDeactivate fire only when that changes between
// two forms of the program, never for a message box or another program) and, when the active form or a
// modal box goes away, gives the activation back to the form that had it before, as a desktop would.
// It sees each mouse press at its window, before Qt moves the focus: a control that must keep the focus
// (TControl::RefuseExit) keeps it, and the press is dropped. It tells each form where its focus went.
#pragma once

#include "Component.h"
#include "Exceptions.h"

#include <QList>
#include <QPointer>

class QEventLoop;
class QMouseEvent;
class QTimer;
class QWindow;
class TForm;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Runs InitProc, the start-up work a unit may register, when one is set (none of the library's units
    // sets it). A start-up block calls it before it creates its forms, or not at all.
    void Initialize();

    // Builds the form (hidden), stores it in reference, makes the first one the main form (already
    // while its OnCreate runs) and runs its OnCreate under the default handler. An error while the
    // form description is built leaves this call.
    template <class T> void CreateForm(T*& reference) {
        const bool first = mainForm_ == nullptr;
        T* form = new T(this);
        reference = form;
        if (first) mainForm_ = form;
        form->DoCreate();
    }

    // Shows the main form and dispatches messages until Terminate; returns at once when the program
    // is already ending.
    void Run();
    // Ends Run's loop and every nested loop (modal forms, message boxes) at once; later modal showings
    // and message boxes return at once.
    void Terminate();
    bool Terminated() const { return terminated_; }

    TForm* MainForm() const { return mainForm_; }
    // The form of the program that is active now (the last of its forms to take the focus).
    TForm* ActiveForm() const { return activeForm_; }
    QList<TForm*> Forms() const { return forms_; }

    // The caption of message boxes: the executable's name unless a program sets one.
    QString Title() const;
    void setTitle(const QString& title) { title_ = title; }

    // The hint text; writing a different text calls OnHint. The library writes it while a menu is
    // browsed and, when the program is idle with no menu open, the hint of the control under the mouse.
    QString Hint() const { return hint_; }
    void setHint(const QString& hint);
    TNotifyEvent OnHint;

    // The default exception handler: a message box with the error's text; EAbort shows nothing.
    void HandleException(const Exception& e);
    void ShowException(const Exception& e);

    // Message loops the application must end when it terminates (modal forms, message boxes).
    void enterLoop(QEventLoop* loop);
    void leaveLoop(QEventLoop* loop);

    // After a window of the program went away (a form hidden, a modal form or a message box closed):
    // gives the activation to the modal window still open or else to the visible form that was
    // active most recently.
    void RestoreActivation();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TForm;
    void registerForm(TForm* form) { forms_.append(form); }
    void unregisterForm(TForm* form);
    void focusWindowChanged(QWindow* window);
    void setActiveForm(TForm* form);
    void idleHint();
    // Whether a press in the window is dropped because the control with the focus refuses to give it
    // to the control under the mouse (TControl::RefuseExit).
    bool clickRefused(QWindow* window, const QMouseEvent* event) const;

    TForm* mainForm_ = nullptr;
    TForm* activeForm_ = nullptr;
    QList<TForm*> forms_;
    // The forms in the order they were last active, the most recent first.
    QList<TForm*> activationOrder_;
    QList<QEventLoop*> loops_;
    QString title_;
    QString hint_;
    bool terminated_ = false;
    QMetaObject::Connection focusConnection_;
    QMetaObject::Connection focusWidgetConnection_;
    QTimer* idleTimer_ = nullptr;
    QPointer<QWidget> mouseWidget_;
};

extern TApplication* Application;
// Set by a unit whose start-up work must wait for the application object; TApplication::Initialize runs it.
extern std::function<void()> InitProc;

// Runs a start-up block with a new application object, then frees it and its forms. Returns the exit
// code: 0, or 1 after an error escaped the block, which is shown first in the "Application Error" box.
int RunStartupBlock(const std::function<void()>& block);

// The text of an error as the default handler shows it: the message with a full stop appended when its
// last character sorts after '.' (so "...!" and "... ." stay as they are), as the classic library does.
QString ErrorText(const QString& message);
