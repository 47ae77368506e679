#include "Form.h"

#include "Application.h"
#include "Keys.h"
#include "Menus.h"
#include "Placement.h"
#include "StdCtrls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

// The top-level window of a form: its close box and the keys no control took go to the form.
class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm* form) : QWidget(nullptr, Qt::Window), form_(form) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        DispatchEvent([this] { form_->Close(); });
    }
    void keyPressEvent(QKeyEvent* event) override { form_->handleWindowKey(event); }

private:
    TForm* form_;
};

// The client area: the form's background, and its paint, click and mouse-move events.
class FormClient : public QWidget {
public:
    FormClient() {
        setMouseTracking(true);
        setAutoFillBackground(true);
    }

protected:
    // The form holding the focus draws nothing for it: no repaint, so no paint event.
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}
    void paintEvent(QPaintEvent*) override {
        if (!form_->OnPaint) return;
        // An error is reported once the paint is over: a message box's loop must not run inside it.
        DispatchDeferred(form_, [this] { form_->OnPaint(form_); });
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            FireEvent(form_->OnClick, form_);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint p = event->position().toPoint();
        FireEvent(form_->OnMouseMove, form_, QtModifiersToShift(event->modifiers(), event->buttons()), p.x(),
                  p.y());
    }

private:
    friend class TForm;
    TForm* form_ = nullptr;
};

namespace {
// Window frame metrics of the classic look (frame on both sides; title bar and frame), used to turn a
// stored outer size into a client size.
QSize frameOf(TFormBorderStyle style) {
    switch (style) {
    case bsNone:
        return QSize(0, 0);
    case bsSingle:
    case bsDialog:
        return QSize(6, 25);
    case bsToolWindow:
        return QSize(6, 21);
    case bsSizeToolWin:
        return QSize(8, 23);
    case bsSizeable:
        break;
    }
    return QSize(8, 27);
}
constexpr int kMenuBarHeight = 19;
} // namespace

TForm::TForm(TComponent* owner)
    : TControl(owner, QString(), nullptr, new FormClient), window_(new FormWindow(this)),
      client_(static_cast<FormClient*>(Widget())) {
    client_->form_ = this;
    layout_ = new QVBoxLayout(window_);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addWidget(client_);
    window_->hide();
    setColor(clWindow);
    ApplyFont();
    if (Application) Application->registerForm(this);
}

TForm::~TForm() {
    if (Application) Application->unregisterForm(this);
    // Free the controls before the window they are shown in.
    for (TComponent* c : Components())
        delete c;
    delete window_;
}

QWidget* TForm::Window() const {
    return window_;
}

void TForm::setPixelsPerInch(int ppi) {
    ppi_ = ppi;
    QScreen* screen = QGuiApplication::primaryScreen();
    const double screenPpi = screen ? std::round(screen->logicalDotsPerInch()) : 96.0;
    scale_ = ppi > 0 ? screenPpi / ppi : 1.0;
    ApplyFont();
}

void TForm::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    placeGiven_ = true;
    // The stored outer size holds the frame, the title bar and, once set, the menu bar.
    outerWidth_ = width;
    outerHeight_ = height;
    outerHeightGiven_ = true;
    if (window_->isVisible() && position_ == poDesigned) window_->move(left, top);
    updateWindowSize();
}

void TForm::setClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
    outerHeightGiven_ = false;
    updateWindowSize();
}

int TForm::ClientWidth() const {
    return client_->width();
}
int TForm::ClientHeight() const {
    return client_->height();
}

void TForm::updateWindowSize() {
    if (outerHeightGiven_) {
        const QSize frame = frameOf(borderStyle_);
        clientWidth_ = outerWidth_ - frame.width();
        clientHeight_ = outerHeight_ - frame.height() - (menu_ ? kMenuBarHeight : 0);
    }
    const int cw = std::max(0, Scaled(clientWidth_));
    const int ch = std::max(0, Scaled(clientHeight_));
    // The window's layout gives the menu bar its height for the window's width, which can differ
    // from its size hint; take the same height so that the client area keeps its designed size.
    int mb = 0;
    if (menu_) {
        mb = menu_->MenuBar()->heightForWidth(cw);
        if (mb <= 0) mb = menu_->MenuBar()->sizeHint().height();
    }
    client_->resize(cw, ch);
    if (borderStyle_ != bsSizeable && borderStyle_ != bsSizeToolWin) {
        window_->setFixedSize(cw, ch + mb);
    } else {
        window_->setMinimumSize(0, 0);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window_->resize(cw, ch + mb);
    }
    Realign();
}

void TForm::setBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    setBorderIcons(style == bsDialog ? TBorderIcons(biSystemMenu) : borderIcons_);
}

void TForm::setBorderIcons(TBorderIcons icons) {
    borderIcons_ = icons;
    Qt::WindowFlags flags;
    if (borderStyle_ == bsNone) {
        flags = Qt::Window | Qt::FramelessWindowHint;
    } else {
        const bool tool = borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin;
        flags = (borderStyle_ == bsDialog ? Qt::Dialog
                 : tool                   ? Qt::Tool
                                          : Qt::Window) |
                Qt::WindowTitleHint | Qt::CustomizeWindowHint;
        if (icons & biSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (borderStyle_ != bsDialog && !tool) {
            if (icons & biMinimize) flags |= Qt::WindowMinimizeButtonHint;
            if (icons & biMaximize) flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    window_->setWindowFlags(flags);
    updateWindowSize();
}

void TForm::setMenu(TMainMenu* menu) {
    menu_ = menu;
    if (menu) menu->Build();
    layout_->setMenuBar(menu ? menu->MenuBar() : nullptr);
    updateWindowSize();
}

void TForm::setIcon(const QIcon& icon) {
    window_->setWindowIcon(icon);
}

void TForm::setActiveControl(TControl* control) {
    activeControl_ = control;
    if (control && window_->isVisible()) control->SetFocus();
}

TControl* TForm::ActiveControl() const {
    TControl* focused = focusedControl();
    return focused ? focused : activeControl_;
}

void TForm::focusMoved(QWidget* now) {
    // Focus given to a hidden window (an activation that arrives after it was hidden) is not the
    // user's: the form keeps the control it had.
    if (!window_->isVisible()) return;
    TControl* c = TControl::FromWidget(now);
    if (c && c != this) activeControl_ = c;
}

void TForm::focusOnShow() {
    if (activeControl_ && activeControl_->CanFocus()) {
        activeControl_->SetFocus();
    } else if (firstInTabOrder_ && firstInTabOrder_->isVisible() && firstInTabOrder_->isEnabled()) {
        firstInTabOrder_->setFocus(Qt::TabFocusReason);
    } else {
        // With no control to take it the form itself holds the focus. Otherwise the menu bar, once it
        // is used by keys, keeps the keyboard, and plain letters open its menus.
        client_->setFocus(Qt::OtherFocusReason);
    }
}

TControl* TForm::focusedControl() const {
    QWidget* w = window_->focusWidget();
    if (!w) return nullptr;
    TControl* c = TControl::FromWidget(w);
    return c == this ? nullptr : c;
}

void TForm::ApplyCaption() {
    window_->setWindowTitle(text_);
}

void TForm::ApplyFont() {
    TControl::ApplyFont();
}

void TForm::placeOnShow() {
    switch (position_) {
    case poScreenCenter:
        CentreOnScreen(window_);
        break;
    case poDesigned:
    case poDefaultSizeOnly:
        if (!placed_ && placeGiven_) window_->move(left_, top_);
        break;
    case poDefault:
    case poDefaultPosOnly:
        // The desktop chooses the place: the window is never moved by the form.
        break;
    }
    placed_ = true;
}

void TForm::applyTabOrder() {
    if (tabOrderApplied_) return;
    tabOrderApplied_ = true;
    QList<QWidget*> chain;
    std::function<void(TControl*)> walk = [&](TControl* parent) {
        QList<TControl*> list = parent->Controls();
        std::stable_sort(list.begin(), list.end(), [](TControl* a, TControl* b) {
            const int ta = a->TabOrder() < 0 ? INT_MAX : a->TabOrder();
            const int tb = b->TabOrder() < 0 ? INT_MAX : b->TabOrder();
            return ta < tb;
        });
        for (TControl* c : list) {
            if (c->Widget()->focusPolicy() & Qt::TabFocus) chain.append(c->Widget());
            walk(c);
        }
    };
    walk(this);
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    if (!chain.isEmpty()) firstInTabOrder_ = chain.first();
}

void TForm::Show() {
    if (!window_->isVisible()) {
        if (position_ == poScreenCenter || !placed_) placeOnShow();
        applyTabOrder();
        if (OnShow) OnShow(this);
        window_->show();
        focusOnShow();
    }
    BringToFront();
}

void TForm::BringToFront() {
    // A window the user minimised comes back first: raising alone leaves it minimised.
    if (window_->isMinimized()) window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->raise();
    window_->activateWindow();
}

void TForm::Hide() {
    if (!window_->isVisible()) return;
    const bool wasActive = Active() || QApplication::activeWindow() == window_;
    window_->hide();
    if (wasActive && Application) Application->RestoreActivation();
    if (OnHide) OnHide(this);
}

bool TForm::Active() const {
    return Application && Application->ActiveForm() == this;
}

void TForm::DoCreate() {
    FireEvent(OnCreate, this);
}

void TForm::setModalResult(TModalResult result) {
    modalResult_ = result;
    if (modalLoop_ && result != mrNone) modalLoop_->quit();
}

void TForm::Close() {
    if (modalLoop_) {
        setModalResult(mrCancel);
        return;
    }
    TCloseAction action = caHide;
    if (OnClose) OnClose(this, action);
    if (action == caNone) return;
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    else if (action == caMinimize)
        window_->showMinimized();
    else
        Hide(); // forms live as long as the application: caFree hides too
}

void TForm::closeModal() {
    // An error in the close event keeps the modal form open, like caNone, and is reported.
    CatchAll(
        [this] {
            TCloseAction action = caHide;
            if (OnClose) OnClose(this, action);
            if (action == caNone) modalResult_ = mrNone;
        },
        [this](const Exception& e) {
            modalResult_ = mrNone;
            HandleError(e);
        });
}

TModalResult TForm::ShowModal() {
    if (window_->isVisible() || modalLoop_)
        throw EInvalidOperation(QStringLiteral("Cannot make a visible window modal"));
    if (!Application || Application->Terminated()) return mrCancel;
    QEventLoop loop;
    struct Guard {
        TForm* form;
        QEventLoop* loop;
        ~Guard() {
            form->modalLoop_ = nullptr;
            form->window_->hide();
            form->window_->setWindowModality(Qt::NonModal);
            if (Application) {
                Application->leaveLoop(loop);
                Application->RestoreActivation();
            }
        }
    } guard{this, &loop};
    modalResult_ = mrNone;
    window_->setWindowModality(Qt::ApplicationModal);
    modalLoop_ = &loop;
    Application->enterLoop(&loop);
    Show();
    while (true) {
        if (modalResult_ == mrNone && !Application->Terminated()) loop.exec();
        if (Application->Terminated()) {
            modalResult_ = mrCancel;
            break;
        }
        if (modalResult_ != mrNone) {
            closeModal();
            if (modalResult_ != mrNone) break;
        }
    }
    const TModalResult result = modalResult_;
    return result;
}

void TForm::handleWindowKey(QKeyEvent* event) {
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool escape = key == Qt::Key_Escape;
    if (!(enter || escape) || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        event->ignore();
        return;
    }
    TControl* focused = focusedControl();
    if (focused && focused->WantsKey(key)) {
        event->ignore();
        return;
    }
    TControl* target = nullptr;
    if (enter) target = dynamic_cast<TButton*>(focused) ? focused : defaultButton_;
    if (escape) target = cancelButton_;
    if (target && target->Enabled() && target->Showing()) {
        event->accept();
        DispatchEvent([target] { target->Click(); });
    } else {
        event->ignore();
    }
}
