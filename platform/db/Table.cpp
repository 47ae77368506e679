/*
 * Opens a dBASE file through db::DbfTable in the directory the session resolves, maps each column
 * to a field kind, and binds the fields. Once open, each Stored* call goes to that table object.
 * Live indexes address records, and RecordAt turns one into the physical number used as identity.
 * StoredRead returns the record image as a version, which StoredUpdate and StoredDelete hand back
 * so the engine can compare it.
 */
#include "Table.h"

#include "DbfTable.h"
#include "Session.h"

#include <QDir>

TTable::TTable(TComponent* owner, const QString& name) : TDataSet(owner, name) {}

TTable::~TTable() {
    CloseOnDestroy();
}

void TTable::checkInactive() const {
    if (Active())
        throw EDatabaseError(Name() + QStringLiteral(": Cannot perform this operation on an open dataset"));
}

void TTable::setDatabaseName(const QString& name) {
    checkInactive();
    databaseName_ = name;
}

void TTable::setTableName(const QString& name) {
    checkInactive();
    tableName_ = name;
}

namespace {
// The field kind a dBASE column holds: whole numbers of up to 4 digits are small integers, of up to
// 9 integers, any other number floating point.
TFieldType KindOf(const db::DbfField& f) {
    switch (f.type) {
    case 'C':
        return ftString;
    case 'N':
    case 'F':
        // N(4,0) gives ftSmallint, N(9,0) gives ftInteger, and N(10,0) or N(8,2) give ftFloat.
        if (f.decimals == 0 && f.width < 5) return ftSmallint;
        if (f.decimals == 0 && f.width < 10) return ftInteger;
        return ftFloat;
    case 'L':
        return ftBoolean;
    case 'D':
        return ftDate;
    default:
        return ftUnknown;
    }
}
} // namespace

void TTable::InternalOpen() {
    if (tableName_.isEmpty()) throw EDatabaseError(Name() + QStringLiteral(": Missing TableName property"));
    const QString directory = Session->DirectoryOf(databaseName_);
    table_ = db::DbfTable::Open(QDir(directory).filePath(tableName_));
    QVector<Column> columns;
    for (const db::DbfField& f : table_->Fields())
        columns.append({f.name, KindOf(f), f.type == 'C' ? f.width : 0});
    try {
        BindFields(columns);
    } catch (...) {
        // A failed bind releases the file, so the data set does not keep it open.
        table_.reset();
        throw;
    }
}

bool TTable::CanModify() const {
    // This is false while the table is closed.
    return table_ && table_->Writable();
}

void TTable::InternalClose() {
    table_.reset();
}

int TTable::StoredCount() const {
    return table_ ? table_->LiveCount() : 0;
}

QVector<QVariant> TTable::StoredRecord(int index) const {
    // table_ is not checked here or in StoredValue, StoredRead, the writes and StoredIdentity, so
    // these may be called only while the table is open.
    return table_->Record(index);
}

QVariant TTable::StoredValue(int index, int column) const {
    return table_->Value(index, column);
}

int TTable::StoredColumns() const {
    return table_ ? int(table_->Fields().size()) : 0;
}

QVector<QVariant> TTable::StoredRead(int index, QByteArray& version) const {
    db::DbfImage image;
    QVector<QVariant> values = table_->ReadImage(index, image);
    // The image bytes become the version that the caller later passes back to StoredUpdate or
    // StoredDelete.
    version = image.bytes;
    return values;
}

int TTable::StoredAppend(const QVector<QVariant>& values) {
    return table_->Append(values);
}

// The version is the record's image; without one the record is written as it is.
void TTable::StoredUpdate(int index, const QVector<QVariant>& values, const QByteArray& version) {
    if (version.isEmpty())
        table_->Update(index, values);
    else
        table_->Update({table_->RecordAt(index), version}, values);
}

void TTable::StoredDelete(int index, const QByteArray& version) {
    if (version.isEmpty())
        table_->Delete(index);
    else
        table_->Delete({table_->RecordAt(index), version});
}

void TTable::StoredRefresh() const {
    if (table_) table_->Refresh();
}

quint64 TTable::StoredGeneration() const {
    return table_ ? table_->Generation() : 0;
}

int TTable::StoredIdentity(int index) const {
    // The identity is the physical record number, which stays fixed as other records are deleted.
    return table_->RecordAt(index);
}

int TTable::StoredFind(int identity) const {
    // Physical numbers grow with the live index: the first live record at or after identity.
    int low = 0, high = table_->LiveCount();
    // Physical numbers 2, 5 and 9 at live indexes 0 to 2: identity 5 gives 1, identity 6 gives 2,
    // and identity 10 gives 3, which equals LiveCount and so lies past the end.
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (table_->RecordAt(mid) < identity)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}
