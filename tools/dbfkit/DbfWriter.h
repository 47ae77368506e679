// DbfWriter: dBASE III files laid out byte by byte, for the tests and the benchmarks.
//
// Nothing here goes through the engine, so that a test can make exactly the file it is about (a
// damaged byte, a value no program of ours writes, a table of another program) and look at exactly
// the bytes the engine wrote, and a benchmark can write a million records in a moment. The layout:
// a 32-byte file header (version 0x03, the date of last change 2024-05-06, the record count, the
// header and record lengths, the language driver at byte 29), one 32-byte descriptor per field
// (name, type, the field's offset in the record, width, decimals), the terminator 0x0D, the records
// (the deletion flag ' ' or '*', then each field's bytes, padded with blanks: numbers to the right,
// everything else to the left) and the end-of-file mark 0x1A.
#pragma once

#include "DbfTable.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QVector>

namespace dbfkit {

// A column as a file describes it; the name in the bytes the descriptor holds.
struct Column {
    QByteArray name;
    char type;
    int width;
    int decimals = 0;
};
using Columns = QList<Column>;

// The Windows-1257 language driver, which the engine writes into its own tables.
constexpr unsigned char kBaltic = 0xCC;

int HeaderLength(const Columns& columns);
int RecordLength(const Columns& columns);
// Where field (0-based) starts inside a record; the deletion flag is byte 0.
int FieldOffset(const Columns& columns, int field);
// Where the bytes of field of record (both 0-based) start in the file.
long long FieldPosition(const Columns& columns, int record, int field);

// A value's bytes padded to its column's width (cut when longer).
QByteArray Padded(const Column& column, const QByteArray& value);
// A record: the deletion flag, then the fields' values padded (missing values are blank).
QByteArray Record(const Columns& columns, const QList<QByteArray>& values, char flag = ' ');
// The header for this many records, descriptors and terminator included.
QByteArray Header(const Columns& columns, long long records, unsigned char driver = kBaltic);
// The whole file: header, records, end-of-file mark.
QByteArray File(const Columns& columns, const QList<QByteArray>& records, unsigned char driver = kBaltic,
                bool endMark = true);

// Writes a file record by record, for tables too large to build in memory: the record count goes
// into the header when the file is finished.
class FileWriter {
public:
    FileWriter(const QString& path, const Columns& columns, unsigned char driver = kBaltic);
    void Add(const QByteArray& record);
    // Writes what is left, the end-of-file mark and the record count. Returns whether every write
    // went through.
    bool Finish();

private:
    QFile file_;
    QByteArray pending_;
    long long records_ = 0;
    bool ok_;
};

// Little-endian integers at a place of a header being patched.
void PutLe16(QByteArray& bytes, int at, int value);
void PutLe32(QByteArray& bytes, int at, long long value);

QByteArray ReadAll(const QString& path);
bool WriteAll(const QString& path, const QByteArray& bytes);

// The columns as the engine takes them for a table it creates (names in Latin-1).
QVector<db::DbfField> Fields(const Columns& columns);

} // namespace dbfkit
