#include "DataSet.h"

#include "Fields.h"

namespace {
QString Prefixed(const TComponent* c, const QString& message) {
    return c->Name().isEmpty() ? message : c->Name() + QStringLiteral(": ") + message;
}
} // namespace

TDataSet::TDataSet(TComponent* owner, const QString& name) : TComponent(owner, name) {}

TDataSet::~TDataSet() {
    // A subclass has closed its storage already; only the bookkeeping is left.
    for (TField* f : fields_) {
        f->dataSet_ = nullptr;
        f->column_ = -1;
    }
    qDeleteAll(ownFields_);
    ownFields_.clear();
    fields_.clear();
}

void TDataSet::addField(TField* field) {
    if (!fields_.contains(field)) fields_.append(field);
}

void TDataSet::removeField(TField* field) {
    fields_.removeAll(field);
    ownFields_.removeAll(field);
}

void TDataSet::AddObserver(TDataSetObserver* observer) {
    if (!observers_.contains(observer)) observers_.append(observer);
}

void TDataSet::RemoveObserver(TDataSetObserver* observer) {
    observers_.removeAll(observer);
}

void TDataSet::notify(const std::function<void(TDataSetObserver*)>& fn) {
    const QList<TDataSetObserver*> list = observers_;
    for (TDataSetObserver* o : list)
        if (observers_.contains(o)) fn(o);
}

void TDataSet::checkActive() const {
    if (state_ == dsInactive)
        throw EDatabaseError(
            Prefixed(this, QStringLiteral("Cannot perform this operation on a closed dataset")));
}

void TDataSet::ReadOnlyError() const {
    throw EDatabaseError(Prefixed(this, QStringLiteral("Cannot modify a read-only dataset")));
}

void TDataSet::setState(TDataSetState state) {
    if (state_ == state) return;
    state_ = state;
    notify([](TDataSetObserver* o) { o->StateChanged(); });
}

// --- opening and closing -------------------------------------------------------------------------

void TDataSet::setActive(bool active) {
    if (active == Active()) return;
    if (active) {
        InternalOpen();
        generation_ = StoredGeneration();
        cacheOf_ = versionOf_ = -1;
        const int count = StoredCount();
        recNo_ = count > 0 ? 0 : -1;
        identity_ = recNo_ >= 0 ? StoredIdentity(0) : -1;
        bof_ = true;
        eof_ = count == 0;
        modified_ = false;
        state_ = dsBrowse;
        notify([](TDataSetObserver* o) { o->DataSetChanged(); });
        notify([](TDataSetObserver* o) { o->StateChanged(); });
    } else {
        buffer_.clear();
        insertRow_ = -1;
        modified_ = false;
        recNo_ = -1;
        identity_ = -1;
        cacheOf_ = versionOf_ = -1;
        cache_.clear();
        InternalClose();
        for (TField* f : fields_)
            f->column_ = -1;
        const QList<TField*> own = ownFields_;
        ownFields_.clear();
        for (TField* f : own)
            fields_.removeAll(f);
        qDeleteAll(own);
        eof_ = bof_ = true;
        state_ = dsInactive;
        notify([](TDataSetObserver* o) { o->DataSetChanged(); });
        notify([](TDataSetObserver* o) { o->StateChanged(); });
    }
}

void TDataSet::CloseOnDestroy() {
    observers_.clear();
    OnNewRecord = nullptr;
    Close();
}

void TDataSet::BindFields(const QVector<Column>& columns) {
    auto columnOf = [&](const QString& name) {
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
        return -1;
    };
    if (fields_.isEmpty()) {
        for (int i = 0; i < columns.size(); ++i) {
            const Column& c = columns[i];
            TField* f = nullptr;
            switch (c.type) {
            case ftSmallint:
                f = new TSmallintField(this);
                break;
            case ftInteger:
                f = new TIntegerField(this);
                break;
            case ftFloat:
                f = new TFloatField(this);
                break;
            case ftBoolean:
                f = new TBooleanField(this);
                break;
            case ftDate:
                f = new TDateField(this);
                break;
            case ftString:
            case ftUnknown:
                f = new TStringField(this, QString(), c.size);
                break;
            }
            f->setFieldName(c.name);
            f->column_ = i;
            f->setReadOnly(!CanModify());
            ownFields_.append(f);
            f->setDataSet(this);
        }
        return;
    }
    for (TField* f : fields_) {
        const int i = columnOf(f->FieldName());
        if (i < 0)
            throw EDatabaseError(Prefixed(this, QStringLiteral("Field '%1' not found").arg(f->FieldName())));
        const Column& c = columns[i];
        if (c.type != f->DataType())
            throw EDatabaseError(Prefixed(
                this, QStringLiteral("Type mismatch for field '%1', expecting: %2 actual: %3")
                          .arg(f->FieldName(), FieldTypeName(f->DataType()), FieldTypeName(c.type))));
        if (f->DataType() == ftString && c.size != f->Size())
            throw EDatabaseError(
                Prefixed(this, QStringLiteral("Size mismatch for field '%1', expecting: %2 actual: %3")
                                   .arg(f->FieldName())
                                   .arg(f->Size())
                                   .arg(c.size)));
    }
    for (TField* f : fields_)
        f->column_ = columnOf(f->FieldName());
}

// --- the cursor ----------------------------------------------------------------------------------

void TDataSet::sync() const {
    if (state_ == dsInactive || StoredGeneration() == generation_) return;
    resync();
}

// The storage changed through another cursor or another program: the cursor finds its record again
// (or the one after it, when it went) and the controls read everything again.
// What the cursor read of its record stays the base of a delete while it stands on that record.
void TDataSet::resync() const {
    generation_ = StoredGeneration();
    cacheOf_ = -1;
    const int count = StoredCount();
    int index = identity_ >= 0 ? StoredFind(identity_) : 0;
    if (index >= count) index = count - 1;
    recNo_ = index;
    identity_ = index >= 0 ? StoredIdentity(index) : -1;
    if (versionOf_ != identity_) versionOf_ = -1;
    eof_ = bof_ = count == 0;
    const_cast<TDataSet*>(this)->notify([](TDataSetObserver* o) { o->DataSetChanged(); });
}

// After a change of ours went to the storage: whether the storage took in changes of others with it
// (its generation moved by more than the one step of ours), so that the controls must read all again.
bool TDataSet::foreignChanges(quint64 before) const {
    return StoredGeneration() != before + 1;
}

void TDataSet::recordChanged() {
    buffer_.clear();
    editVersion_.clear();
    versionOf_ = -1;
    modified_ = false;
    const bool wasEditing = state_ == dsEdit;
    state_ = dsBrowse;
    resync();
    if (wasEditing) notify([](TDataSetObserver* o) { o->StateChanged(); });
    throw RecordChangedError();
}

const QVector<QVariant>& TDataSet::current() const {
    sync();
    if (recNo_ < 0) {
        cache_.clear();
        cacheVersion_.clear();
        cacheOf_ = versionOf_ = -1;
        return cache_;
    }
    return image();
}

// The current record (there is one) as read now past any cache, unless it was read since the cursor
// came to it and nothing changed since; the cursor does not catch up here.
const QVector<QVariant>& TDataSet::image() const {
    if (cacheOf_ != recNo_) {
        cache_ = StoredRead(recNo_, cacheVersion_);
        cacheOf_ = recNo_;
        versionOf_ = identity_;
    }
    return cache_;
}

int TDataSet::RecordCount() const {
    checkActive();
    StoredRefresh();
    sync();
    return StoredCount();
}

int TDataSet::RecNo() const {
    if (state_ == dsInactive || state_ == dsInsert) return 0;
    sync();
    return recNo_ + 1;
}

// After a post of ours: the cursor holds the record as it was just written, which the controls are
// then told to show, so that a later delete or edit of it is checked against what the user saw (and
// refused when another program changed it meanwhile). A read that fails leaves it to the next read.
void TDataSet::keepWritten() const {
    cacheOf_ = versionOf_ = -1;
    if (recNo_ < 0) return;
    try {
        image();
    } catch (const Exception&) {
        cache_.clear();
        cacheVersion_.clear();
    }
}

void TDataSet::moveTo(int index) {
    if (index == recNo_) return;
    recNo_ = index;
    identity_ = index >= 0 ? StoredIdentity(index) : -1;
    cacheOf_ = versionOf_ = -1;
    notify([](TDataSetObserver* o) { o->Scrolled(); });
}

void TDataSet::First() {
    checkActive();
    CheckBrowseMode();
    sync();
    const int count = StoredCount();
    moveTo(count > 0 ? 0 : -1);
    bof_ = true;
    eof_ = count == 0;
}

void TDataSet::Last() {
    checkActive();
    CheckBrowseMode();
    StoredRefresh();
    sync();
    const int count = StoredCount();
    moveTo(count - 1);
    eof_ = true;
    bof_ = count == 0;
}

void TDataSet::Next() {
    checkActive();
    CheckBrowseMode();
    const bool onRecord = recNo_ >= 0;
    sync();
    if (recNo_ + 1 >= StoredCount()) {
        // Past the records known here: others may have added some.
        StoredRefresh();
        sync();
    }
    if (!onRecord && recNo_ >= 0) {
        // The data set was empty: the first of the records others added is the next one.
        bof_ = eof_ = false;
    } else if (recNo_ + 1 < StoredCount()) {
        moveTo(recNo_ + 1);
        bof_ = eof_ = false;
    } else {
        eof_ = true;
    }
}

void TDataSet::Prior() {
    checkActive();
    CheckBrowseMode();
    sync();
    if (recNo_ > 0) {
        moveTo(recNo_ - 1);
        bof_ = eof_ = false;
    } else {
        bof_ = true;
    }
}

int TDataSet::MoveBy(int distance) {
    int moved = 0;
    while (distance > 0 && !(Next(), eof_)) {
        --distance;
        ++moved;
    }
    while (distance < 0 && !(Prior(), bof_)) {
        ++distance;
        --moved;
    }
    return moved;
}

// --- rows as a grid shows them -------------------------------------------------------------------

int TDataSet::RowCount() const {
    if (state_ == dsInactive) return 0;
    return StoredCount() + (state_ == dsInsert ? 1 : 0);
}

int TDataSet::CurrentRow() const {
    if (state_ == dsInactive) return -1;
    if (state_ == dsInsert) return insertRow_;
    return recNo_;
}

QVariant TDataSet::RowValue(int row, const TField* field) const {
    if (state_ == dsInactive || !field || field->DataSet() != this || field->column_ < 0) return QVariant();
    const int column = field->column_;
    QVariant raw;
    if (state_ == dsInsert && row == insertRow_) {
        raw = buffer_.value(column);
    } else if (state_ == dsEdit && row == recNo_) {
        raw = buffer_.value(column);
    } else {
        const int index = (state_ == dsInsert && row > insertRow_) ? row - 1 : row;
        if (index < 0 || index >= StoredCount()) return QVariant();
        // The current record shows as the cursor read it, which a delete is checked against.
        if (index == recNo_ && generation_ == StoredGeneration())
            raw = image().value(column);
        else
            raw = index == cacheOf_ ? cache_.value(column) : StoredValue(index, column);
    }
    if (raw.isNull()) return raw;
    try {
        return field->Convert(raw);
    } catch (const Exception&) {
        return raw;
    }
}

// The cursor goes to the record the row shows. Posting the pending change first moves the rows (a new
// record leaves its row for the end of the table, or is dropped), and so does catching up with the
// changes of others that the post finds: the cursor finds that record wherever it then stands, or the
// one after it when it went.
void TDataSet::MoveToRow(int row) {
    checkActive();
    if (row == CurrentRow()) return;
    const bool inserting = state_ == dsInsert;
    const int from = insertRow_;
    const int index = inserting && row > from ? row - 1 : row;
    const int identity =
        generation_ == StoredGeneration() && index >= 0 && index < StoredCount() ? StoredIdentity(index) : -1;
    CheckBrowseMode();
    sync();
    const int count = StoredCount();
    if (count == 0) return;
    if (identity >= 0)
        row = StoredFind(identity);
    else if (inserting && row > from)
        --row;
    row = std::clamp(row, 0, count - 1);
    moveTo(row);
    bof_ = false;
    eof_ = false;
}

// --- editing -------------------------------------------------------------------------------------

QVariant TDataSet::fieldValue(const TField* field) const {
    if (state_ == dsInactive || field->column_ < 0) return QVariant();
    if (state_ == dsEdit || state_ == dsInsert) return buffer_.value(field->column_);
    return current().value(field->column_);
}

void TDataSet::setFieldValue(TField* field, const QVariant& value) {
    if (state_ != dsEdit && state_ != dsInsert)
        throw EDatabaseError(Prefixed(this, QStringLiteral("Dataset not in edit or insert mode")));
    if (field->ReadOnly())
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field->DisplayLabel()));
    const QVariant converted = field->Convert(value);
    if (field->column_ < 0 || field->column_ >= buffer_.size()) return;
    buffer_[field->column_] = converted;
    modified_ = true;
    const int row = CurrentRow();
    notify([row](TDataSetObserver* o) { o->RowChanged(row); });
}

void TDataSet::Edit() {
    checkActive();
    if (state_ == dsEdit || state_ == dsInsert) return;
    if (!CanModify()) ReadOnlyError();
    const int identity = identity_;
    StoredRefresh();
    sync();
    if (identity >= 0 && identity_ != identity) recordChanged(); // another program deleted it
    if (StoredCount() == 0) {
        Append();
        return;
    }
    // The edit starts from the record as stored now. When the cursor read it while standing on it
    // (what the controls show of it) and it is stored otherwise now, another program changed it
    // meanwhile: the edit is refused, and the record shows as it is now. Otherwise, when what the
    // controls show is not the record as stored, they are told.
    const bool held = versionOf_ == identity_ && !cacheVersion_.isEmpty();
    const QByteArray seen = cacheVersion_;
    QVector<QVariant> shown;
    try {
        shown = cacheOf_ == recNo_ ? cache_ : StoredRecord(recNo_);
    } catch (const Exception&) {
    }
    cacheOf_ = -1;
    buffer_ = current();
    editVersion_ = cacheVersion_;
    if (held && seen != editVersion_) recordChanged();
    if (shown != buffer_) {
        const int row = recNo_;
        notify([row](TDataSetObserver* o) { o->RowChanged(row); });
    }
    buffer_.resize(StoredColumns());
    modified_ = false;
    setState(dsEdit);
}

void TDataSet::Insert() {
    startNew(false);
}

void TDataSet::Append() {
    startNew(true);
}

void TDataSet::startNew(bool append) {
    checkActive();
    if (!CanModify()) ReadOnlyError();
    CheckBrowseMode();
    StoredRefresh();
    sync();
    const int count = StoredCount();
    const int row = append ? count : std::max(recNo_, 0);
    notify([row](TDataSetObserver* o) { o->RowsAboutToBeInserted(row, 1); });
    buffer_ = QVector<QVariant>(StoredColumns());
    insertRow_ = row;
    modified_ = false;
    eof_ = bof_ = false;
    state_ = dsInsert;
    notify([row](TDataSetObserver* o) { o->RowsInserted(row, 1); });
    notify([](TDataSetObserver* o) { o->Scrolled(); });
    notify([](TDataSetObserver* o) { o->StateChanged(); });
    try {
        if (OnNewRecord) OnNewRecord(this);
    } catch (...) {
        if (state_ == dsInsert) dropNew();
        throw;
    }
    modified_ = false;
}

void TDataSet::dropNew() {
    const int row = insertRow_;
    notify([row](TDataSetObserver* o) { o->RowsAboutToBeRemoved(row, 1); });
    insertRow_ = -1;
    buffer_.clear();
    modified_ = false;
    state_ = dsBrowse;
    const int count = StoredCount();
    if (recNo_ >= count) recNo_ = count - 1;
    eof_ = bof_ = count == 0;
    notify([row](TDataSetObserver* o) { o->RowsRemoved(row, 1); });
    notify([](TDataSetObserver* o) { o->Scrolled(); });
    notify([](TDataSetObserver* o) { o->StateChanged(); });
}

void TDataSet::Post() {
    checkActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    notify([](TDataSetObserver* o) { o->UpdateData(); });
    // A post that fails keeps the pending change for another try or a cancel; the rows others added
    // meanwhile show all the same.
    if (state_ == dsEdit) {
        const int identity = identity_;
        sync();
        if (identity_ != identity) recordChanged(); // another program deleted it
        const quint64 before = StoredGeneration();
        try {
            StoredUpdate(recNo_, buffer_, editVersion_);
        } catch (const ERecordChanged&) {
            recordChanged();
        } catch (...) {
            sync();
            throw;
        }
        const bool foreign = foreignChanges(before);
        buffer_.clear();
        editVersion_.clear();
        modified_ = false;
        const int row = recNo_;
        state_ = dsBrowse;
        versionOf_ = -1; // what was read of the record is no longer what the file holds
        if (foreign)
            resync();
        else {
            generation_ = StoredGeneration();
            keepWritten();
            notify([row](TDataSetObserver* o) { o->RowChanged(row); });
        }
        notify([](TDataSetObserver* o) { o->StateChanged(); });
    } else if (state_ == dsInsert) {
        sync();
        const quint64 before = StoredGeneration();
        int index = -1;
        try {
            index = StoredAppend(buffer_);
        } catch (...) {
            sync();
            throw;
        }
        const bool foreign = foreignChanges(before);
        generation_ = StoredGeneration();
        const int from = insertRow_;
        const bool moves = !foreign && from != index;
        if (moves) notify([from, index](TDataSetObserver* o) { o->RowAboutToMove(from, index); });
        recNo_ = index;
        identity_ = StoredIdentity(index);
        insertRow_ = -1;
        buffer_.clear();
        modified_ = false;
        eof_ = bof_ = false;
        state_ = dsBrowse;
        keepWritten();
        if (foreign)
            notify([](TDataSetObserver* o) { o->DataSetChanged(); });
        else {
            if (moves) notify([from, index](TDataSetObserver* o) { o->RowMoved(from, index); });
            notify([index](TDataSetObserver* o) { o->RowChanged(index); });
        }
        notify([](TDataSetObserver* o) { o->Scrolled(); });
        notify([](TDataSetObserver* o) { o->StateChanged(); });
    }
}

void TDataSet::Cancel() {
    if (state_ == dsInsert) {
        dropNew();
    } else if (state_ == dsEdit) {
        buffer_.clear();
        editVersion_.clear();
        modified_ = false;
        const int row = recNo_;
        state_ = dsBrowse;
        notify([row](TDataSetObserver* o) { o->RowChanged(row); });
        notify([](TDataSetObserver* o) { o->StateChanged(); });
    }
}

void TDataSet::Delete() {
    checkActive();
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    const int identity = identity_;
    sync();
    if (StoredCount() == 0 || recNo_ < 0)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (!CanModify()) ReadOnlyError();
    if (identity >= 0 && identity_ != identity) recordChanged(); // another program deleted it
    // What is deleted is the record as the cursor read it while standing on it (or as the edit began).
    if (state_ != dsEdit && versionOf_ != identity_) image();
    const QByteArray version = state_ == dsEdit ? editVersion_ : cacheVersion_;
    const int row = recNo_;
    const quint64 before = StoredGeneration();
    notify([row](TDataSetObserver* o) { o->RowsAboutToBeRemoved(row, 1); });
    try {
        StoredDelete(row, version);
    } catch (const ERecordChanged&) {
        notify([row](TDataSetObserver* o) { o->RemoveFailed(row, 1); });
        recordChanged();
    } catch (...) {
        notify([row](TDataSetObserver* o) { o->RemoveFailed(row, 1); });
        throw;
    }
    const bool foreign = foreignChanges(before);
    cacheOf_ = versionOf_ = -1;
    buffer_.clear();
    editVersion_.clear();
    modified_ = false;
    const bool wasEditing = state_ == dsEdit;
    state_ = dsBrowse;
    if (foreign) {
        // The cursor goes to the record after the deleted one, wherever the others' changes put it.
        notify([row](TDataSetObserver* o) { o->RowsRemoved(row, 1); });
        resync();
    } else {
        generation_ = StoredGeneration();
        const int count = StoredCount();
        if (recNo_ >= count) recNo_ = count - 1;
        identity_ = recNo_ >= 0 ? StoredIdentity(recNo_) : -1;
        eof_ = bof_ = count == 0;
        notify([row](TDataSetObserver* o) { o->RowsRemoved(row, 1); });
    }
    notify([](TDataSetObserver* o) { o->Scrolled(); });
    if (wasEditing) notify([](TDataSetObserver* o) { o->StateChanged(); });
}

void TDataSet::CheckBrowseMode() {
    checkActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    notify([](TDataSetObserver* o) { o->UpdateData(); });
    if (modified_)
        Post();
    else
        Cancel();
}

TField* TDataSet::FindField(const QString& name) const {
    for (TField* f : fields_)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

TField* TDataSet::FieldByName(const QString& name) const {
    TField* f = FindField(name);
    if (!f) throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return f;
}

int TDataSet::StoredAppend(const QVector<QVariant>&) {
    ReadOnlyError();
}
void TDataSet::StoredUpdate(int, const QVector<QVariant>&, const QByteArray&) {
    ReadOnlyError();
}
void TDataSet::StoredDelete(int, const QByteArray&) {
    ReadOnlyError();
}
