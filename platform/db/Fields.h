// The field components of a data set: one column of its current record, read and written as text,
// number or variant.
//
// A field is persistent when the form describes it (it is owned by the form and named after its data
// set and column, tJautajumiNUMURS); a data set without persistent fields makes one per column as it
// opens. Opening binds each field to its column by name (ignoring case) and checks its kind and size
// against it. Reads give the current record's value: a blank value is Null, read as text "" and as a
// number 0; a stored value that the field's kind cannot read ("25,00" in a number) is its stored text,
// read as text that text and as a number the conversion error (EConvertError). Writes need the data
// set in dsEdit or dsInsert and mark it modified.
#pragma once

#include "DataSet.h"

#include <QPointer>
#include <QVariant>

// The display name of a field type as error messages give it ("Float", "String"...).
QString FieldTypeName(TFieldType type);

class TField : public TComponent {
public:
    ~TField() override;

    // Attaches the field to a data set (appended to its field list); nullptr detaches it.
    void setDataSet(TDataSet* dataSet);
    TDataSet* DataSet() const { return dataSet_; }

    QString FieldName() const { return fieldName_; }
    void setFieldName(const QString& name) { fieldName_ = name; }
    // The column title in a grid: the field name unless set.
    QString DisplayLabel() const { return displayLabel_.isEmpty() ? fieldName_ : displayLabel_; }
    void setDisplayLabel(const QString& label) { displayLabel_ = label; }
    // The default column width in a grid, in characters.
    int DisplayWidth() const { return displayWidth_ > 0 ? displayWidth_ : DefaultDisplayWidth(); }
    void setDisplayWidth(int width) { displayWidth_ = width; }
    // Position in the data set's field list.
    int Index() const;
    // Size in characters of a text field; 0 for the others.
    int Size() const { return size_; }
    TFieldType DataType() const { return dataType_; }
    bool ReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // The current record's value (Null for a blank field or no record).
    QVariant Value() const;
    // Writes a value: Null blanks the field; other values are converted to the field's kind
    // (EConvertError when text is not a valid number, EDatabaseError outside the kind's range).
    void setValue(const QVariant& value);
    bool IsNull() const { return Value().isNull(); }
    void Clear() { setValue(QVariant()); }

    QString AsString() const { return Text(Value()); }
    void setAsString(const QString& text);
    int AsInteger() const;
    void setAsInteger(int value) { setValue(value); }
    double AsFloat() const;
    void setAsFloat(double value) { setValue(value); }

    // How this field shows a value as text: "" for Null; a stored value that the field's kind cannot
    // read, which the storage hands over as its stored text, as that text; any other as its kind
    // shows it (FormatValue).
    QString Text(const QVariant& value) const;
    // The value of the field's kind that text stands for (Null for empty text); raises as setValue.
    virtual QVariant Convert(const QVariant& value) const = 0;

    // Index of the bound column in the data set's record (set when the data set opens), or -1.
    int ColumnIndex() const { return column_; }

protected:
    TField(TComponent* owner, const QString& name, TFieldType type, int size);
    virtual int DefaultDisplayWidth() const { return 10; }
    // A value of the field's kind as text (value is not Null).
    virtual QString FormatValue(const QVariant& value) const { return value.toString(); }
    [[noreturn]] void RangeError(const QVariant& value, qint64 low, qint64 high) const;
    int size_;

private:
    friend class TDataSet;
    QPointer<TDataSet> dataSet_;
    QString fieldName_;
    QString displayLabel_;
    int displayWidth_ = 0;
    TFieldType dataType_;
    bool readOnly_ = false;
    int column_ = -1;
};

class TStringField : public TField {
public:
    explicit TStringField(TComponent* owner, const QString& name = QString(), int size = 20);
    void setSize(int size);
    // Text longer than Size is cut to Size characters; empty text is Null.
    QVariant Convert(const QVariant& value) const override;

protected:
    int DefaultDisplayWidth() const override { return Size(); }
};

class TSmallintField : public TField {
public:
    explicit TSmallintField(TComponent* owner, const QString& name = QString());
    QVariant Convert(const QVariant& value) const override;

protected:
    int DefaultDisplayWidth() const override { return 6; }
};

class TIntegerField : public TField {
public:
    explicit TIntegerField(TComponent* owner, const QString& name = QString());
    QVariant Convert(const QVariant& value) const override;

protected:
    int DefaultDisplayWidth() const override { return 11; }
};

class TFloatField : public TField {
public:
    explicit TFloatField(TComponent* owner, const QString& name = QString());
    QVariant Convert(const QVariant& value) const override;

protected:
    // A whole number shows without a decimal part.
    QString FormatValue(const QVariant& value) const override;
};

class TBooleanField : public TField {
public:
    explicit TBooleanField(TComponent* owner, const QString& name = QString());
    QVariant Convert(const QVariant& value) const override;

protected:
    QString FormatValue(const QVariant& value) const override;
    int DefaultDisplayWidth() const override { return 5; }
};

class TDateField : public TField {
public:
    explicit TDateField(TComponent* owner, const QString& name = QString());
    QVariant Convert(const QVariant& value) const override;

protected:
    QString FormatValue(const QVariant& value) const override;
};

// The conversions of the platform's run-time library that the programs use.
// Raises EConvertError "'text' is not a valid integer value" unless text is a 32-bit whole number.
int StrToInt(const QString& text);
QString IntToStr(int value);
