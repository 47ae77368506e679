/*
 * Wraps a QComboBox subclass as TComboBox and keeps the widget's text, list and chosen index in
 * step with text_. Rows of the drop-down take itemHeight_ scaled to the form, through a delegate
 * and the rowHeight callback, and an empty list gets its own one-row popup. setupEditor sets up
 * the line editor and is run again whenever the style changes. setItems, setItemIndex and
 * ApplyCaption block the widget's signals while they change it, so OnChange comes from the user's
 * choices and edits, and from ApplyCaption's own call.
 */
#include "ComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace {
// Rows of the drop-down list at the combo box's item height.
class ItemHeightDelegate : public QStyledItemDelegate {
public:
    ItemHeightDelegate(QObject* parent, std::function<int()> height)
        : QStyledItemDelegate(parent), height_(std::move(height)) {}
    // Keeps the width the base delegate computes and replaces only the height, read from the
    // callback on every call, so rows follow ItemHeight and the form's scale.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(height_());
        return s;
    }

private:
    std::function<int()> height_;
};
// The drop-down of a combo box without items: an empty list one row high. Qt opens no popup at all
// for an empty combo box, but the user should see the list drop down and find nothing in it.
class EmptyListPopup : public QFrame {
public:
    explicit EmptyListPopup(QWidget* parent) : QFrame(parent, Qt::Popup) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Base);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int k = event->key();
        // Escape, Enter, F4 and Alt+Up/Down close the popup; every key is accepted, so none goes
        // on past it.
        if (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_F4 ||
            ((k == Qt::Key_Up || k == Qt::Key_Down) && (event->modifiers() & Qt::AltModifier)))
            hide();
        event->accept();
    }
};

class ComboWidget : public QComboBox {
public:
    std::function<int()> rowHeight;

    void showPopup() override {
        if (count() > 0) {
            QComboBox::showPopup();
            return;
        }
        // Made on the first empty drop-down as a child of the combo box, so it is freed along with
        // it.
        if (!empty_) empty_ = new EmptyListPopup(this);
        // Placed just under the box in screen coordinates, as wide as the box: one row plus 2 for
        // the 1-pixel frame at top and bottom, e.g. 13 design pixels at scale 1 gives 15.
        empty_->setGeometry(QRect(mapToGlobal(QPoint(0, height())), QSize(width(), rowHeight() + 2)));
        empty_->show();
    }
    void hidePopup() override {
        // QComboBox::hidePopup knows only its own list, so the empty popup is hidden here as well.
        if (empty_) empty_->hide();
        QComboBox::hidePopup();
    }

private:
    EmptyListPopup* empty_ = nullptr;
};

} // namespace

TComboBox::TComboBox(TComponent* owner, const QString& name, TControl* parent)
    : TControl(owner, name, parent, new ComboWidget) {
    // The lambda reads itemHeight_ on each call, so a later setItemHeight also sizes the empty
    // popup.
    static_cast<ComboWidget*>(ComboBox())->rowHeight = [this] { return Scaled(itemHeight_); };
    ComboBox()->setInsertPolicy(QComboBox::NoInsert);
    ComboBox()->setMaxVisibleItems(8);
    ComboBox()->setFocusPolicy(Qt::StrongFocus);
    // Qt emits activated only for the user's choices, so setting the index in code fires nothing
    // here.
    QObject::connect(ComboBox(), &QComboBox::activated, this, [this] { FireEvent(OnChange, this); });
    setupEditor();
    setColor(clWindow);
    setItemHeight(itemHeight_);
}

QComboBox* TComboBox::ComboBox() const {
    return static_cast<QComboBox*>(Widget());
}

void TComboBox::setupEditor() {
    QComboBox* box = ComboBox();
    // Read before the editability changes, so the text can be put back into the line editor.
    const QString kept = currentText();
    box->setEditable(style_ != csDropDownList);
    if (QLineEdit* edit = box->lineEdit()) {
        box->setCompleter(nullptr);
        // A MaxLength of 0 or less means no limit of our own, so the line editor gets 32767.
        edit->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
        QObject::connect(edit, &QLineEdit::textEdited, this, [this] { FireEvent(OnChange, this); });
        edit->setText(kept);
    }
}

void TComboBox::setStyle(TComboBoxStyle style) {
    if (style_ == style) return;
    style_ = style;
    setupEditor();
}

void TComboBox::setItems(const QStringList& items) {
    QComboBox* box = ComboBox();
    // Read before clear(), which empties the shown text.
    const QString kept = currentText();
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
    if (box->isEditable()) {
        // indexOf gives -1 when the old text is not among the new items. The editable box then
        // puts the text back, while a list box shows no item: with items {"a","b"} and text "c",
        // the index is -1 and only the editable box still shows "c".
        box->setCurrentIndex(items.indexOf(kept));
        box->setEditText(kept);
    } else {
        box->setCurrentIndex(items.indexOf(kept));
    }
}

QStringList TComboBox::Items() const {
    QStringList list;
    for (int i = 0; i < ComboBox()->count(); ++i)
        list.append(ComboBox()->itemText(i));
    return list;
}

void TComboBox::setItemIndex(int index) {
    QComboBox* box = ComboBox();
    // An index out of range becomes -1, so 5 on a 3-item list chooses nothing rather than failing.
    if (index < -1 || index >= box->count()) index = -1;
    const QSignalBlocker block(box);
    box->setCurrentIndex(index);
    if (box->isEditable()) box->setEditText(index >= 0 ? box->itemText(index) : QString());
    // Keeps text_ equal to what is shown, so that setCaption's same-text test sees the truth.
    text_ = currentText();
}

int TComboBox::ItemIndex() const {
    const QComboBox* box = ComboBox();
    if (!box->isEditable()) return box->currentIndex();
    // Typing leaves currentIndex alone, so the index is found from the text: the first item equal
    // to it, matched exactly, or -1.
    return Items().indexOf(box->currentText());
}

void TComboBox::setItemHeight(int height) {
    itemHeight_ = height;
    QAbstractItemView* view = ComboBox()->view();
    QAbstractItemDelegate* previous = view->itemDelegate();
    view->setItemDelegate(new ItemHeightDelegate(view, [this] { return Scaled(itemHeight_); }));
    // The old delegate is deleted only when the view owns it, and later rather than at once.
    if (previous && previous->parent() == view) previous->deleteLater();
}

void TComboBox::setDropDownCount(int count) {
    // Zero or a negative count still shows one row.
    ComboBox()->setMaxVisibleItems(std::max(1, count));
}

void TComboBox::setMaxLength(int length) {
    maxLength_ = length;
    if (QLineEdit* edit = ComboBox()->lineEdit()) edit->setMaxLength(length > 0 ? length : 32767);
}

void TComboBox::ApplyCaption() {
    QComboBox* box = ComboBox();
    const QSignalBlocker block(box);
    if (box->isEditable()) {
        box->setEditText(text_);
        // Cursor to the start, so a long text shows its beginning.
        if (box->lineEdit()) box->lineEdit()->setCursorPosition(0);
    } else {
        // A list box shows the caption only if it is one of the items; otherwise nothing is
        // chosen.
        box->setCurrentIndex(Items().indexOf(text_));
    }
    // The widget's signals are blocked above, so OnChange is fired here exactly once.
    FireEvent(OnChange, this);
}

QString TComboBox::currentText() const {
    return ComboBox()->currentText();
}
