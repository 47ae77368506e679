// TDataSet: a cursor over the records of a table or a query result, with the current record's
// fields, the edit/insert/browse states and the notifications that data sources pass on.
//
// The cursor stands on one record (none when the data set is empty). Edit and Insert/Append copy the
// current or a new empty record into a buffer that the fields write; Post hands the buffer to the
// storage and Cancel drops it. A new record is shown at its insert position until it is posted or
// cancelled; a storage that can only append (a dBASE file) then places it at its end.
//
// Other programs may change the storage meanwhile. The data set catches up (StoredRefresh) when it is
// asked for its record count, when an edit or a new record begins, and when the cursor runs past the
// last record it knows; an edit starts from the record as stored then. The current record is read
// past any cache, and what was read of it while the cursor stands there is what the controls show and
// what an edit or a delete is checked against, also once the data set has caught up meanwhile (then
// the controls read it again): an edit of a record stored otherwise now is refused (ERecordChanged) as
// it begins. A post or delete that the storage refuses because the record changed since it was read
// (ERecordChanged) drops the pending change, and the record shows as it is now.
//
// Subclasses supply the storage (InternalOpen/InternalClose and the Stored* operations). Other errors
// are raised as EDatabaseError and leave the data set as it was, a pending change included; nothing
// here shows UI.
#pragma once

#include "Component.h"
#include "DbErrors.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QVector>
#include <functional>

class TField;
class TDataSet;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
enum TFieldType { ftUnknown, ftString, ftSmallint, ftInteger, ftFloat, ftBoolean, ftDate };

using TDataSetNotifyEvent = std::function<void(TDataSet* DataSet)>;

// Something that follows a data set (a data source); the data set tells it of every change.
class TDataSetObserver {
public:
    virtual ~TDataSetObserver() = default;
    // The state changed (opening and closing included).
    virtual void StateChanged() {}
    // Rows are inserted before row (count of them), or removed from row on: the AboutTo call comes
    // while the rows are still as before, the other once they have changed. A removal that the
    // storage refuses is reported by RemoveFailed in place of RowsRemoved.
    virtual void RowsAboutToBeInserted(int row, int count) {}
    virtual void RowsInserted(int row, int count) {}
    virtual void RowsAboutToBeRemoved(int row, int count) {}
    virtual void RowsRemoved(int row, int count) {}
    virtual void RemoveFailed(int row, int count) {}
    // A row moves from one place to another (a posted insert going to the end of the table).
    virtual void RowAboutToMove(int from, int to) {}
    virtual void RowMoved(int from, int to) {}
    // The values of a row changed.
    virtual void RowChanged(int row) {}
    // The cursor moved to another row.
    virtual void Scrolled() {}
    // Anything may have changed: rows, their count, the fields.
    virtual void DataSetChanged() {}
    // A post is about to happen: controls write what they hold into the fields.
    virtual void UpdateData() {}
};

class TDataSet : public TComponent {
public:
    explicit TDataSet(TComponent* owner, const QString& name = QString());
    ~TDataSet() override;

    TDataSetState State() const { return state_; }
    bool Active() const { return state_ != dsInactive; }
    void setActive(bool active);
    void Open() { setActive(true); }
    // Drops a pending change; nothing happens when already closed.
    void Close() { setActive(false); }

    // Records in the storage (a record not yet posted is not counted).
    int RecordCount() const;
    // 1-based number of the current record, 0 when there is none (or on a new record).
    int RecNo() const;
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const { return RecordCount() == 0 && state_ != dsInsert; }

    // Moves the cursor; a pending change is posted first (or an untouched new record dropped).
    // Next and Prior stop at the ends, setting Eof or Bof, without error.
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);

    // Edit puts the current record into dsEdit (on an empty data set it appends instead);
    // Insert and Append start a new record before the current one or after the last one and run
    // OnNewRecord. An error in OnNewRecord abandons the new record and returns to dsBrowse.
    void Edit();
    void Insert();
    void Append();
    // Writes the pending record to the storage; in dsBrowse it does nothing.
    void Post();
    // Drops the pending change; a new record disappears.
    void Cancel();
    // Deletes the current record (a new record is cancelled instead). Raises "Cannot perform this
    // operation on an empty dataset" when there is no record.
    void Delete();
    // Posts a changed record and drops an untouched new one (what leaving a row does in a grid).
    void CheckBrowseMode();

    // Whether a field of the pending record was written since Edit/Insert/Append.
    bool Modified() const { return modified_; }

    const QList<TField*>& Fields() const { return fields_; }
    int FieldCount() const { return fields_.size(); }
    // Finds a field by name ignoring case: FieldByName raises "Field 'X' not found", FindField gives nullptr.
    TField* FieldByName(const QString& name) const;
    TField* FindField(const QString& name) const;

    // Whether the storage takes changes.
    virtual bool CanModify() const { return true; }

    TDataSetNotifyEvent OnNewRecord;

    // For data-aware controls: rows as a grid shows them (the stored records plus a pending new
    // one at its insert position), the current row, and the values of any row without moving.
    int RowCount() const;
    int CurrentRow() const;
    QVariant RowValue(int row, const TField* field) const;
    // Moves the cursor to the record that row shows, posting a pending change first (as MoveBy
    // would); when that moved the rows, to that record wherever it now stands.
    void MoveToRow(int row);

    void AddObserver(TDataSetObserver* observer);
    void RemoveObserver(TDataSetObserver* observer);

protected:
    // The storage: open it (and bind the fields: BindFields), close it.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    virtual int StoredCount() const = 0;
    virtual QVector<QVariant> StoredRecord(int index) const = 0;
    // The record at index as stored now, past any cache, and in version a token for exactly this
    // state of it (empty when the storage keeps none), which StoredUpdate and StoredDelete get back.
    virtual QVector<QVariant> StoredRead(int index, QByteArray& version) const {
        version.clear();
        return StoredRecord(index);
    }
    virtual QVariant StoredValue(int index, int column) const { return StoredRecord(index).value(column); }
    // Number of columns of a record.
    virtual int StoredColumns() const = 0;
    // Returns the index of the written record.
    virtual int StoredAppend(const QVector<QVariant>& values);
    // Write the record at index, which StoredRead gave as version; raise ERecordChanged, writing
    // nothing, when the storage no longer holds that version.
    virtual void StoredUpdate(int index, const QVector<QVariant>& values, const QByteArray& version);
    virtual void StoredDelete(int index, const QByteArray& version);
    // Catches up with what others changed in the storage; StoredGeneration moves when anything did.
    virtual void StoredRefresh() const {}
    // Changes made to the storage through other cursors: a counter that moves with every change,
    // and a lasting identity for a record so that the cursor can find its record again.
    virtual quint64 StoredGeneration() const { return 0; }
    virtual int StoredIdentity(int index) const { return index; }
    // The index of the record with this identity or, when it is gone, of the first one after it
    // (StoredCount() when none).
    virtual int StoredFind(int identity) const { return identity; }

    // Binds the fields by column name: when the data set has no fields, one is made per column;
    // otherwise each field must name a column of its kind (and, for text, of its size), or the open
    // fails with EDatabaseError.
    struct Column {
        QString name;
        TFieldType type;
        int size;
    };
    void BindFields(const QVector<Column>& columns);

    [[noreturn]] void ReadOnlyError() const;
    // For a subclass's destructor: closes the storage without telling anyone, as the form that owns
    // the data set and its data sources is going away.
    void CloseOnDestroy();

private:
    friend class TField;
    void addField(TField* field);
    void removeField(TField* field);
    QVariant fieldValue(const TField* field) const;
    void setFieldValue(TField* field, const QVariant& value);

    void setState(TDataSetState state);
    void startNew(bool append);
    void dropNew();
    void sync() const;
    void resync() const;
    bool foreignChanges(quint64 before) const;
    // Drops a pending edit, shows the storage as it is now and raises ERecordChanged.
    [[noreturn]] void recordChanged();
    const QVector<QVariant>& current() const;
    const QVector<QVariant>& image() const;
    void keepWritten() const;
    void moveTo(int index);
    void notify(const std::function<void(TDataSetObserver*)>& fn);
    void checkActive() const;

    TDataSetState state_ = dsInactive;
    QList<TField*> fields_;
    QList<TField*> ownFields_;
    QList<TDataSetObserver*> observers_;
    mutable int recNo_ = -1;    // current stored record, -1 when none
    mutable int identity_ = -1; // its lasting identity
    mutable quint64 generation_ = 0;
    mutable QVector<QVariant> cache_;
    mutable QByteArray cacheVersion_; // the storage's token for the state cache_ was read in
    mutable int cacheOf_ = -1;        // the record whose values cache_ holds, -1 when none
    mutable int versionOf_ = -1;      // the identity of the record cacheVersion_ is of, -1 when none
    QVector<QVariant> buffer_;        // the pending record in dsEdit / dsInsert
    QByteArray editVersion_;          // the token of the record an edit began on
    int insertRow_ = -1;              // where a new record shows while it is pending
    mutable bool eof_ = true;
    mutable bool bof_ = true;
    bool modified_ = false;
};
