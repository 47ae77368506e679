/*
 * Turns values handed to a field into the field's kind, and reads the current record's value back
 * through the field's data set. TField keeps the link to its TDataSet and leaves storage to the
 * data set's fieldValue and setFieldValue. Each kind subclass supplies Convert (text or number in,
 * a value of its kind out, Null for blank) and may supply FormatValue for display. Value passes a
 * stored value through Convert so that numbers come back as the field's kind, and hands back the
 * raw stored value when Convert raises. StrToInt and the local helpers raise EConvertError for
 * text that is not a number.
 */
#include "Fields.h"

#include "DataSet.h"

#include <QDate>
#include <cmath>
#include <limits>

// Any type value without its own case, ftUnknown included, falls out of the switch and is named
// "Unknown".
QString FieldTypeName(TFieldType type) {
    switch (type) {
    case ftString:
        return QStringLiteral("String");
    case ftSmallint:
        return QStringLiteral("Smallint");
    case ftInteger:
        return QStringLiteral("Integer");
    case ftFloat:
        return QStringLiteral("Float");
    case ftBoolean:
        return QStringLiteral("Boolean");
    case ftDate:
        return QStringLiteral("Date");
    case ftUnknown:
        break;
    }
    return QStringLiteral("Unknown");
}

int StrToInt(const QString& text) {
    bool ok = false;
    // Out-of-range text such as "2147483648" leaves ok false, so it raises instead of wrapping.
    const int value = text.toInt(&ok, 10);
    if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

QString IntToStr(int value) {
    return QString::number(value);
}

namespace {

double StrToFloat(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

// A value handed to a numeric field: its number, from text or from a number.
double NumberOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QString) return StrToFloat(value.toString());
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(value.toString()));
    return d;
}

bool IsBlank(const QVariant& value) {
    // Only Null and the empty string count as blank; a string of spaces still goes on to
    // conversion.
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

} // namespace

// --- TField --------------------------------------------------------------------------------------

TField::TField(TComponent* owner, const QString& name, TFieldType type, int size)
    : TComponent(owner, name), size_(size), dataType_(type) {}

// Removing itself keeps the data set's field list from holding a pointer to a destroyed field.
TField::~TField() {
    if (dataSet_) dataSet_->removeField(this);
}

void TField::setDataSet(TDataSet* dataSet) {
    // Without this early return, setting the same data set would remove the field and append it
    // again, which moves it to the end and changes Index.
    if (dataSet_ == dataSet) return;
    if (dataSet_) dataSet_->removeField(this);
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->addField(this);
}

int TField::Index() const {
    // The const_cast is needed because the list holds non-const pointers. The lookup is a linear
    // search.
    return dataSet_ ? int(dataSet_->Fields().indexOf(const_cast<TField*>(this))) : -1;
}

QVariant TField::Value() const {
    if (!dataSet_) return QVariant();
    const QVariant v = dataSet_->fieldValue(this);
    if (v.isNull()) return QVariant();
    // Stored numbers come back as doubles: give them as the field's kind.
    try {
        // Convert normalises the stored form, so a stored double 42.0 in an integer field comes
        // back as int 42.
        return Convert(v);
    } catch (const Exception&) {
        // When Convert raises, for example stored text "25,00" in a float field or 40000 in a
        // smallint field, the stored value is returned unchanged. AsString then shows it as it is,
        // and AsFloat or AsInteger raise on it.
        return v;
    }
}

void TField::setValue(const QVariant& value) {
    // The message names the field by its FieldName, not its DisplayLabel.
    if (!dataSet_) throw EDatabaseError(QStringLiteral("Field '%1' has no dataset").arg(fieldName_));
    dataSet_->setFieldValue(this, value);
}

void TField::setAsString(const QString& text) {
    setValue(text);
}

int TField::AsInteger() const {
    const QVariant v = Value();
    if (v.isNull()) return 0;
    // A string reaching this point is stored text that the kind could not read, so StrToInt raises
    // EConvertError for it.
    if (v.typeId() == QMetaType::QString) return StrToInt(v.toString());
    // lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (v.typeId() == QMetaType::Double) return int(std::lround(v.toDouble()));
    return v.toInt();
}

double TField::AsFloat() const {
    const QVariant v = Value();
    if (v.isNull()) return 0;
    // As in AsInteger, a string here is unreadable stored text, so StrToFloat raises EConvertError
    // for it.
    if (v.typeId() == QMetaType::QString) return StrToFloat(v.toString());
    return v.toDouble();
}

QString TField::Text(const QVariant& value) const {
    if (value.isNull()) return QString();
    // Strings pass unchanged. This covers both string fields and the stored text that Value falls
    // back to.
    if (value.typeId() == QMetaType::QString) return value.toString();
    return FormatValue(value);
}

void TField::RangeError(const QVariant& value, qint64 low, qint64 high) const {
    // The first arg fills %1 and %2 and the later ones fill %3 and %4. For example: "40000 is not
    // a valid value for field 'X'. The allowed range is -32768 to 32767".
    throw EDatabaseError(
        QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
            .arg(value.toString(), DisplayLabel())
            .arg(low)
            .arg(high));
}

// --- the kinds -----------------------------------------------------------------------------------

TStringField::TStringField(TComponent* owner, const QString& name, int size)
    : TField(owner, name, ftString, size) {}

void TStringField::setSize(int size) {
    // Only the limit changes; values already stored are not cut again.
    size_ = size;
}

QVariant TStringField::Convert(const QVariant& value) const {
    if (IsBlank(value)) return QVariant();
    // A double is shown through Text, and so through FormatValue.
    QString text = value.typeId() == QMetaType::Double ? Text(value) : value.toString();
    // With Size 20, 25 characters of text keep the first 20. A Size of 0 or less cuts nothing.
    if (Size() > 0 && text.size() > Size()) text.truncate(Size());
    return text;
}

TSmallintField::TSmallintField(TComponent* owner, const QString& name) : TField(owner, name, ftSmallint, 0) {}

QVariant TSmallintField::Convert(const QVariant& value) const {
    if (IsBlank(value)) return QVariant();
    const double d =
        value.typeId() == QMetaType::QString ? double(StrToInt(value.toString().trimmed())) : NumberOf(value);
    const double whole = std::round(d);
    // The range is checked after rounding: 32767.4 becomes 32767 and is accepted, while 32767.5
    // becomes 32768 and fails. RangeError never returns.
    if (whole < -32768 || whole > 32767) RangeError(value, -32768, 32767);
    return int(whole);
}

TIntegerField::TIntegerField(TComponent* owner, const QString& name) : TField(owner, name, ftInteger, 0) {}

QVariant TIntegerField::Convert(const QVariant& value) const {
    if (IsBlank(value)) return QVariant();
    // The value is held as a double so that inputs beyond int, such as 3e9, can reach the range
    // check instead of overflowing.
    const double d =
        value.typeId() == QMetaType::QString ? double(StrToInt(value.toString().trimmed())) : NumberOf(value);
    const double whole = std::round(d);
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
        RangeError(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return int(whole);
}

TFloatField::TFloatField(TComponent* owner, const QString& name) : TField(owner, name, ftFloat, 0) {}

QString TFloatField::FormatValue(const QVariant& value) const {
    // 15 significant digits in 'g' form: 2.0 shows as "2", 0.1 as "0.1" and 1e20 as "1e+20".
    return QString::number(value.toDouble(), 'g', 15);
}

QVariant TFloatField::Convert(const QVariant& value) const {
    if (IsBlank(value)) return QVariant();
    return NumberOf(value);
}

TBooleanField::TBooleanField(TComponent* owner, const QString& name) : TField(owner, name, ftBoolean, 0) {}

QString TBooleanField::FormatValue(const QVariant& value) const {
    return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
}

QVariant TBooleanField::Convert(const QVariant& value) const {
    if (IsBlank(value)) return QVariant();
    if (value.typeId() == QMetaType::QString) {
        const QString t = value.toString().trimmed();
        // Only "True" or "False" are accepted, in any case and with surrounding spaces, so text
        // such as "1" or "yes" raises.
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
        throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(t));
    }
    // Values that are not text use QVariant::toBool, so int 0 gives false and other numbers give
    // true.
    return value.toBool();
}

TDateField::TDateField(TComponent* owner, const QString& name) : TField(owner, name, ftDate, 0) {}

QString TDateField::FormatValue(const QVariant& value) const {
    return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
}

QVariant TDateField::Convert(const QVariant& value) const {
    if (IsBlank(value)) return QVariant();
    // A QDate is returned as it is; anything else is read as text in the display format.
    if (value.typeId() == QMetaType::QDate) return value;
    const QString t = value.toString().trimmed();
    // The text must match the format exactly: two-digit day and month and a four-digit year,
    // separated by dots. ISO text fails.
    const QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid()) throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(t));
    return d;
}
