// DbfHeader: the dBASE III file header (32 bytes, then one 32-byte descriptor per field and the
// terminator 0x0D), read and checked against the file before shapelib is given the file.
//
// shapelib trusts the header: it computes field offsets from the widths, does not compare the record
// count with the file size, and reads past the end of a truncated file. Every field of the header that
// the engine or shapelib relies on is therefore checked here, with the format's constants named.
#pragma once

#include "DbfTable.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace db {

struct DbfHeader {
    static constexpr int kFileHeaderSize = 32;
    static constexpr int kDescriptorSize = 32;
    static constexpr int kNameBytes = 11; // name, NUL padded
    static constexpr int kMaxNameLength = 10;
    static constexpr int kMaxFields = 255;
    static constexpr char kTerminator = 0x0D;
    static constexpr char kEndOfFile = 0x1A;
    static constexpr char kLive = ' ';
    static constexpr char kDeleted = '*';
    static constexpr unsigned char kVersionDbase3 = 0x03;
    static constexpr int kMaxCharWidth = 254;
    static constexpr int kMaxNumericWidth = 20;
    static constexpr int kMaxDecimals = 15;
    // Offsets inside the file header.
    static constexpr int kOffVersion = 0, kOffDate = 1, kOffRecordCount = 4, kOffHeaderLength = 8,
                         kOffRecordLength = 10, kOffTransaction = 14, kOffEncrypted = 15,
                         kOffLanguageDriver = 29;
    // Offsets inside a field descriptor.
    static constexpr int kOffFieldType = 11, kOffFieldOffset = 12, kOffFieldWidth = 16,
                         kOffFieldDecimals = 17;

    QVector<DbfField> fields;
    QVector<int> offsets; // of each field inside the record (after the deletion flag)
    long long recordCount = 0;
    int headerLength = 0;
    int recordLength = 0;
    unsigned char languageDriver = 0;

    // Reads the header from the start of a file of fileSize bytes. head holds the file's first bytes
    // (at least the whole header when the file is that long). Raises EDatabaseError naming path when
    // anything is out of order.
    static DbfHeader Parse(const QByteArray& head, long long fileSize, const QString& path);

    // Checks one field as a column this engine can read and write; returns the problem or an empty text.
    static QString CheckField(const DbfField& field);

    // What is wrong with a file whose header counts more records than the file holds.
    static QString Truncated(long long recordCount);
};

} // namespace db
