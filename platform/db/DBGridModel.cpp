#include "DBGridModel.h"

#include "Dispatch.h"
#include "Fields.h"

namespace {

// What the indicator column shows on the current row in each state.
QString IndicatorText(TDataSetState state) {
    switch (state) {
    case dsEdit:
        return QStringLiteral("I");
    case dsInsert:
        return QStringLiteral("*");
    default:
        // Any other state, dsBrowse included, gets this default mark.
        return QString(QChar(0x25B6));
    }
}

// A flat table has no children, so only valid indexes of top-level cells pass.
constexpr auto kValidCell = QAbstractItemModel::CheckIndexOption::IndexIsValid |
                            QAbstractItemModel::CheckIndexOption::ParentIsInvalid;

} // namespace

DBGridModel::DBGridModel(Runner run, QObject* parent) : QAbstractTableModel(parent), run_(std::move(run)) {}

DBGridModel::~DBGridModel() {
    // source_ is a QPointer, so a data source that is already destroyed is skipped here.
    if (source_) source_->RemoveLink(this);
}

void DBGridModel::setSource(TDataSource* source) {
    if (source_ == source) return;
    if (source_) source_->RemoveLink(this);
    source_ = source;
    if (source_) source_->AddLink(this);
    // reset() runs even for a null source, which empties the model.
    reset();
}

TField* DBGridModel::field(int column) const {
    return column >= 0 && column < fields_.size() ? fields_[column].data() : nullptr;
}

// An error of the data set or its storage must not leave the view's callback (see the header).
template <class Read> auto DBGridModel::guarded(Read read) const -> decltype(read()) {
    // The result is value-initialised, so a failing read answers an empty QVariant or no flags.
    decltype(read()) result{};
    CatchAll([&] { result = read(); }, [this](const Exception& e) { report(e.Message()); });
    return result;
}

void DBGridModel::report(const QString& message) const {
    // A view asks for the same failing cell again and again; a repeated message is dropped until
    // reset() clears reported_.
    if (message == reported_) return;
    reported_ = message;
    // The call is queued, so the runner gets its throwing action only after the view's callback
    // has returned.
    QMetaObject::invokeMethod(
        const_cast<DBGridModel*>(this),
        [this, message] { run_([message] { throw EDatabaseError(message); }); }, Qt::QueuedConnection);
}

int DBGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int DBGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(fields_.size());
}

// What the view reads (for painting, for the cell editor, for its layout) goes through guarded(): the
// data set is read there and nowhere else in a callback of the view.
QVariant DBGridModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, kValidCell)) return {};
    return guarded([&]() -> QVariant {
        TField* f = field(index.column());
        TDataSet* ds = dataSet();
        if (!f || !ds) return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // storedRow skips rows that are hidden by RemoveFailed. With hiddenRow_ 3 and
            // hiddenCount_ 2, model row 3 reads data set row 5.
            return f->Text(ds->RowValue(storedRow(index.row()), f));
        case Qt::TextAlignmentRole: {
            const bool number =
                f->DataType() == ftFloat || f->DataType() == ftInteger || f->DataType() == ftSmallint;
            return QVariant::fromValue(
                Qt::Alignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
        }
        default:
            return {};
        }
    });
}

QVariant DBGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    return guarded([&]() -> QVariant {
        if (orientation == Qt::Horizontal) {
            TField* f = field(section);
            return f ? QVariant(f->DisplayLabel()) : QVariant();
        }
        if (section < 0 || section >= rows_) return {};
        TDataSet* ds = dataSet();
        // Only the data set's current row gets a mark; every other row gets an empty label.
        if (ds && ds->CurrentRow() == storedRow(section)) return IndicatorText(ds->State());
        return QString();
    });
}

Qt::ItemFlags DBGridModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, kValidCell)) return Qt::NoItemFlags;
    return guarded([&] {
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        TField* fd = field(index.column());
        TDataSet* ds = dataSet();
        if (editing_ && fd && !fd->ReadOnly() && ds && ds->CanModify()) f |= Qt::ItemIsEditable;
        return f;
    });
}

bool DBGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !checkIndex(index, kValidCell)) return false;
    TField* f = field(index.column());
    TDataSet* ds = dataSet();
    // Only the cursor's row can be written. An edit of row 4 while the cursor is on row 2 returns
    // false.
    if (!f || !ds || !ds->Active() || ds->CurrentRow() != index.row()) return false;
    const QString text = value.toString();
    // The data set tells every control of the changed row (RowChanged).
    bool written = false;
    run_([&] {
        // Unchanged text returns early, before Edit(), so closing an untouched editor leaves the
        // data set in dsBrowse.
        if (f->Text(ds->RowValue(index.row(), f)) == text) return;
        if (ds->State() == dsBrowse) ds->Edit();
        f->setAsString(text);
        written = true;
    });
    return written;
}

void DBGridModel::reset() {
    reported_.clear();
    TDataSet* ds = dataSet();
    const int rows = ds ? ds->RowCount() : 0;
    QList<QPointer<TField>> fields;
    if (ds && ds->Active())
        for (TField* f : ds->Fields())
            fields.append(f);
    // When the model was empty and stays empty, it emits nothing at all.
    if (rows == 0 && rows_ == 0 && fields.isEmpty() && fields_.isEmpty()) return;
    {
        // The guard keeps changing() true while the views handle the reset.
        Changing changing(this);
        beginResetModel();
        rows_ = rows;
        fields_ = fields;
        indicatorRow_ = ds ? ds->CurrentRow() : -1;
        endResetModel();
    }
    emit rowsReread();
}

void DBGridModel::StateChanged() {
    TDataSet* ds = dataSet();
    // When a count no longer matches what the views hold, everything is read again. Otherwise only
    // the indicator moves.
    if (!ds || ds->RowCount() != rows_ || (ds->Active() && ds->Fields().size() != fields_.size())) {
        reset();
        return;
    }
    indicatorChanged();
    if (ds->State() == dsBrowse) emit editEnded();
}

void DBGridModel::RowsAboutToBeInserted(int row, int count) {
    // row may equal rows_, which is an append at the end. Bounds that do not fit send no begin*,
    // so RowsInserted resets instead.
    pending_ = count > 0 && row >= 0 && row <= rows_;
    if (pending_) {
        ++changing_;
        beginInsertRows(QModelIndex(), row, row + count - 1);
    }
}

void DBGridModel::RowsInserted(int row, int count) {
    if (!pending_) {
        reset();
        return;
    }
    pending_ = false;
    rows_ += count;
    endInsertRows();
    --changing_;
    emit currentRowMoved();
}

void DBGridModel::RowsAboutToBeRemoved(int row, int count) {
    // The removed range must lie inside the rows. With rows_ 5, row 4 count 1 passes, but row 4
    // count 2 fails.
    pending_ = count > 0 && row >= 0 && row + count <= rows_;
    if (pending_) {
        ++changing_;
        beginRemoveRows(QModelIndex(), row, row + count - 1);
    }
}

void DBGridModel::RowsRemoved(int row, int count) {
    if (!pending_) {
        reset();
        return;
    }
    pending_ = false;
    rows_ -= count;
    endRemoveRows();
    --changing_;
    emit currentRowMoved();
}

void DBGridModel::RemoveFailed(int row, int count) {
    // The views were told the rows would go, and the data set still holds them: they go (the rows after
    // them showing in their place meanwhile) and come back; then the rows show as they are.
    if (pending_) {
        Changing changing(this);
        // While RowsRemoved ends the removal, storedRow reads past the hidden rows, so the rows
        // after them show in their place.
        hiddenRow_ = row;
        hiddenCount_ = count;
        RowsRemoved(row, count);
        beginInsertRows(QModelIndex(), row, row + count - 1);
        hiddenRow_ = -1;
        rows_ += count;
        endInsertRows();
    }
    // After the rows come back, a full reset makes every row show as the data set holds it.
    reset();
}

void DBGridModel::RowAboutToMove(int from, int to) {
    pending_ = from != to && from >= 0 && to >= 0 && from < rows_ && to < rows_;
    if (pending_) {
        ++changing_;
        // Qt takes the destination in the numbering from before the move. Moving row 1 down to 3
        // therefore passes 4.
        beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    }
}

void DBGridModel::RowMoved(int from, int to) {
    if (!pending_) {
        // A move onto itself needs nothing; any other move without a begin* resets.
        if (from != to) reset();
        return;
    }
    pending_ = false;
    endMoveRows();
    --changing_;
    emit currentRowMoved();
}

void DBGridModel::RowChanged(int row) {
    if (row < 0 || row >= rows_ || fields_.isEmpty()) return;
    // The whole row changes, across every column, for the text roles only.
    emit dataChanged(index(row, 0), index(row, int(fields_.size()) - 1), {Qt::DisplayRole, Qt::EditRole});
}

void DBGridModel::Scrolled() {
    indicatorChanged();
    emit currentRowMoved();
}

void DBGridModel::DataSetChanged() {
    reset();
}

void DBGridModel::UpdateData() {
    // The view gets the chance to write its open editor into the field before the post reads the
    // buffer.
    emit aboutToPost();
}

void DBGridModel::indicatorChanged() {
    TDataSet* ds = dataSet();
    const int now = ds ? ds->CurrentRow() : -1;
    const int before = indicatorRow_;
    indicatorRow_ = now;
    // Both the old and the new indicator rows are repainted; rows that are out of range are
    // skipped.
    for (int row : {before, now})
        if (row >= 0 && row < rows_) emit headerDataChanged(Qt::Vertical, row, row);
}
