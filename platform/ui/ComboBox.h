// TComboBox: an edit box with a drop-down list of items.
//
// csDropDown (the default) takes any typed text and offers Items below it; csDropDownList lets the
// user only choose an item. Typing never adds to Items and nothing completes the typed text.
#pragma once

#include "Control.h"

#include <QStringList>

class QComboBox;

class TComboBox : public TControl {
public:
    TComboBox(TComponent* owner, const QString& name, TControl* parent = nullptr);

    void setStyle(TComboBoxStyle style);
    TComboBoxStyle Style() const { return style_; }
    // Replaces the list; the text in the box stays.
    void setItems(const QStringList& items);
    QStringList Items() const;
    // The chosen item, -1 when the text is none of them.
    void setItemIndex(int index);
    int ItemIndex() const;
    // The height of one row of the drop-down list, in design pixels.
    void setItemHeight(int height);
    int ItemHeight() const { return itemHeight_; }
    void setDropDownCount(int count);
    void setMaxLength(int length);
    int MaxLength() const { return maxLength_; }

    QComboBox* ComboBox() const;
    TNotifyEvent OnChange;

protected:
    void ApplyCaption() override;
    QString currentText() const override;
    QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }

private:
    void setupEditor();
    TComboBoxStyle style_ = csDropDown;
    int itemHeight_ = 13;
    int maxLength_ = 0;
};
