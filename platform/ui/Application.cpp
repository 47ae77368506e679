#include "Application.h"

#include "Control.h"
#include "Dialogs.h"
#include "Form.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

TApplication* Application = nullptr;
std::function<void()> InitProc;

TApplication::TApplication() : TComponent(nullptr, QStringLiteral("Application")) {
    Application = this;
    focusConnection_ = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, this,
                                        [this](QWindow* w) { focusWindowChanged(w); });
    focusWidgetConnection_ =
        QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (!now) return;
            for (TForm* f : forms_)
                if (f->Window() == now->window()) f->focusMoved(now);
        });
    // The hint of the control under the mouse is looked up once the events of a mouse move have been
    // handled, not for every event.
    idleTimer_ = new QTimer(this);
    idleTimer_->setSingleShot(true);
    idleTimer_->setInterval(0);
    QObject::connect(idleTimer_, &QTimer::timeout, this, [this] { DispatchEvent([this] { idleHint(); }); });
    qApp->installEventFilter(this);
}

TApplication::~TApplication() {
    qApp->removeEventFilter(this);
    QObject::disconnect(focusConnection_);
    QObject::disconnect(focusWidgetConnection_);
    activeForm_ = nullptr;
    // Free the forms in the order they were created, while Application still names this object.
    for (TComponent* c : Components()) {
        if (auto* f = dynamic_cast<TForm*>(c)) f->Window()->hide();
    }
    for (TComponent* c : Components())
        delete c;
    forms_.clear();
    activationOrder_.clear();
    mainForm_ = nullptr;
    if (Application == this) Application = nullptr;
}

void TApplication::unregisterForm(TForm* form) {
    forms_.removeAll(form);
    activationOrder_.removeAll(form);
    if (activeForm_ == form) activeForm_ = nullptr;
    if (mainForm_ == form) mainForm_ = nullptr;
}

void TApplication::Initialize() {
    if (InitProc) InitProc();
}

void TApplication::Run() {
    if (terminated_ || !mainForm_) return;
    DispatchEvent([this] { mainForm_->Show(); });
    if (terminated_) return;
    QEventLoop loop;
    enterLoop(&loop);
    loop.exec();
    leaveLoop(&loop);
}

void TApplication::Terminate() {
    terminated_ = true;
    for (QEventLoop* loop : loops_)
        loop->quit();
}

void TApplication::enterLoop(QEventLoop* loop) {
    loops_.append(loop);
}

void TApplication::leaveLoop(QEventLoop* loop) {
    loops_.removeAll(loop);
}

QString TApplication::Title() const {
    if (!title_.isEmpty()) return title_;
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void TApplication::setHint(const QString& hint) {
    if (hint_ == hint) return;
    hint_ = hint;
    if (OnHint) OnHint(this);
}

void TApplication::HandleException(const Exception& e) {
    if (dynamic_cast<const EAbort*>(&e)) return;
    ShowException(e);
}

QString ErrorText(const QString& message) {
    QString text = message;
    if (!text.isEmpty() && text.back() > QLatin1Char('.')) text += QLatin1Char('.');
    return text;
}

void TApplication::ShowException(const Exception& e) {
    ShowMessageBox(ErrorText(e.Message()), Title(), QMessageBox::Critical);
}

void TApplication::focusWindowChanged(QWindow* window) {
    // No window: another program took the focus. A window that is no form (a message box) takes it
    // without changing the program's active form.
    if (!window) return;
    for (TForm* f : forms_) {
        if (f->Window()->windowHandle() == window) {
            setActiveForm(f);
            return;
        }
    }
}

void TApplication::setActiveForm(TForm* form) {
    if (form == activeForm_) return;
    TForm* previous = activeForm_;
    activeForm_ = form;
    activationOrder_.removeAll(form);
    activationOrder_.prepend(form);
    if (previous) FireEvent(previous->OnDeactivate, previous);
    if (activeForm_ == form) FireEvent(form->OnActivate, form);
}

void TApplication::RestoreActivation() {
    if (terminated_) return;
    QWidget* target = QApplication::activeModalWidget();
    if (!target || !target->isVisible()) {
        target = nullptr;
        for (TForm* f : activationOrder_) {
            if (f->Window()->isVisible()) {
                target = f->Window();
                break;
            }
        }
    }
    if (!target && mainForm_ && mainForm_->Window()->isVisible()) target = mainForm_->Window();
    if (target && QApplication::activeWindow() != target) target->activateWindow();
}

bool TApplication::clickRefused(QWindow* window, const QMouseEvent* event) const {
    QWidget* focus = QApplication::focusWidget();
    TControl* holder = focus ? TControl::FromWidget(focus) : nullptr;
    if (!holder || focus->window()->windowHandle() != window) return false;
    // The widget the click would give the focus to, as Qt chooses it: the first one from the widget
    // under the mouse up to the window that is enabled and takes the focus on a click.
    QWidget* top = focus->window();
    QWidget* taker = top->childAt(event->position().toPoint());
    while (taker && taker != top && !(taker->isEnabled() && (taker->focusPolicy() & Qt::ClickFocus)))
        taker = taker->parentWidget();
    if (!taker || taker == top || taker == focus || focus->isAncestorOf(taker)) return false;
    return holder->RefuseExit();
}

bool TApplication::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Seen at the window, before Qt moves the focus to the control under the mouse.
        if (watched->isWindowType() &&
            clickRefused(static_cast<QWindow*>(watched), static_cast<QMouseEvent*>(event)))
            return true;
        break;
    case QEvent::MouseMove:
    case QEvent::Enter:
        if (watched->isWidgetType()) {
            mouseWidget_ = static_cast<QWidget*>(watched);
            idleTimer_->start();
        }
        break;
    case QEvent::Leave:
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            mouseWidget_ = nullptr;
            idleTimer_->start();
        }
        break;
    default:
        break;
    }
    return false;
}

void TApplication::idleHint() {
    // While a menu is open, the menu writes the hints.
    if (QApplication::activePopupWidget()) return;
    QString hint;
    for (TControl* c = mouseWidget_ ? TControl::FromWidget(mouseWidget_) : nullptr; c; c = c->Parent()) {
        if (!c->Hint().isEmpty()) {
            hint = c->Hint();
            break;
        }
    }
    setHint(hint);
}

int RunStartupBlock(const std::function<void()>& block) {
    auto* app = new TApplication;
    const bool ok = CatchAll(block, [app](const Exception& e) {
        const QString text =
            QStringLiteral("Exception %1 in module %2.\n%3")
                .arg(QString::fromLatin1(e.ClassName()), app->Title(), ErrorText(e.Message()));
        // The box must wait for the user even when the error came after the program began to end.
        ShowMessageBox(text, QStringLiteral("Application Error"), QMessageBox::Critical,
                       BoxWhileEnding::Wait);
    });
    delete app;
    return ok ? 0 : 1;
}
