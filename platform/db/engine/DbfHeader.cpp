#include "DbfHeader.h"

#include "DbfCodePage.h"
#include "Exceptions.h"

#include <QtEndian>
#include <algorithm>
#include <iterator>

namespace db {

namespace {

[[noreturn]] void Fail(const QString& path, const QString& why) {
    throw EDatabaseError(QStringLiteral("Table %1 is damaged or is not a dBASE table: %2.").arg(path, why));
}

// A sound file of a kind this engine does not read: the refusal names the kind, not damage.
[[noreturn]] void Unsupported(const QString& path, const QString& what) {
    throw EDatabaseError(
        QStringLiteral("Table %1 cannot be read: %2; only dBASE III tables without memo fields are read.")
            .arg(path, what));
}

// The kinds of table that other programs write and this engine does not read, known by their version
// byte and a date of last change where that kind keeps it (dBASE II: month, day, year from byte 3;
// the others: year, month, day from byte 1), so that a text file that happens to start with '0' is not
// taken for one. They are told apart before anything else: their headers are not laid out like dBASE
// III's.
struct ForeignKind {
    unsigned char version;
    int monthAt;
    const char* what;
};
constexpr ForeignKind kForeignKinds[] = {
    {0x02, 3, "it is a dBASE II table"},      {0x30, 2, "it is a Visual FoxPro table"},
    {0x31, 2, "it is a Visual FoxPro table"}, {0x32, 2, "it is a Visual FoxPro table"},
    {0x04, 2, "it is a dBASE 7 table"},       {0x8C, 2, "it is a dBASE 7 table"},
};

// Whether the month and the day byte after it can be a date of last change (0 for none).
bool IsDate(const QByteArray& head, int monthAt) {
    return static_cast<unsigned char>(head[monthAt]) <= 12 &&
           static_cast<unsigned char>(head[monthAt + 1]) <= 31;
}

// Version bytes that announce a memo file beside the table (dBASE III and IV: .dbt; FoxPro 2: .fpt).
// Such a table is read when none of its fields is kept in the memo file.
constexpr unsigned char kMemoVersions[] = {0x83, 0x8B, 0xCB, 0xF5};

bool IsDbase3Type(char type) {
    return type == 'C' || type == 'N' || type == 'F' || type == 'D' || type == 'L';
}

// Field types whose values live in a memo file: memo, binary, general (OLE), picture.
bool IsMemoType(char type) {
    return type == 'M' || type == 'B' || type == 'G' || type == 'P';
}

// A field type byte in upper case (the type letters are also written in lower case).
char TypeLetter(unsigned char byte) {
    return static_cast<char>(byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte);
}

// A field type byte for a message: the character in quotes, or its hex value when it has no glyph.
QString TypeName(char type) {
    const unsigned char byte = static_cast<unsigned char>(type);
    if (byte > 0x20 && byte < 0x7F) return QStringLiteral("'%1'").arg(QChar::fromLatin1(type));
    return QStringLiteral("0x%1").arg(byte, 2, 16, QLatin1Char('0'));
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
        return QStringLiteral("field type %1 is not supported").arg(TypeName(f.type));
    }
    return QString();
}

QString DbfHeader::Truncated(long long recordCount) {
    return QStringLiteral("the file is shorter than its %1 records (truncated)").arg(recordCount);
}

DbfHeader DbfHeader::Parse(const QByteArray& head, long long fileSize, const QString& path) {
    DbfHeader h;
    if (fileSize < kFileHeaderSize + 1 || head.size() < kFileHeaderSize)
        Fail(path, QStringLiteral("the file is too short for a header"));
    // First the kind of table, then its details: a sound table of another kind is refused for what it
    // is, not as damaged because its header differs from dBASE III's.
    const unsigned char version = static_cast<unsigned char>(head[kOffVersion]);
    for (const ForeignKind& k : kForeignKinds)
        if (version == k.version && IsDate(head, k.monthAt)) Unsupported(path, QString::fromLatin1(k.what));
    const bool memoFile =
        std::find(std::begin(kMemoVersions), std::end(kMemoVersions), version) != std::end(kMemoVersions);
    // dBASE III and its successors keep the low bits at 3 (0x03, 0x83 with a memo file, 0x8B...).
    if ((version & 0x07) != kVersionDbase3 && !memoFile)
        Fail(path, QStringLiteral("unknown version byte 0x%1").arg(version, 2, 16, QLatin1Char('0')));
    if (head[kOffEncrypted] != 0) Unsupported(path, QStringLiteral("it is encrypted"));

    h.recordCount = qFromLittleEndian<quint32>(head.constData() + kOffRecordCount);
    h.headerLength = qFromLittleEndian<quint16>(head.constData() + kOffHeaderLength);
    h.recordLength = qFromLittleEndian<quint16>(head.constData() + kOffRecordLength);
    h.languageDriver = static_cast<unsigned char>(head[kOffLanguageDriver]);

    // Memo fields, wherever they stand among the descriptors the header holds.
    const int described = std::min<long long>(h.headerLength, head.size());
    for (int pos = kFileHeaderSize; pos + kDescriptorSize <= described && head[pos] != kTerminator;
         pos += kDescriptorSize)
        if (IsMemoType(TypeLetter(static_cast<unsigned char>(head[pos + kOffFieldType]))))
            Unsupported(path, QStringLiteral("it has memo fields (.dbt/.fpt)"));

    if (!IsDate(head, kOffDate + 1)) Fail(path, QStringLiteral("the date of last change is not a date"));

    if (h.headerLength < kFileHeaderSize + kDescriptorSize + 1)
        Fail(path, QStringLiteral("the header length %1 leaves no room for a field").arg(h.headerLength));
    if (h.headerLength > fileSize || h.headerLength > head.size())
        Fail(path, QStringLiteral("the header is longer than the file"));
    if (h.recordLength < 2)
        Fail(path, QStringLiteral("the record length %1 is too small").arg(h.recordLength));
    if (h.recordCount > 0x7FFFFFFFLL) Fail(path, QStringLiteral("the record count is out of range"));
    if (static_cast<long long>(h.headerLength) + h.recordCount * h.recordLength > fileSize)
        Fail(path, Truncated(h.recordCount));

    // Field descriptors up to the terminator, which must lie inside the header. Names are in the
    // file's code page, like its texts.
    const DbfCodePage& codePage = DbfCodePage::ForLanguageDriver(h.languageDriver);
    int pos = kFileHeaderSize;
    int offset = 1;
    for (;;) {
        if (pos >= h.headerLength) Fail(path, QStringLiteral("the field list has no terminator"));
        if (head[pos] == kTerminator) break;
        if (pos + kDescriptorSize > h.headerLength - 1)
            Fail(path, QStringLiteral("a field descriptor runs past the header"));
        if (h.fields.size() == kMaxFields) Fail(path, QStringLiteral("more than %1 fields").arg(kMaxFields));
        const QByteArray raw = head.mid(pos, kDescriptorSize);
        int nameLength = 0;
        while (nameLength < kNameBytes && raw[nameLength] != 0)
            ++nameLength;
        if (nameLength == 0 || nameLength > kMaxNameLength)
            Fail(path, QStringLiteral("field %1 has no valid name").arg(h.fields.size() + 1));
        for (int i = 0; i < nameLength; ++i) {
            const unsigned char c = static_cast<unsigned char>(raw[i]);
            if (c <= 0x20 || c == 0x7F)
                Fail(path, QStringLiteral("field %1 has no valid name").arg(h.fields.size() + 1));
        }
        DbfField f;
        f.name = codePage.Decode(raw.constData(), nameLength).toUpper();
        f.type = TypeLetter(static_cast<unsigned char>(raw[kOffFieldType]));
        f.width = static_cast<unsigned char>(raw[kOffFieldWidth]);
        f.decimals = static_cast<unsigned char>(raw[kOffFieldDecimals]);
        const QString problem = CheckField(f);
        if (!problem.isEmpty()) {
            if (!IsDbase3Type(f.type))
                Unsupported(path, QStringLiteral("its field %1 is of type %2, which is not supported")
                                      .arg(f.name, TypeName(f.type)));
            Fail(path, QStringLiteral("field %1: %2").arg(f.name, problem));
        }
        // Two fields may share a name: lookups by name find the first. Bytes 12-15 (the field's
        // address in memory when the file was written) mean nothing on disk and are not read.
        h.fields.append(f);
        h.offsets.append(offset);
        offset += f.width;
        pos += kDescriptorSize;
    }
    if (h.fields.isEmpty()) Fail(path, QStringLiteral("the table has no fields"));
    if (offset != h.recordLength)
        Fail(path, QStringLiteral("the record length %1 does not match its fields (%2)")
                       .arg(h.recordLength)
                       .arg(offset));
    return h;
}

} // namespace db
