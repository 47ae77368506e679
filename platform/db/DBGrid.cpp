#include "DBGrid.h"

#include "Colors.h"
#include "DBGridModel.h"
#include "Dialogs.h"
#include "Dispatch.h"
#include "Fields.h"
#include "Form.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {
// The height of a title cell in the header's font, as the header itself sizes one.
int TitleHeight(const QHeaderView* header) {
    QStyleOptionHeader option;
    option.initFrom(header);
    option.fontMetrics = QFontMetrics(header->font());
    option.text = QStringLiteral("Xg");
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).height();
}

// The title row and the indicator column, whose size the grid sets itself (the row's height from the
// title font, the column's fixed width): the size hint is that size. QHeaderView's own hint measures
// the text of up to 200 sections in bold, which loads the bold face (and, for the indicator's
// triangle, a fallback face) also for a grid in a hidden window, only for the view to take the size the
// grid gave.
class SizedHeader : public QHeaderView {
public:
    SizedHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}
    QSize sizeHint() const override { return minimumSize(); }
};
} // namespace

// --- the view: navigation and the editing keys ---------------------------------------------------

class TDBGrid::GridView : public QTableView {
public:
    TDBGrid* grid = nullptr;
    QPointer<QLineEdit> editor;
    QString editorOriginal;

    // Writes the open cell editor's text into its field.
    void commitEditor() {
        if (editor) commitData(editor);
    }
    // Closes the open cell editor without writing it.
    void discardEditor() {
        if (editor) closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    TDataSet* dataSet() const { return grid->model_->dataSet(); }

    // Puts the current record into dsEdit for a key about to type into its cell: catching up with the
    // storage there may read the rows anew or refuse the edit, and neither may happen under a cell
    // editor that is taking the key. Through the view an error is shown at once; under an open editor
    // (deferred) once the key is handled. Returns whether the record is in dsEdit or dsInsert.
    bool beginEdit(bool deferred) {
        TDataSet* ds = dataSet();
        if (!ds || !ds->Active()) return false;
        if (ds->State() != dsBrowse) return true;
        const auto edit = [ds] { ds->Edit(); };
        const bool done = deferred ? DispatchDeferred(this, edit) : grid->act(edit);
        return done && (ds->State() == dsEdit || ds->State() == dsInsert);
    }
    // Where the text cursor and the selection stand in a cell editor.
    struct Caret {
        int position = 0, selectionStart = -1, selectionLength = 0;
    };
    // Opens a cell editor on the current cell in place of one that went while it was taking a key:
    // its text cursor and selection stand where they stood in that one, and it then takes the key.
    void typeIntoCurrent(const QKeyEvent* event, const Caret& caret) {
        if (!currentIndex().isValid() || !edit(currentIndex(), AllEditTriggers, nullptr)) return;
        QLineEdit* line = editor;
        if (!line) return;
        if (caret.selectionStart >= 0)
            line->setSelection(caret.selectionStart, caret.selectionLength);
        else
            line->setCursorPosition(caret.position);
        QKeyEvent again(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                        event->count());
        QApplication::sendEvent(line, &again);
    }

protected:
    // While a key is handled, and whether the move it asked for was refused.
    bool inKey_ = false;
    bool moveRefused_ = false;

    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        const QModelIndex target = QTableView::moveCursor(action, modifiers);
        const QModelIndex current = currentIndex();
        TDataSet* ds = dataSet();
        if (!ds || !ds->Active() || !target.isValid() || !current.isValid() || target.row() == current.row())
            return target;
        // One key tries one move: when it is refused, the key's further ways on (the cell editor
        // it opens, the focus chain) do not try again.
        if (moveRefused_) return current;
        commitEditor();
        const int column = target.column();
        // A step up or down goes from the record, wherever posting its change and catching up with
        // others' changes put it; only a new record's row is left for MoveToRow to account for.
        const bool step =
            action == MoveUp || action == MoveDown || action == MovePageUp || action == MovePageDown;
        const int distance = target.row() - current.row();
        if (!grid->act([&] {
                if (step && ds->State() != dsInsert)
                    ds->MoveBy(distance);
                else
                    ds->MoveToRow(target.row());
            })) {
            moveRefused_ = inKey_;
            return current;
        }
        return model()->index(ds->CurrentRow(), column);
    }

    void keyPressEvent(QKeyEvent* event) override {
        TDataSet* ds = dataSet();
        const int key = event->key();
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        const bool editing = (grid->options_ & dgEditing) && ds && ds->Active();
        if (ds && ds->Active()) {
            const int rows = model()->rowCount();
            // Typing into a data set that cannot be changed is refused at the first key, with the
            // data set's message.
            const bool typing = (!event->text().isEmpty() && event->text().at(0).isPrint() &&
                                 !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) ||
                                key == Qt::Key_F2;
            if (editing && typing && !ds->CanModify() && !editor) {
                grid->act([&] { ds->Edit(); });
                event->accept();
                return;
            }
            // A key that opens the cell's editor and types into it puts the record into dsEdit first;
            // when the rows were read anew meanwhile, the current cell has followed the record.
            if (editing && typing && key != Qt::Key_F2 && !editor && ds->State() == dsBrowse &&
                (model()->flags(currentIndex()) & Qt::ItemIsEditable)) {
                if (!beginEdit(false) || !currentIndex().isValid()) {
                    event->accept();
                    return;
                }
            }
            if (key == Qt::Key_Down && mods == Qt::NoModifier && editing && ds->CanModify() &&
                (rows == 0 || currentIndex().row() == rows - 1)) {
                commitEditor();
                grid->act([&] {
                    if (!(ds->State() == dsInsert && !ds->Modified())) ds->Append();
                });
                event->accept();
                return;
            }
            if (key == Qt::Key_Insert && mods == Qt::NoModifier && editing) {
                commitEditor();
                grid->act([&] { ds->Insert(); });
                event->accept();
                return;
            }
            if (key == Qt::Key_Delete && mods == Qt::ControlModifier && editing) {
                grid->act([&] {
                    if (ds->IsEmpty()) return;
                    // Nothing to ask about when the data set refuses every change: its error at once.
                    if (!(grid->options_ & dgConfirmDelete) || !ds->CanModify() ||
                        MessageDlg(QStringLiteral("Delete record?"), mtConfirmation, mbOK | mbCancel, 0) ==
                            mrOk)
                        ds->Delete();
                });
                event->accept();
                return;
            }
            if (key == Qt::Key_Escape && (ds->State() == dsEdit || ds->State() == dsInsert)) {
                grid->act([&] { ds->Cancel(); });
                event->accept();
                return;
            }
        }
        inKey_ = true;
        moveRefused_ = false;
        QTableView::keyPressEvent(event);
        inKey_ = false;
        if (moveRefused_) event->accept();
        moveRefused_ = false;
    }

    void mousePressEvent(QMouseEvent* event) override {
        const QModelIndex index = indexAt(event->position().toPoint());
        TDataSet* ds = dataSet();
        if (ds && ds->Active() && index.isValid() && currentIndex().isValid() &&
            index.row() != currentIndex().row()) {
            commitEditor();
            const int rowsBefore = model()->rowCount();
            setFocus(Qt::MouseFocusReason);
            if (!grid->act([&] { ds->MoveToRow(index.row()); })) {
                event->accept();
                return;
            }
            if (model()->rowCount() != rowsBefore) {
                // The rows moved under the pointer: stay on the record the data set went to.
                event->accept();
                return;
            }
        }
        QTableView::mousePressEvent(event);
    }

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        QTableView::currentChanged(current, previous);
        TDataSet* ds = dataSet();
        if (grid->syncing_ || grid->model_->changing() || !ds || !ds->Active() || !current.isValid() ||
            current.row() == ds->CurrentRow())
            return;
        if (!grid->act([&] { ds->MoveToRow(current.row()); })) grid->syncCurrent();
    }
};

// --- the cell editor -----------------------------------------------------------------------------

class TDBGrid::GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(TDBGrid* grid) : grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        TField* f = grid_->model_->field(index.column());
        if (f && f->DataType() == ftString && f->Size() > 0) edit->setMaxLength(f->Size());
        TDBGrid* grid = grid_;
        QObject::connect(edit, &QLineEdit::textEdited, edit, [grid] {
            // A change that came by no key (a paste from the editor's menu) puts the record into
            // edit mode now.
            if (!grid->view_->beginEdit(true)) grid->view_->discardEditor();
        });
        grid_->view_->editor = edit;
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        QStyledItemDelegate::setEditorData(editor, index);
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) grid_->view_->editorOriginal = edit->text();
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        if (grid_->view_->editor == editor) grid_->view_->editor = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && ChangesText(static_cast<QKeyEvent*>(event))) {
            // The record goes into dsEdit before the editor takes the key. When that read the rows
            // anew, the editor went with them: the key goes to one on the cell the record is in now.
            auto* key = static_cast<QKeyEvent*>(event);
            GridView* view = grid_->view_;
            const QPointer<QWidget> editor = qobject_cast<QWidget*>(object);
            GridView::Caret caret;
            if (auto* line = qobject_cast<QLineEdit*>(object)) {
                caret.position = line->cursorPosition();
                caret.selectionStart = line->selectionStart();
                caret.selectionLength = static_cast<int>(line->selectedText().size());
            }
            if (!view->beginEdit(true)) {
                if (editor && view->editor == editor) view->discardEditor();
                return true;
            }
            if (!editor || view->editor != editor) {
                if (!view->editor) view->typeIntoCurrent(key, caret);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut &&
                   static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason) {
            // Another window came to the front: the cell editor stays open, with its text and text
            // cursor, for when the user comes back (Qt's delegate would close it, and the next key
            // would then type over the cell).
            return false;
        } else if (event->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            auto* edit = qobject_cast<QLineEdit*>(object);
            const bool typed = edit && edit->text() != grid_->view_->editorOriginal;
            // First the typing in the cell is undone; with nothing left to undo, the record's change.
            emit closeEditor(edit, QAbstractItemDelegate::RevertModelCache);
            if (!typed) {
                TDataSet* ds = grid_->model_->dataSet();
                if (ds) grid_->act([ds] { ds->Cancel(); });
            }
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    // Whether a key changes the text of a line editor (or would, were there text to change).
    static bool ChangesText(const QKeyEvent* key) {
        const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        if (!key->text().isEmpty() && key->text().at(0).isPrint() && mods == Qt::NoModifier) return true;
        if ((key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) && mods == Qt::NoModifier)
            return true;
        for (QKeySequence::StandardKey k :
             {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
              QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine,
              QKeySequence::DeleteCompleteLine})
            if (key->matches(k)) return true;
        return false;
    }

    TDBGrid* grid_;
};

// --- TDBGrid -------------------------------------------------------------------------------------

TDBGrid::TDBGrid(TComponent* owner, const QString& name, TControl* parent)
    : TControl(owner, name, parent, new GridView), view_(static_cast<GridView*>(Widget())) {
    view_->grid = this;
    model_ = new DBGridModel([this](const std::function<void()>& action) { return act(action); }, view_);
    QObject::connect(model_, &DBGridModel::rowsReread, view_, [this] {
        layoutColumns();
        syncCurrent();
    });
    QObject::connect(model_, &DBGridModel::currentRowMoved, view_, [this] { syncCurrent(); });
    // Before the rows are read anew: the view would drop its current cell and its cell editor, and
    // the focus with the editor to the next control. The grid keeps the column and the focus, and the
    // current cell follows the record (rowsReread).
    QObject::connect(model_, &QAbstractItemModel::modelAboutToBeReset, view_, [this] {
        const QModelIndex current = view_->currentIndex();
        if (current.isValid()) column_ = current.column();
        view_->discardEditor();
    });
    QObject::connect(model_, &DBGridModel::aboutToPost, view_, [this] { view_->commitEditor(); });
    QObject::connect(model_, &DBGridModel::editEnded, view_, [this] { view_->discardEditor(); });
    delegate_ = new GridDelegate(this);
    delegate_->setParent(view_);
    view_->setHorizontalHeader(new SizedHeader(Qt::Horizontal, view_));
    view_->setVerticalHeader(new SizedHeader(Qt::Vertical, view_));
    view_->verticalHeader()->setSectionsClickable(true); // as the view's own one is
    view_->setModel(model_);
    view_->setItemDelegate(delegate_);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setWordWrap(false);
    view_->setCornerButtonEnabled(false);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setHighlightSections(false);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->horizontalHeader()->setSectionsClickable(false);
    view_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view_->setFocusPolicy(Qt::StrongFocus);
    titleFont_ = TFont(font_.Name(), font_.Height(), font_.Color(), font_.Style());
    titleFont_.OnChange = [this] { applyTitleFont(); };
    applyOptions();
    ApplyFont();
    focusConnection_ = QObject::connect(qApp, &QApplication::focusChanged, view_,
                                        [this](QWidget* old, QWidget* now) { focusChanged(old, now); });
}

TDBGrid::~TDBGrid() {
    QObject::disconnect(focusConnection_);
    // The view, and the model with it, may have gone already with the panel the grid lies on.
    if (Widget()) model_->setSource(nullptr);
}

void TDBGrid::setDataSource(TDataSource* source) {
    model_->setSource(source);
}

TDataSource* TDBGrid::DataSource() const {
    return model_->source();
}

QTableView* TDBGrid::View() const {
    return view_;
}

QAbstractItemModel* TDBGrid::Model() const {
    return model_;
}

void TDBGrid::setOptions(TDBGridOptions options) {
    if (options_ == options) return;
    options_ = options;
    applyOptions();
}

void TDBGrid::applyOptions() {
    model_->setEditing(options_ & dgEditing);
    view_->horizontalHeader()->setVisible(options_ & dgTitles);
    view_->verticalHeader()->setVisible(options_ & dgIndicator);
    view_->horizontalHeader()->setSectionResizeMode((options_ & dgColumnResize) ? QHeaderView::Interactive
                                                                                : QHeaderView::Fixed);
    view_->setShowGrid(options_ & (dgColLines | dgRowLines));
    view_->setTabKeyNavigation(options_ & dgTabs);
    view_->setSelectionBehavior((options_ & dgRowSelect) ? QAbstractItemView::SelectRows
                                                         : QAbstractItemView::SelectItems);
    view_->setEditTriggers((options_ & dgEditing)
                               ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::DoubleClicked
                               : QAbstractItemView::NoEditTriggers);
    layoutColumns();
}

void TDBGrid::ApplyFont() {
    TControl::ApplyFont();
    const QFontMetrics fm(view_->font());
    view_->verticalHeader()->setDefaultSectionSize(fm.height() + 4);
    view_->verticalHeader()->setMinimumSectionSize(1);
    view_->verticalHeader()->setFixedWidth(Scaled(12));
    layoutColumns();
}

void TDBGrid::applyTitleFont() {
    QHeaderView* header = view_->horizontalHeader();
    header->setFont(titleFont_.toQFont(Form() ? Form()->Scale() : 1.0));
    QPalette p = header->palette();
    p.setColor(QPalette::ButtonText, ColorToQColor(titleFont_.Color()));
    header->setPalette(p);
    layoutColumns();
}

void TDBGrid::layoutColumns() {
    // The title row has its height also when no column gives it one (a grid bound to nothing).
    view_->horizontalHeader()->setMinimumHeight((options_ & dgTitles) ? TitleHeight(view_->horizontalHeader())
                                                                      : 0);
    const QFontMetrics fm(view_->font());
    const QFontMetrics title(view_->horizontalHeader()->font());
    const int average = fm.averageCharWidth();
    const int zero = fm.horizontalAdvance(QLatin1Char('0'));
    // The title's own text fits, beside the margins the header draws around it.
    const int margins =
        2 * view_->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view_->horizontalHeader()) + 4;
    for (int i = 0; i < model_->columnCount(); ++i) {
        TField* f = model_->field(i);
        if (!f) continue;
        int width = f->DisplayWidth() * average - average / 2 + zero + 4;
        if (options_ & dgTitles)
            width = std::max(width, title.horizontalAdvance(f->DisplayLabel()) + margins);
        view_->horizontalHeader()->resizeSection(i, width);
    }
}

void TDBGrid::syncCurrent() {
    TDataSet* ds = model_->dataSet();
    if (!ds || !ds->Active() || model_->columnCount() == 0) return;
    const int row = ds->CurrentRow();
    if (row < 0 || row >= model_->rowCount()) return;
    const QModelIndex current = view_->currentIndex();
    const int column = current.isValid() ? current.column() : std::min(column_, model_->columnCount() - 1);
    const QModelIndex target = model_->index(row, column);
    if (target == current) return;
    syncing_ = true;
    view_->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    syncing_ = false;
}

TField* TDBGrid::SelectedField() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? model_->field(current.column()) : nullptr;
}

int TDBGrid::SelectedIndex() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? current.column() : -1;
}

bool TDBGrid::WantsKey(int qtKey) const {
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) return view_->editor != nullptr;
    if (qtKey == Qt::Key_Escape) {
        TDataSet* ds = model_->dataSet();
        return view_->editor != nullptr || (ds && (ds->State() == dsEdit || ds->State() == dsInsert));
    }
    return false;
}

void TDBGrid::focusChanged(QWidget* old, QWidget* now) {
    if (!(options_ & dgCancelOnExit) || !view_) return;
    auto inside = [this](QWidget* w) { return w && (w == view_ || view_->isAncestorOf(w)); };
    // Only a move to another control of the same window is an exit; a message box or another
    // window taking the focus is not.
    if (!inside(old) || inside(now) || !now || now->window() != view_->window()) return;
    TDataSet* ds = model_->dataSet();
    if (!ds || ds->State() != dsInsert) return;
    view_->commitEditor();
    if (ds->State() == dsInsert && !ds->Modified()) act([ds] { ds->Cancel(); });
}

bool TDBGrid::act(const std::function<void()>& fn) {
    return DispatchEvent(fn);
}
