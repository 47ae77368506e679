// DbfValue: the value codec of the dBASE III field kinds, between the bytes of a field in a record and
// the QVariant they stand for.
//
// Reading never fails: blank bytes are Null (a null QVariant), and bytes that the field's kind cannot
// read (letters in a number, a date that is no date) come back as their stored text, a QString, so
// that one damaged value neither hides its record nor ends a reading. Writing checks a value against
// its field (kind, width, decimals, code page) and reports the first problem instead of writing
// anything else than asked. Text is converted through the table's code page.
#pragma once

#include <QString>
#include <QVariant>

namespace db {

class DbfCodePage;
struct DbfField;

// The value that the f.width bytes of field f at bytes stand for: a null QVariant for a blank field,
// QString for C, double for N and F, QDate for D, bool for L, and the stored text for a value the
// kind cannot read.
QVariant DecodeValue(const DbfField& f, const char* bytes, const DbfCodePage& codePage);

// Whether value is what the stored bytes of field f read as, so that the field keeps those bytes,
// whatever they are (a byte its code page lacks, a number written another way).
bool IsStoredValue(const DbfField& f, const char* bytes, const QVariant& value, const DbfCodePage& codePage);

// Writes value into the f.width bytes at out, which hold blanks; a blank value leaves them so.
// Returns an empty text, or what keeps value from its field (nothing is written then).
QString EncodeValue(const DbfField& f, const QVariant& value, const DbfCodePage& codePage, char* out);

} // namespace db
