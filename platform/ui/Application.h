// TApplication: the program's application object and message loop.
//
// RunStartupBlock creates it, runs a program's start-up block (CreateForm for each window in order,
// then Run) and frees it with every form. The first form created is the main form; closing it ends
// the loop. Every handler Qt calls runs under HandleException (see DispatchEvent).
#pragma once

#include "Component.h"
#include "Exceptions.h"

#include <QList>

class QEventLoop;
class QWindow;
class TForm;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    void Initialize() {}

    // Builds the form (hidden), stores it in reference, makes the first one the main form and runs
    // its OnCreate. An error while the form description is built leaves this call.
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
    void Terminate();
    bool Terminated() const { return terminated_; }

    TForm* MainForm() const { return mainForm_; }
    TForm* ActiveForm() const { return activeForm_; }
    QList<TForm*> Forms() const { return forms_; }

    // The caption of message boxes: the executable's name unless a program sets one.
    QString Title() const;
    void setTitle(const QString& title) { title_ = title; }

    // The hint text; writing a different text calls OnHint.
    QString Hint() const { return hint_; }
    void setHint(const QString& hint);
    TNotifyEvent OnHint;

    // The default exception handler: a message box with the error's text; EAbort shows nothing.
    void HandleException(const Exception& e);
    void ShowException(const Exception& e);

    // Message loops the application must end when it terminates (modal forms, message boxes).
    void enterLoop(QEventLoop* loop);
    void leaveLoop(QEventLoop* loop);

private:
    friend class TForm;
    void registerForm(TForm* form) { forms_.append(form); }
    void unregisterForm(TForm* form);
    void focusWindowChanged(QWindow* window);

    TForm* mainForm_ = nullptr;
    TForm* activeForm_ = nullptr;
    QList<TForm*> forms_;
    QList<QEventLoop*> loops_;
    QString title_;
    QString hint_;
    bool terminated_ = false;
    QMetaObject::Connection focusConnection_;
};

extern TApplication* Application;

// Runs a start-up block with a new application object, then frees it and its forms. Returns the exit
// code: 0, or 1 after an error escaped the block, which is shown first in the "Application Error" box.
int RunStartupBlock(const std::function<void()>& block);
