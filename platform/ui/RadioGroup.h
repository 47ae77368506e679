// TRadioGroup: a group box holding one radio button per item, laid out in Columns.
//
// ItemIndex is the chosen item (-1 for none). A user's choice or a new ItemIndex checks that item's
// button, clears the others and fires OnClick; once an item is chosen one always is. Tab enters the
// group at the chosen button, the arrow keys move the choice.
#pragma once

#include "GroupBox.h"

#include <QStringList>

class TRadioButton;

class TRadioGroup : public TGroupBox {
public:
    TRadioGroup(TComponent* owner, const QString& name, TControl* parent = nullptr);

    // Replaces the buttons; the choice is cleared when its index no longer exists.
    void setItems(const QStringList& items);
    QStringList Items() const { return items_; }
    void setColumns(int columns);
    int Columns() const { return columns_; }
    void setItemIndex(int index);
    int ItemIndex() const { return itemIndex_; }
    // The button of an item, or nullptr.
    TRadioButton* Button(int index) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrangeButtons();
    void buttonChosen(int index);

    QStringList items_;
    QList<TRadioButton*> buttons_;
    int columns_ = 1;
    int itemIndex_ = -1;
    bool updating_ = false;
};
