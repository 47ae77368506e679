// The main menu of a form and its items.
//
// Items are described as a tree (TMenuItem under TMainMenu or under another item); the Qt menu bar is
// built when the menu is given to its form. An item's caption "-" is a separator. A shortcut is stored
// as the classic value (TShortCut, made by ShortCut(key, shift), turned into a Qt key sequence by the
// key map of Keys.h); it acts in every window of the program that no modal window shadows. Browsing the
// menu (a drop-down open, or the bar in keyboard mode) writes the highlighted item's hint (its long
// part) to Application->Hint, an empty text for a separator under the mouse, and an empty text when the
// menu closes.
#pragma once

#include "Component.h"

#include <QPointer>

class QAction;
class QMenu;
class QMenuBar;
class TMainMenu;

class TMenuItem : public TComponent {
public:
    TMenuItem(TComponent* owner, const QString& name, TMainMenu* menu);
    TMenuItem(TComponent* owner, const QString& name, TMenuItem* parentItem);

    void setCaption(const QString& caption);
    QString Caption() const { return caption_; }
    void setHint(const QString& hint) { hint_ = hint; }
    QString Hint() const { return hint_; }
    void setShortCut(TShortCut shortCut);
    TShortCut ShortCut() const { return shortCut_; }
    void setEnabled(bool enabled);
    bool Enabled() const { return enabled_; }
    bool IsLine() const { return caption_ == QLatin1String("-"); }

    QList<TMenuItem*> Items() const { return items_; }
    // The Qt action of the item once the menu is built.
    QAction* Action() const;

    void Click();
    TNotifyEvent OnClick;

private:
    friend class TMainMenu;
    void applyAction();

    TMainMenu* menu_;
    QList<TMenuItem*> items_;
    QString caption_;
    QString hint_;
    TShortCut shortCut_ = 0;
    bool enabled_ = true;
    QPointer<QAction> action_;
};

class TMainMenu : public TComponent {
public:
    TMainMenu(TComponent* owner, const QString& name);
    ~TMainMenu() override;

    QList<TMenuItem*> Items() const { return items_; }
    QMenuBar* MenuBar() const;
    // The item whose action this is, or nullptr.
    TMenuItem* ItemOf(QAction* action) const;
    // Builds the Qt menu bar from the item tree (TForm::setMenu).
    void Build();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TMenuItem;
    void watchMenu(QMenu* menu);
    void buildItems(const QList<TMenuItem*>& items, QMenu* menu);
    void choose(TMenuItem* item);
    void hovered(QAction* action);
    void menuHidden();

    QList<TMenuItem*> items_;
    QPointer<QMenuBar> bar_;
    // Whether the menu is being browsed (it wrote a hint that its closing has not cleared yet).
    bool browsing_ = false;
};
