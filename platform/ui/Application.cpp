#include "Application.h"

#include "Dialogs.h"
#include "Form.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QWindow>

TApplication* Application = nullptr;

TApplication::TApplication() : TComponent(nullptr, QStringLiteral("Application")) {
    Application = this;
    focusConnection_ = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, this,
                                        [this](QWindow* w) { focusWindowChanged(w); });
}

TApplication::~TApplication() {
    QObject::disconnect(focusConnection_);
    activeForm_ = nullptr;
    // Free the forms in the order they were created, while Application still names this object.
    for (TComponent* c : Components()) {
        if (auto* f = dynamic_cast<TForm*>(c)) f->Window()->hide();
    }
    for (TComponent* c : Components()) delete c;
    forms_.clear();
    mainForm_ = nullptr;
    if (Application == this) Application = nullptr;
}

void TApplication::unregisterForm(TForm* form) {
    forms_.removeAll(form);
    if (activeForm_ == form) activeForm_ = nullptr;
    if (mainForm_ == form) mainForm_ = nullptr;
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
    for (QEventLoop* loop : loops_) loop->quit();
}

void TApplication::enterLoop(QEventLoop* loop) { loops_.append(loop); }

void TApplication::leaveLoop(QEventLoop* loop) {
    if (loop)
        loops_.removeAll(loop);
    else if (!loops_.isEmpty())
        loops_.removeLast();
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

void TApplication::ShowException(const Exception& e) {
    QString text = e.Message();
    if (!text.isEmpty() && text.back() > QLatin1Char('.')) text += QLatin1Char('.');
    ShowMessageBox(text, Title(), QMessageBox::Critical);
}

void TApplication::focusWindowChanged(QWindow* window) {
    if (!window) return; // another program took the focus: no form changes
    TForm* form = nullptr;
    for (TForm* f : forms_)
        if (f->Window()->windowHandle() == window) form = f;
    if (!form || form == activeForm_) return;
    TForm* previous = activeForm_;
    activeForm_ = form;
    if (previous) FireEvent(previous->OnDeactivate, previous);
    if (activeForm_ == form) FireEvent(form->OnActivate, form);
}

int RunStartupBlock(const std::function<void()>& block) {
    int code = 0;
    auto* app = new TApplication;
    try {
        block();
    } catch (const Exception& e) {
        ShowMessageBox(QStringLiteral("Exception %1 in module %2.\n%3")
                           .arg(QString::fromLatin1(e.ClassName()), app->Title(), e.Message()),
                       QStringLiteral("Application Error"), QMessageBox::Critical);
        code = 1;
    } catch (const std::exception& e) {
        ShowMessageBox(QString::fromUtf8(e.what()), QStringLiteral("Application Error"), QMessageBox::Critical);
        code = 1;
    }
    delete app;
    return code;
}
