// DbfTable: one open dBASE III table (.dbf) of the process, shared by every cursor on that file.
//
// The file is read on demand, record by record; nothing but the header, the field descriptors and
// small bookkeeping (the positions of deleted records) is held in memory. Every append, update and
// delete is written through to the file (record, record count in the header, end-of-file mark) and
// flushed before the call returns, so a second cursor, a fresh open or another program sees it at
// once. Text is converted between the file's code page (its language-driver byte; Windows-1257 for
// files this engine creates) and QString.
//
// Records are addressed two ways: by physical record number (0-based, deleted ones included) and by
// live index (0-based position among the records that are not deleted, in physical order). Cursors
// work with live indexes; the table maps them.
//
// Failures (missing file, a table of a kind this engine does not read, truncated or damaged header
// or record area, a value the field cannot hold) raise EDatabaseError with a message for the user;
// nothing here shows UI. A damaged value inside a record is no failure: it reads as its stored text.
#pragma once

#include "Exceptions.h"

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

    // Writes a new record after the last one; returns its live index (LiveCount() - 1).
    // values: one per field, a null QVariant writes a blank field. Raises EDatabaseError (and leaves
    // the file as it was) when a value does not fit its field.
    int Append(const QVector<QVariant>& values);
    // Rewrites the live record at liveIndex with these values (same rules as Append).
    void Update(int liveIndex, const QVector<QVariant>& values);
    // Marks the live record at liveIndex deleted; the live indexes after it move down by one.
    void Delete(int liveIndex);

    // Goes up by one with every change through any cursor, so that cursors notice moved indexes.
    quint64 Generation() const;

private:
    struct Impl;
    explicit DbfTable(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

} // namespace db
