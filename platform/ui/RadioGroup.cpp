/*
 * Keeps one TRadioButton per item inside the group box and turns their clicks into the group's
 * choice and OnClick. setItems rebuilds the buttons and gives each an OnClick that hands its index
 * to buttonChosen, which stores ItemIndex and fires the group's OnClick unless updating_ is set;
 * setItemIndex checks a button and lets that same path store the index. arrangeButtons lays the
 * buttons out in columns and runs again on every resize or font change.
 */
#include "RadioGroup.h"

#include "StdCtrls.h"

#include <QEvent>
#include <QFontMetrics>
#include <QRadioButton>
#include <algorithm>

TRadioGroup::TRadioGroup(TComponent* owner, const QString& name, TControl* parent)
    : TGroupBox(owner, name, parent) {}

void TRadioGroup::setItems(const QStringList& items) {
    items_ = items;
    for (TRadioButton* b : buttons_)
        delete b;
    buttons_.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new TRadioButton(this, QString(), this);
        b->setCaption(items[i]);
        b->OnClick = [this, i](TObject*) { buttonChosen(i); };
        buttons_.append(b);
    }
    // A shorter list drops a choice past its end: ItemIndex 3 with two items becomes -1.
    if (itemIndex_ >= items.size()) itemIndex_ = -1;
    if (itemIndex_ >= 0) {
        // updating_ lets the new button's check store the index without firing the group's
        // OnClick.
        updating_ = true;
        buttons_[itemIndex_]->setChecked(true);
        updating_ = false;
    }
    arrangeButtons();
}

void TRadioGroup::setColumns(int columns) {
    columns_ = std::clamp(columns, 1, 16);
    arrangeButtons();
}

TRadioButton* TRadioGroup::Button(int index) const {
    return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

void TRadioGroup::setItemIndex(int index) {
    if (index < -1 || index >= buttons_.size()) index = -1;
    if (index == itemIndex_) return;
    if (index < 0) {
        itemIndex_ = -1;
        for (TRadioButton* b : buttons_)
            b->setChecked(false);
        return;
    }
    buttons_[index]->setChecked(true); // fires buttonChosen
}

void TRadioGroup::buttonChosen(int index) {
    itemIndex_ = index;
    if (!updating_) FireEvent(OnClick, this);
}

// Columns share the inside of the frame evenly; the rows of a column share the height below the
// caption, the spare pixels split above and below.
void TRadioGroup::arrangeButtons() {
    if (buttons_.isEmpty()) return;
    const QWidget* w = Widget();
    const int captionHeight = QFontMetrics(w->font()).height();
    // Rows per column round up: five items in two columns give three rows.
    const int perColumn = (int(buttons_.size()) + columns_ - 1) / columns_;
    const int buttonWidth = std::max(0, (w->width() - Scaled(10)) / columns_);
    const int room = std::max(0, w->height() - captionHeight - Scaled(5));
    const int buttonHeight = room / perColumn;
    // Example: room 100 with three rows gives buttons 33 high and one spare pixel, of which half,
    // 0, goes on top.
    const int topMargin = captionHeight + 1 + (room % perColumn) / 2;
    for (int i = 0; i < buttons_.size(); ++i) {
        const int column = i / perColumn, row = i % perColumn;
        buttons_[i]->Widget()->setGeometry(column * buttonWidth + Scaled(8), topMargin + row * buttonHeight,
                                           buttonWidth, buttonHeight);
    }
}

bool TRadioGroup::eventFilter(QObject* watched, QEvent* event) {
    const bool result = TGroupBox::eventFilter(watched, event);
    if (watched == Widget() && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        arrangeButtons();
    return result;
}
