/*
 * Reads and validates the fixed header and the field descriptors of a dBASE III table, given its
 * first bytes and the file's size. Any inconsistency ends in Fail, which raises EDatabaseError
 * naming the path and the reason. A successful Parse gives the fields in file order, each with its
 * byte offset inside a record. Offsets start at 1 because the first byte of each record is the
 * deletion flag. CheckField checks one descriptor on its own and returns its complaint as text, or
 * an empty string when the descriptor is acceptable.
 */
#include "DbfHeader.h"

#include "Exceptions.h"

#include <QSet>

namespace db {

namespace {

// Little-endian: the bytes 0x34, 0x12 give 0x1234; the caller keeps at and at + 1 inside b.
unsigned Le16(const QByteArray& b, int at) {
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned>(static_cast<unsigned char>(b[at + 1]))
                                                   << 8;
}

// Two 16-bit halves, the low one first.
unsigned long Le32(const QByteArray& b, int at) {
    return static_cast<unsigned long>(Le16(b, at)) | static_cast<unsigned long>(Le16(b, at + 2)) << 16;
}

[[noreturn]] void Fail(const QString& path, const QString& why) {
    throw EDatabaseError(QStringLiteral("Table %1 is damaged or is not a dBASE table: %2.").arg(path, why));
}

} // namespace

QString DbfHeader::CheckField(const DbfField& f) {
    switch (f.type) {
    case 'C':
        if (f.width < 1 || f.width > kMaxCharWidth)
            return QStringLiteral("a character field is 1 to 254 wide");
        if (f.decimals != 0) return QStringLiteral("a character field has no decimals");
        break;
    case 'N':
    // The decimals need one byte for the point and at least one digit before it: width 5 allows 3
    // decimals but not 4. No decimals are allowed at any width.
    case 'F':
        if (f.width < 1 || f.width > kMaxNumericWidth)
            return QStringLiteral("a numeric field is 1 to 20 wide");
        if (f.decimals < 0 || f.decimals > kMaxDecimals || (f.decimals > 0 && f.decimals > f.width - 2))
            return QStringLiteral("a numeric field's decimals must leave room for the point and a digit");
        break;
    case 'D':
        if (f.width != 8 || f.decimals != 0) return QStringLiteral("a date field is 8 wide");
        break;
    case 'L':
        if (f.width != 1 || f.decimals != 0) return QStringLiteral("a logical field is 1 wide");
        break;
    default:
        return QStringLiteral("field type '%1' is not supported").arg(QChar::fromLatin1(f.type));
    }
    return QString();
}

DbfHeader DbfHeader::Parse(const QByteArray& head, long long fileSize, const QString& path) {
    DbfHeader h;
    // The file must hold at least one byte past the fixed header, and head must contain all of the
    // fixed header, before any offset into it is read.
    if (fileSize < kFileHeaderSize + 1 || head.size() < kFileHeaderSize)
        Fail(path, QStringLiteral("the file is too short for a header"));
    const unsigned char version = static_cast<unsigned char>(head[kOffVersion]);
    // dBASE III and its successors keep the low bits at 3 (0x03, 0x83 with a memo file, 0x8B...).
    if ((version & 0x07) != kVersionDbase3)
        Fail(path, QStringLiteral("unknown version byte 0x%1").arg(version, 2, 16, QLatin1Char('0')));
    // Only the month and day bytes are checked; the year byte can hold any value, and a zero month
    // or day passes.
    const int month = static_cast<unsigned char>(head[kOffDate + 1]);
    const int day = static_cast<unsigned char>(head[kOffDate + 2]);
    if (month > 12 || day > 31) Fail(path, QStringLiteral("the date of last change is not a date"));
    if (head[kOffEncrypted] != 0) Fail(path, QStringLiteral("the table is encrypted"));

    h.recordCount = static_cast<long long>(Le32(head, kOffRecordCount));
    h.headerLength = static_cast<int>(Le16(head, kOffHeaderLength));
    h.recordLength = static_cast<int>(Le16(head, kOffRecordLength));
    h.languageDriver = static_cast<unsigned char>(head[kOffLanguageDriver]);

    // The header must have room for the fixed part, one descriptor and the terminator byte.
    if (h.headerLength < kFileHeaderSize + kDescriptorSize + 1)
        Fail(path, QStringLiteral("the header length %1 leaves no room for a field").arg(h.headerLength));
    // The descriptors are read from head up to headerLength, so head must hold the whole header.
    if (h.headerLength > fileSize || h.headerLength > head.size())
        Fail(path, QStringLiteral("the header is longer than the file"));
    if (h.recordLength < 2)
        Fail(path, QStringLiteral("the record length %1 is too small").arg(h.recordLength));
    // The count must fit an int for the live indexes. Multiplied by a 16-bit record length it
    // still fits in long long, so the sum on the next line cannot overflow.
    if (h.recordCount > 0x7FFFFFFFLL) Fail(path, QStringLiteral("the record count is out of range"));
    // Example: a header of 97 bytes and 3 records of 10 need at least 127 bytes. Bytes after the
    // records (an end-of-file mark) are allowed.
    if (static_cast<long long>(h.headerLength) + h.recordCount * h.recordLength > fileSize)
        Fail(path, QStringLiteral("the file is shorter than its %1 records (truncated)").arg(h.recordCount));

    // Field descriptors up to the terminator, which must lie inside the header.
    QSet<QString> names;
    int pos = kFileHeaderSize;
    int offset = 1;
    for (;;) {
        if (pos >= h.headerLength) Fail(path, QStringLiteral("the field list has no terminator"));
        if (head[pos] == kTerminator) break;
        // A descriptor must leave at least the terminator byte after it inside the header.
        if (pos + kDescriptorSize > h.headerLength - 1)
            Fail(path, QStringLiteral("a field descriptor runs past the header"));
        // Checked before the field is added, so at most kMaxFields are accepted.
        if (h.fields.size() == kMaxFields) Fail(path, QStringLiteral("more than %1 fields").arg(kMaxFields));
        const QByteArray raw = head.mid(pos, kDescriptorSize);
        int nameLength = 0;
        // The name ends at its first zero byte or after kNameBytes, whichever comes first.
        while (nameLength < kNameBytes && raw[nameLength] != 0)
            ++nameLength;
        if (nameLength == 0 || nameLength > kMaxNameLength)
            Fail(path, QStringLiteral("field %1 has no valid name").arg(h.fields.size() + 1));
        for (int i = 0; i < nameLength; ++i) {
            const unsigned char c = static_cast<unsigned char>(raw[i]);
            // Only printable ASCII without spaces is accepted.
            if (c <= 0x20 || c >= 0x7F)
                Fail(path, QStringLiteral("field %1 has no valid name").arg(h.fields.size() + 1));
        }
        DbfField f;
        // Upper-casing makes the duplicate check below ignore case: "Name" and "NAME" clash.
        f.name = QString::fromLatin1(raw.constData(), nameLength).toUpper();
        f.type = static_cast<char>(static_cast<unsigned char>(raw[kOffFieldType]) & 0xDF); // upper case
        f.width = static_cast<unsigned char>(raw[kOffFieldWidth]);
        f.decimals = static_cast<unsigned char>(raw[kOffFieldDecimals]);
        const QString problem = CheckField(f);
        if (!problem.isEmpty()) Fail(path, QStringLiteral("field %1: %2").arg(f.name, problem));
        if (names.contains(f.name)) Fail(path, QStringLiteral("field %1 appears twice").arg(f.name));
        names.insert(f.name);
        // dBASE III leaves the displacement 0 (it held a memory address); later writers store the field's
        // offset in the record. Anything else means the descriptors do not describe this record.
        const unsigned long stored = Le32(raw, kOffFieldOffset);
        // Example: after a first field 10 wide, the second must store 0 or 11.
        if (stored != 0 && stored != static_cast<unsigned long>(offset))
            Fail(path, QStringLiteral("field %1 is described at offset %2, not %3")
                           .arg(f.name)
                           .arg(stored)
                           .arg(offset));
        h.fields.append(f);
        h.offsets.append(offset);
        // Fields 10 and 8 wide sit at offsets 1 and 11, and the record length must then be 19.
        offset += f.width;
        pos += kDescriptorSize;
    }
    if (h.fields.isEmpty()) Fail(path, QStringLiteral("the table has no fields"));
    // The widths plus the flag byte must account for the record length exactly, neither more nor
    // less.
    if (offset != h.recordLength)
        Fail(path, QStringLiteral("the record length %1 does not match its fields (%2)")
                       .arg(h.recordLength)
                       .arg(offset));
    return h;
}

} // namespace db
