/*
 * Builds dBASE III files byte by byte from a list of columns, without going through the engine.
 * The length and offset helpers derive every position from the column widths. Padded feeds Record,
 * Header writes the header and descriptors, and File joins a header and ready-made records.
 * FileWriter streams instead: the header goes out with a zero record count, records are buffered
 * and flushed in 1 MiB blocks, and Finish writes the rest and patches the count. Finish must come
 * last, and only once.
 */
#include "DbfWriter.h"

#include <QtEndian>

namespace dbfkit {

namespace {
constexpr int kFileHeaderSize = 32, kDescriptorSize = 32, kNameBytes = 11;
constexpr int kFlushBytes = 1 << 20;
} // namespace

// The trailing 1 is the 0x0D terminator; for the six bank columns this gives 32 + 6 * 32 + 1 =
// 225.
int HeaderLength(const Columns& columns) {
    return kFileHeaderSize + kDescriptorSize * int(columns.size()) + 1;
}

int RecordLength(const Columns& columns) {
    return FieldOffset(columns, int(columns.size()));
}

// Starts at 1 because byte 0 is the deletion flag; with the bank columns, field 1 starts at 1 + 10
// = 11.
int FieldOffset(const Columns& columns, int field) {
    int offset = 1;
    for (int i = 0; i < field; ++i)
        offset += columns[i].width;
    return offset;
}

// Computed in long long so that a million records times the record length cannot overflow int.
long long FieldPosition(const Columns& columns, int record, int field) {
    return HeaderLength(columns) + static_cast<long long>(record) * RecordLength(columns) +
           FieldOffset(columns, field);
}

// Longer values are cut to the width; N and F values are right-aligned, so "7" in N(4) becomes "
// 7".
QByteArray Padded(const Column& column, const QByteArray& value) {
    const QByteArray v = value.left(column.width);
    const QByteArray pad(column.width - v.size(), ' ');
    return column.type == 'N' || column.type == 'F' ? pad + v : v + pad;
}

QByteArray Record(const Columns& columns, const QList<QByteArray>& values, char flag) {
    QByteArray r(1, flag);
    for (int i = 0; i < columns.size(); ++i)
        r += Padded(columns[i], values.value(i));
    return r;
}

QByteArray Header(const Columns& columns, long long records, unsigned char driver) {
    QByteArray h(kFileHeaderSize, '\0');
    h[0] = 0x03;
    h[1] = 124; // 2024-05-06
    h[2] = 5;
    h[3] = 6;
    PutLe32(h, 4, records);
    PutLe16(h, 8, HeaderLength(columns));
    PutLe16(h, 10, RecordLength(columns));
    h[29] = static_cast<char>(driver);
    for (int i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        QByteArray d(kDescriptorSize, '\0');
        // Names longer than 11 bytes are cut; shorter ones leave the rest of the name bytes zero.
        d.replace(0, std::min<int>(c.name.size(), kNameBytes), c.name.left(kNameBytes));
        d[11] = c.type;
        PutLe32(d, 12, FieldOffset(columns, i));
        d[16] = static_cast<char>(c.width);
        d[17] = static_cast<char>(c.decimals);
        h += d;
    }
    h += '\x0D';
    return h;
}

QByteArray File(const Columns& columns, const QList<QByteArray>& records, unsigned char driver,
                bool endMark) {
    QByteArray f = Header(columns, records.size(), driver);
    for (const QByteArray& r : records)
        f += r;
    if (endMark) f += '\x1A';
    return f;
}

FileWriter::FileWriter(const QString& path, const Columns& columns, unsigned char driver) : file_(path) {
    ok_ = file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
    pending_ = Header(columns, 0, driver);
}

void FileWriter::Add(const QByteArray& record) {
    pending_ += record;
    ++records_;
    if (pending_.size() >= kFlushBytes) {
        // Once ok_ is false, the && skips every later write.
        ok_ = ok_ && file_.write(pending_) == pending_.size();
        pending_.clear();
    }
}

bool FileWriter::Finish() {
    pending_ += '\x1A';
    ok_ = ok_ && file_.write(pending_) == pending_.size();
    pending_.clear();
    // The count is only known now, so it overwrites the zero that the constructor's header put at
    // byte 4.
    QByteArray count(4, '\0');
    PutLe32(count, 0, records_);
    ok_ = ok_ && file_.seek(4) && file_.write(count) == count.size();
    file_.close();
    return ok_;
}

void PutLe16(QByteArray& bytes, int at, int value) {
    qToLittleEndian(static_cast<quint16>(value), bytes.data() + at);
}

void PutLe32(QByteArray& bytes, int at, long long value) {
    qToLittleEndian(static_cast<quint32>(value), bytes.data() + at);
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    // An unreadable file also yields an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QVector<db::DbfField> Fields(const Columns& columns) {
    QVector<db::DbfField> fields;
    for (const Column& c : columns)
        fields.append({QString::fromLatin1(c.name), c.type, c.width, c.decimals});
    return fields;
}

} // namespace dbfkit
