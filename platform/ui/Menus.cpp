#include "Menus.h"

#include "Application.h"
#include "Keys.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>

TMenuItem::TMenuItem(TComponent* owner, const QString& name, TMainMenu* menu)
    : TComponent(owner, name), menu_(menu) {
    menu->items_.append(this);
}

TMenuItem::TMenuItem(TComponent* owner, const QString& name, TMenuItem* parentItem)
    : TComponent(owner, name), menu_(parentItem->menu_) {
    parentItem->items_.append(this);
}

void TMenuItem::setCaption(const QString& caption) {
    caption_ = caption;
    applyAction();
}

void TMenuItem::setShortCut(TShortCut shortCut) {
    shortCut_ = shortCut;
    applyAction();
}

void TMenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    applyAction();
}

void TMenuItem::applyAction() {
    if (!action_) return;
    if (!IsLine()) action_->setText(caption_);
    action_->setEnabled(enabled_);
    action_->setShortcut(ShortCutToKeySequence(shortCut_));
    action_->setShortcutContext(Qt::ApplicationShortcut);
}

void TMenuItem::Click() {
    if (OnClick) OnClick(this);
}

namespace {
// The long part of a hint "short|long", or the whole hint when it has no short part.
QString longHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}
} // namespace

TMainMenu::TMainMenu(TComponent* owner, const QString& name) : TComponent(owner, name), bar_(new QMenuBar) {
    bar_->setNativeMenuBar(false);
    bar_->installEventFilter(this);
    // The bar highlights an item under the mouse even when no menu is open; that is no browsing.
    QObject::connect(bar_, &QMenuBar::hovered, this, [this](QAction* a) {
        if (QApplication::activePopupWidget() || bar_->hasFocus()) hovered(a);
    });
}

void TMainMenu::watchMenu(QMenu* menu) {
    menu->installEventFilter(this);
    QObject::connect(menu, &QMenu::hovered, this, [this](QAction* a) { hovered(a); });
}

bool TMainMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        // A menu highlights no separator and reports none: the mouse over one shows its (empty) hint.
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            QAction* a = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (a && a->isSeparator()) hovered(a);
        }
    } else if (event->type() == QEvent::FocusOut && watched == bar_) {
        // Leaving the bar's keyboard mode without opening a menu ends the browsing too.
        menuHidden();
    }
    return false;
}

TMainMenu::~TMainMenu() {
    if (!bar_) return;
    // The bar gives up the focus as it goes: no filter may look at it then.
    bar_->removeEventFilter(this);
    delete bar_.data();
}

TMenuItem* TMainMenu::ItemOf(QAction* action) const {
    std::function<TMenuItem*(const QList<TMenuItem*>&)> find =
        [&](const QList<TMenuItem*>& items) -> TMenuItem* {
        for (TMenuItem* i : items) {
            if (i->action_ == action) return i;
            if (TMenuItem* sub = find(i->items_)) return sub;
        }
        return nullptr;
    };
    return find(items_);
}

void TMainMenu::Build() {
    bar_->clear();
    for (TMenuItem* item : items_) {
        if (item->items_.isEmpty()) {
            item->action_ = bar_->addAction(item->caption_);
        } else {
            QMenu* menu = bar_->addMenu(item->caption_);
            item->action_ = menu->menuAction();
            watchMenu(menu);
            // Opening a drop-down shows the hint of its item on the bar.
            QObject::connect(menu, &QMenu::aboutToShow, this, [this, item] { hovered(item->action_); });
            QObject::connect(menu, &QMenu::aboutToHide, this, [this] { menuHidden(); });
            buildItems(item->items_, menu);
        }
        TMenuItem* it = item;
        if (item->items_.isEmpty())
            QObject::connect(item->action_, &QAction::triggered, this, [this, it] { choose(it); });
        item->applyAction();
    }
}

void TMainMenu::buildItems(const QList<TMenuItem*>& items, QMenu* menu) {
    for (TMenuItem* item : items) {
        if (item->IsLine()) {
            item->action_ = menu->addSeparator();
        } else if (!item->items_.isEmpty()) {
            QMenu* sub = menu->addMenu(item->caption_);
            item->action_ = sub->menuAction();
            watchMenu(sub);
            buildItems(item->items_, sub);
        } else {
            item->action_ = menu->addAction(item->caption_);
            TMenuItem* it = item;
            QObject::connect(item->action_, &QAction::triggered, this, [this, it] { choose(it); });
        }
        item->applyAction();
    }
}

void TMainMenu::choose(TMenuItem* item) {
    DispatchEvent([this, item] {
        // A command chosen from the open menu: the menu has closed, and its hint goes before the
        // command runs. A shortcut chosen without browsing leaves the hint alone.
        if (browsing_) {
            browsing_ = false;
            if (Application) Application->setHint(QString());
        }
        item->Click();
    });
}

void TMainMenu::hovered(QAction* action) {
    TMenuItem* item = ItemOf(action);
    browsing_ = true;
    DispatchEvent([item] {
        if (Application) Application->setHint(item ? longHint(item->Hint()) : QString());
    });
}

void TMainMenu::menuHidden() {
    // Moving from one drop-down to the next hides one menu and opens another: clear the hint only
    // once no menu is open any more.
    QTimer::singleShot(0, this, [this] {
        if (QApplication::activePopupWidget() || !browsing_) return;
        browsing_ = false;
        DispatchEvent([] {
            if (Application) Application->setHint(QString());
        });
    });
}

QAction* TMenuItem::Action() const {
    return action_;
}

QMenuBar* TMainMenu::MenuBar() const {
    return bar_;
}
