/*
 * Converts between the fixed-width bytes of one dBASE field and QVariant values. DecodeValue reads
 * the bytes by the field's type; when that kind cannot read them, it returns their trimmed text
 * through the code page. EncodeValue writes a value into out and returns an empty string, or
 * returns a message for the user and leaves the bytes it has not reached untouched. It writes only
 * the value's own bytes, so padding and a blank field are whatever the caller's buffer already
 * held. IsStoredValue lets a change keep a field's bytes when the new value is the one they read
 * as.
 */
#include "DbfValue.h"

#include "DbfCodePage.h"
#include "DbfTable.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace db {

namespace {

// The bytes of a field without its padding (blanks, and the NULs some writers pad with).
void Trim(const char*& p, int& n, bool leading) {
    // Trailing blanks and NULs always go; leading blanks only when asked, since in a character
    // field they are part of the text.
    while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
        --n;
    if (leading)
        while (n > 0 && *p == ' ')
            ++p, --n;
}

// A number as dBASE writes it: optional sign, digits, optional point and digits (or an exponent).
bool ParseNumber(const char* p, int n, double& out) {
    // A plus sign is skipped here because from_chars takes none; "+-5" is refused.
    if (n > 0 && *p == '+') {
        ++p, --n;
        if (n > 0 && *p == '-') return false; // one sign only
    }
    if (n == 0) return false;
    // The whole text must be consumed, so "25,00" stops at the comma and fails; an exponent is
    // read, and infinity or NaN is refused.
    const auto r = std::from_chars(p, p + n, out, std::chars_format::general);
    return r.ec == std::errc() && r.ptr == p + n && std::isfinite(out);
}

// A value written as a blank field: none, or a text of nothing but blanks (only the blank that the
// padding uses: a no-break space is text).
bool IsBlankValue(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return true;
    if (v.metaType().id() != QMetaType::QString) return false;
    const QString s = v.toString();
    // An empty string passes all_of and so counts as blank.
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

// A number as the user gave it: the shortest text that reads back as the same double.
QString Shortest(double d) {
    char text[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same double; 32
    // bytes hold any double.
    const auto r = std::to_chars(text, text + sizeof text, d);
    return QString::fromLatin1(text, static_cast<int>(r.ptr - text));
}

} // namespace

QVariant DecodeValue(const DbfField& f, const char* bytes, const DbfCodePage& codePage) {
    const char* p = bytes;
    int n = f.width;
    switch (f.type) {
    case 'C': {
        Trim(p, n, false);
        if (n == 0) return QVariant();
        return codePage.Decode(p, n);
    }
    case 'N':
    case 'F': {
        Trim(p, n, true);
        // A field of nothing but '*' reads as blank, like an empty one.
        if (n == 0 || std::all_of(p, p + n, [](char c) { return c == '*'; })) return QVariant();
        double v = 0;
        if (ParseNumber(p, n, v)) return v;
        break;
    }
    case 'D': {
        Trim(p, n, true);
        // Eight zeros read as no date; a date text of any length but 8 falls through to its stored
        // text.
        if (n == 0 || (n == 8 && std::memcmp(p, "00000000", 8) == 0)) return QVariant();
        const QDate d =
            n == 8 ? QDate::fromString(QString::fromLatin1(p, n), QStringLiteral("yyyyMMdd")) : QDate();
        if (d.isValid()) return d;
        break;
    }
    case 'L':
        // Only the first byte counts; any byte not listed reads as that single byte's text.
        switch (*p) {
        case 'T':
        case 't':
        case 'Y':
        case 'y':
            return true;
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            return false;
        case ' ':
        case '?':
        case '\0':
            return QVariant();
        }
        n = 1;
        break;
    }
    return codePage.Decode(p, n);
}

bool IsStoredValue(const DbfField& f, const char* bytes, const QVariant& value, const DbfCodePage& codePage) {
    const QVariant stored = DecodeValue(f, bytes, codePage);
    // A blank stored field matches any blank value (null, "" or only blanks); otherwise the two
    // QVariants must compare equal.
    return stored.isNull() ? IsBlankValue(value) : stored == value;
}

QString EncodeValue(const DbfField& f, const QVariant& v, const DbfCodePage& codePage, char* out) {
    if (IsBlankValue(v)) return QString();
    switch (f.type) {
    case 'C': {
        if (!v.canConvert<QString>())
            return QStringLiteral("field %1 takes text, not a value of type %2")
                .arg(f.name, QLatin1String(v.typeName()));
        const QString text = v.toString();
        QByteArray bytes;
        QChar bad;
        if (!codePage.Encode(text, bytes, &bad))
            return QStringLiteral("the character '%1' (U+%2) of field %3 has no place in code page %4")
                .arg(bad)
                .arg(bad.unicode(), 4, 16, QLatin1Char('0'))
                .arg(f.name, codePage.Name());
        // The limit is counted in encoded bytes.
        if (bytes.size() > f.width)
            return QStringLiteral("the text for field %1 is longer than its %2 characters")
                .arg(f.name)
                .arg(f.width);
        std::memcpy(out, bytes.constData(), bytes.size());
        break;
    }
    case 'N':
    case 'F': {
        bool ok = false;
        double d = 0;
        if (v.metaType().id() == QMetaType::QString) {
            // Strings are read in the C locale, so "25,00" is no number; dates, date-times and
            // bools never set ok and are refused.
            d = QLocale::c().toDouble(v.toString().trimmed(), &ok);
        } else if (v.metaType().id() != QMetaType::QDate && v.metaType().id() != QMetaType::QDateTime &&
                   v.metaType().id() != QMetaType::Bool) {
            d = v.toDouble(&ok);
        }
        if (!ok || !std::isfinite(d))
            return QStringLiteral("'%1' is not a number for field %2").arg(v.toString(), f.name);
        // For example, 3.14159 with 2 decimals gives "3.14". That reads back as 3.14, which
        // differs from 3.14159 by more than the tolerance, so the value is refused below.
        QByteArray s = QByteArray::number(d, 'f', f.decimals);
        // No "-0" or "-0.00": a number too small for the field's decimals has no sign there.
        if (s.startsWith('-') &&
            std::none_of(s.begin() + 1, s.end(), [](char c) { return c >= '1' && c <= '9'; }))
            s.remove(0, 1);
        const double back = s.toDouble();
        if (std::fabs(back - d) > 1e-12 * std::max(1.0, std::fabs(d)))
            return QStringLiteral("the number %1 has more than the %2 decimals of field %3")
                .arg(Shortest(d))
                .arg(f.decimals)
                .arg(f.name);
        // The width counts sign and point: 12345.67 gives 8 bytes and does not fit a width of 7.
        if (s.size() > f.width)
            return QStringLiteral("the number %1 does not fit the %2 digits of field %3")
                .arg(QString::fromLatin1(s))
                .arg(f.width)
                .arg(f.name);
        // Numbers are right-aligned; the leading bytes stay as the buffer held them.
        std::memcpy(out + f.width - s.size(), s.constData(), s.size());
        break;
    }
    case 'D': {
        QDate d;
        if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
            d = v.toDate();
        else if (v.metaType().id() == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            d = QDate::fromString(s, QStringLiteral("yyyyMMdd"));
            if (!d.isValid()) d = QDate::fromString(s, Qt::ISODate);
        }
        // Years 1 to 9999 keep the text at exactly the 8 bytes copied below.
        if (!d.isValid() || d.year() < 1 || d.year() > 9999)
            return QStringLiteral("'%1' is not a date for field %2").arg(v.toString(), f.name);
        const QByteArray s = d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        std::memcpy(out, s.constData(), 8);
        break;
    }
    case 'L': {
        char c = 0;
        if (v.metaType().id() == QMetaType::Bool) {
            c = v.toBool() ? 'T' : 'F';
        } else if (v.metaType().id() == QMetaType::QString) {
            // T, Y, TRUE and F, N, FALSE are accepted in any case and with blanks around them;
            // anything else leaves c at 0 and is refused.
            const QString s = v.toString().trimmed().toUpper();
            if (s == QLatin1String("T") || s == QLatin1String("Y") || s == QLatin1String("TRUE")) c = 'T';
            if (s == QLatin1String("F") || s == QLatin1String("N") || s == QLatin1String("FALSE")) c = 'F';
        }
        if (!c) return QStringLiteral("'%1' is not a logical value for field %2").arg(v.toString(), f.name);
        *out = c;
        break;
    }
    }
    return QString();
}

} // namespace db
