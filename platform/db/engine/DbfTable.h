// DbfTable: one open dBASE III table (.dbf) of the process, shared by every cursor on that file.
//
// The file is read on demand, record by record; nothing but the header, the field descriptors and
// small bookkeeping (the positions of deleted records) is held in memory. Every append, update and
// delete is written through to the file (record, record count in the header, end-of-file mark)
// before the call returns, so a second cursor, a fresh open or another program sees it at once.
// Text is converted between the file's code page (its language-driver byte; Windows-1257 for files
// this engine creates) and QString.
//
// Shared mode: other programs may read and write the file while it is open here. A change (post)
// takes a POSIX write lock on the whole file (fcntl) for as long as it writes, and under it reads the
// header again, so that records others appended become visible and an append goes at the true end.
// An update or delete given the image of the record as it was read is refused with ERecordChanged
// when the record on disk is no longer that image. A change is refused when the path no longer names
// the file held open (it was replaced or removed), and when the header counts more records than the
// file holds (it was cut short or its count overwritten): the change would hide the damage. Readers
// take no lock; Refresh() catches up without a change, following the records the file holds.
//
// A write that fails (disk full, file-size limit, I/O error) is undone before the error is raised:
// the file is cut back to its old size and the bytes of the post that reached it are put back
// (none when nothing was written), so the file is as before and the table in memory matches it. When
// putting it back fails too, the error says so; the file is left so that it opens (an appended record
// stays while the header counts it), and the table reads the header and the deletion flags afresh at
// its next refresh or change. Closing a table writes nothing.
//
// Records are addressed two ways: by physical record number (0-based, deleted ones included) and by
// live index (0-based position among the records that are not deleted, in physical order). Cursors
// work with live indexes; the table maps them.
//
// Failures (missing file, a table of a kind this engine does not read, truncated or damaged header
// or record area, a value the field cannot hold) raise EDatabaseError with a message for the user;
// nothing here shows UI. A damaged value inside a record is no failure: it reads as its stored text.
#pragma once

#include "DbErrors.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

namespace db {

// A column as the file describes it.
struct DbfField {
    QString name;     // upper case, in the file's code page, at most 10 characters; not always unique
    char type = 'C';  // 'C' character, 'N' numeric, 'F' float, 'D' date, 'L' logical
    int width = 0;    // bytes in the record
    int decimals = 0; // digits after the decimal point (N, F)
};

// A record as the file held it when it was read: its physical number and its bytes, deletion flag
// first. The base of a checked update or delete.
struct DbfImage {
    int record = -1;
    QByteArray bytes;
};

class DbfTable {
public:
    // The open table for this path (made absolute and canonical), opening it if no cursor has yet.
    // Raises EDatabaseError when the file is missing or is not a sound dBASE table.
    static std::shared_ptr<DbfTable> Open(const QString& path);
    // Creates a new empty table (Windows-1257, language driver 0xCC); replaces nothing: raises
    // EDatabaseError when the file exists.
    static void Create(const QString& path, const QVector<DbfField>& fields);

    ~DbfTable();
    DbfTable(const DbfTable&) = delete;
    DbfTable& operator=(const DbfTable&) = delete;

    QString Path() const;
    const QVector<DbfField>& Fields() const;
    // Index of the field of that name ignoring case, or -1.
    int FieldIndex(const QString& name) const;

    // Records that are not deleted.
    int LiveCount() const;
    // Physical record number of the live record at this index (0 <= index < LiveCount()).
    int RecordAt(int liveIndex) const;

    // The value of one field of the live record at liveIndex: a null QVariant for a blank field,
    // QString for C, double for N and F, QDate for D, bool for L. A stored value that its field's
    // kind cannot read (a number "25,00", a date "20241340") reads as its stored text, a QString.
    QVariant Value(int liveIndex, int field) const;
    // All fields of that record at once (one read).
    QVector<QVariant> Record(int liveIndex) const;

    // The live record at liveIndex read from the file now, past every buffer: its values, and in
    // image its physical number and bytes.
    QVector<QVariant> ReadImage(int liveIndex, DbfImage& image) const;

    // Whether this process may change the file (it could be opened for writing).
    bool Writable() const;
    // Catches up with what other programs did to the file: one read of the header and two stat calls.
    // Records appended meanwhile become visible; when the file was written by another since this
    // process last saw it, the read buffers are dropped and the deletion flags read again. Returns
    // whether anything changed (Generation() then moved). Raises EDatabaseError when the file can no
    // longer be read.
    bool Refresh();

    // Every change raises EDatabaseError and leaves the file and this table as they were when it
    // cannot be made: the file is read-only, replaced or removed, damaged, locked for too long, a value
    // does not fit its field, or a write failed (the error names the cause, as "No space left on
    // device").

    // Writes a new record after the last one in the file; returns its live index (LiveCount() - 1).
    // values: one per field, a null QVariant writes a blank field.
    int Append(const QVector<QVariant>& values);
    // Rewrites the live record at liveIndex with these values (same rules as Append). A field whose
    // value is the one its stored bytes read as keeps those bytes.
    void Update(int liveIndex, const QVector<QVariant>& values);
    // The same for the record of base, refused with ERecordChanged (nothing written) unless the record
    // on disk is still base's image and live.
    void Update(const DbfImage& base, const QVector<QVariant>& values);
    // Marks the live record at liveIndex deleted; the live indexes after it move down by one.
    void Delete(int liveIndex);
    // The same for the record of base, refused as the checked Update.
    void Delete(const DbfImage& base);

    // Goes up with every change through any cursor and every change of others that Refresh() or a
    // change found, so that cursors notice moved indexes and changed records.
    quint64 Generation() const;

private:
    struct Impl;
    explicit DbfTable(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

} // namespace db
